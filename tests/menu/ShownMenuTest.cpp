// Shown menus: the popup, its items, its loop and how the cascade closes, driven by posted input
// and replaced system calls (MenuDriver).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/menu/MenuDriver.h"
#include "tests/support/EncodedImage.h"
#include "tests/support/ObjectCounts.h"
#include "tests/support/HostFixture.h"
#include "tests/support/InputHost.h"
#include "tests/support/Waits.h"
#include "toolkit/base/WinOwners.h"
#include "toolkit/controls/MenuItemElement.h"
#include "toolkit/controls/ShownMenu.h"
#include "toolkit/controls/PopupMenuGeometry.h"
#include "toolkit/controls/PopupCommon.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;
using menu_testing::MenuDriver;

namespace {

// Two distinct command numbers, so that ExpectOneCommand can tell which item's command arrived.
constexpr std::uintptr_t kOpenCommand = 67;
constexpr std::uintptr_t kInnerCommand = 500;

// Counts CountRoutine calls; SetUp resets it to 0 before each test.
int g_routineCalls = 0;
void CountRoutine() { ++g_routineCalls; }

// A menu of the owner window of a test, with the owner's element under the cursor.
class ShownMenuTest : public testing::Test {
protected:
    // The toolkit is started once for the whole suite, before any fixture is built.
    static void SetUpTestSuite() { InitToolkit(); }

    void SetUp() override {
        // The target element lies in the owner's window under the cursor set below, so it is the
        // element a shown menu gives the focus to and names as its event element.
        ASSERT_NE(MakeElement(target, owner.window.hwnd, {20, 20, 100, 40}), 0u);
        RECT rect{};
        GetWindowRect(owner.window.hwnd, &rect);
        driver.cursor = {rect.left + 30, rect.top + 30};
        driver.windowUnderCursor = owner.window.hwnd;
        MenuDriver::Watch(menu);
        MenuDriver::Watch(submenu);
        // The submenu's only item sends kInnerCommand, so a test that opens the submenu clicks its
        // item 0.
        submenu.AddItem("Inner(&I)", {.notify = 1, .command = kInnerCommand});
        g_routineCalls = 0;
    }

    void TearDown() override {
        // Every test is checked on the same points: the watchdog did not fire, every queued step
        // ran, and no menu popup is left.
        EXPECT_FALSE(driver.WatchdogFired());
        EXPECT_TRUE(driver.AllStepsRan());
        EXPECT_TRUE(MenuDriver::MenuPopups().empty()) << "no popup remains";
    }

    // Open(&O), a separator, More(&M) opening the submenu.
    void AddItems() {
        menu.AddItem("Open(&O)", {.notify = 1, .command = kOpenCommand});
        menu.AddItem("", {.type = kMenuItemSeparator});
        menu.AddItem("More(&M)", {.type = kMenuItemSubmenu, .command = submenu.Self()});
    }
    // Gives 0 for an index past the popup's items, so a missing item turns into a 0 handle instead
    // of a throw.
    Handle Item(HWND popup, std::size_t n) {
        const std::vector<Handle> items = MenuDriver::Items(popup);
        return n < items.size() ? items[n] : 0;
    }
    // The pointers point into element.log and stay valid only while that log is unchanged.
    std::vector<const ReceivedMessage*> Commands(const TestElement& element) {
        std::vector<const ReceivedMessage*> found;
        for (const ReceivedMessage& m : element.log)
            if (m.msg == WM_COMMAND) found.push_back(&m);
        return found;
    }
    // Exactly one WM_COMMAND must arrive: its wParam is the item's command number and its lParam
    // is the target element's handle.
    void ExpectOneCommand(std::uintptr_t command) {
        const std::vector<const ReceivedMessage*> commands = Commands(target);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0]->wParam, command);
        EXPECT_EQ(static_cast<Handle>(commands[0]->lParam), target.Self()) << "with the event element";
    }

    InputHost owner{300, 200};
    TestElement target;
    MenuDriver driver;
    // Members are destroyed in reverse order, so the submenu outlives menu, whose "More" item
    // holds the submenu's handle.
    PopupMenu submenu;
    PopupMenu menu;
};

TEST_F(ShownMenuTest, AMenuShownAtAPointOpensThereWithItsItemsAndLinks) {
    // Four commands and one separator, so the popup is 107 high, as in the geometry test.
    for (const char* text : {"剪切(&T)", "复制(&C)", "粘贴(&P)"}) menu.AddItem(text, {.notify = 1, .command = 88});
    menu.AddItem("", {.type = kMenuItemSeparator});
    menu.AddItem("全部选择(&A)", {.notify = 1, .command = 65});
    menu.SetMenuColour(0xFE336699u);
    int expectedWidth = 0;
    {
        const WindowDc screen;
        for (const MenuItemRecord& item : menu.items)
            if (item.type != kMenuItemSeparator)
                expectedWidth = std::max(expectedWidth, ScreenCaptionWidth(screen.Get(), item.text));
    }
    expectedWidth += 50;
    // Steps are queued before ShowAt, which stays in its message loop until the menu closes. Each
    // step's posted input leads on to the next step.
    driver.Then([&] {
        const HWND popup = MenuDriver::RootMenu();
        ASSERT_NE(popup, nullptr);
        RECT rect{};
        GetWindowRect(popup, &rect);
        // A point given to ShowAt is used as the popup's top-left corner, since it lies inside the
        // work area.
        EXPECT_EQ(rect.left, 300);
        EXPECT_EQ(rect.top, 200);
        EXPECT_EQ(rect.right - rect.left, expectedWidth);
        EXPECT_EQ(rect.bottom - rect.top, 107);
        EXPECT_EQ(GetWindow(popup, GW_OWNER), owner.window.hwnd);
        // A root popup names itself as the root. Its event property holds the target, the element
        // that was under the cursor.
        EXPECT_EQ(PropertyHandle(popup, kPopupFlagsProperty), 1u);
        EXPECT_EQ(PropertyWindow(popup, kMenuRootProperty), popup);
        EXPECT_EQ(PropertyHandle(popup, kMenuEventProperty), target.Self());
        EXPECT_EQ(PropertyHandle(popup, kMenuColourProperty), 0xFE336699u);
        EXPECT_EQ(owner.host.HP_FOCUS, target.Self()) << "the element under the cursor got the focus";
        EXPECT_EQ(GetWindowLongPtrW(popup, GWL_STYLE) & WS_SYSMENU, 0);
        const LONG_PTR kept = WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        EXPECT_EQ(GetWindowLongPtrW(popup, GWL_EXSTYLE) & kept, kept) << "the extended style keeps its bits";
        EXPECT_TRUE(IsWindowVisible(popup));
        const std::vector<Handle> items = MenuDriver::Items(popup);
        const std::vector<MenuItemSlot> slots = LayOutMenuItems(menu.items, expectedWidth);
        ASSERT_EQ(items.size(), slots.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(ElementAt(items[i])->EP_KIND, kKindMenuItem);
            EXPECT_EQ(ElementAt(items[i])->EP_RECT, slots[i].rect) << i;
        }
        driver.PostKey(popup, VK_ESCAPE);
    });
    menu.ShowAt(owner.window.hwnd, 300, 200);
    EXPECT_TRUE(Commands(target).empty()) << "Escape chooses nothing";
}

TEST_F(ShownMenuTest, AClickOnACommandDeliversItToTheOwnerAndClosesTheMenu) {
    AddItems();
    driver.Then([&] {
        const HWND popup = MenuDriver::RootMenu();
        ASSERT_NE(popup, nullptr);
        driver.PostClick(popup, Item(popup, 0));
    });
    // Without a point, ShowAt opens the menu at the driver's cursor.
    menu.ShowAt(owner.window.hwnd);
    ExpectOneCommand(kOpenCommand);
    ASSERT_FALSE(driver.foreground.empty());
    // The last window brought to the front is the owner, after the menu closed.
    EXPECT_EQ(driver.foreground.back(), owner.window.hwnd) << "the owner comes to the front";
}

TEST_F(ShownMenuTest, AnAccessKeyChoosesItsItem) {
    AddItems();
    // 'O' is the access key that "(&O)" marks in Open's caption.
    driver.Then([&] { driver.PostKey(MenuDriver::RootMenu(), 'O'); });
    menu.ShowAt(owner.window.hwnd);
    ExpectOneCommand(kOpenCommand);
}

TEST_F(ShownMenuTest, ASeparatorClickKeepsTheMenuOpen) {
    AddItems();
    HWND popup = nullptr;
    driver.Then([&] {
        popup = MenuDriver::RootMenu();
        ASSERT_NE(popup, nullptr);
        // Item 1 is the separator.
        driver.PostClick(popup, Item(popup, 1));
    });
    driver.Then([&] {
        EXPECT_TRUE(IsWindow(popup));
        EXPECT_TRUE(IsWindowVisible(popup));
        driver.PostKey(popup, VK_ESCAPE);
    });
    menu.ShowAt(owner.window.hwnd);
    EXPECT_TRUE(Commands(target).empty());
}

struct RoutineCase {
    const char* name;
    MenuItemOptions options;
    int calls;
};

class MenuRoutine : public ShownMenuTest, public testing::WithParamInterface<RoutineCase> {};

// The item has no notify: a routine is called once, while a command number alone does nothing, and
// neither case sends WM_COMMAND.
TEST_P(MenuRoutine, ACommandWithoutNotifyCallsItsRoutineOnceAndNeverItsNumber) {
    menu.AddItem("Call(&C)", GetParam().options);
    driver.Then([&] { driver.PostClick(MenuDriver::RootMenu(), Item(MenuDriver::RootMenu(), 0)); });
    menu.ShowAt(owner.window.hwnd);
    EXPECT_EQ(g_routineCalls, GetParam().calls);
    EXPECT_TRUE(Commands(target).empty()) << "nothing is sent";
}

INSTANTIATE_TEST_SUITE_P(Items, MenuRoutine,
                         testing::Values(RoutineCase{"routine", {.routine = &CountRoutine}, 1},
                                         RoutineCase{"number_only", {.notify = 0, .command = 88}, 0}),
                         [](const testing::TestParamInfo<RoutineCase>& info) { return std::string(info.param.name); });

TEST_F(ShownMenuTest, ASubmenuOpensOnRestAndItsCommandReachesTheRootsOwner) {
    AddItems();
    HWND root = nullptr;
    Handle more = 0;
    driver.Then([&] {
        root = MenuDriver::RootMenu();
        more = Item(root, 2);
        driver.PostMoveTo(root, more);
        // The rest's timer, as the host forwards it.
        PostMessageW(root, WM_TIMER, static_cast<WPARAM>(more), 0);
    });
    driver.Then([&] {
        const HWND sub = MenuDriver::SubmenuOf(root);
        ASSERT_NE(sub, nullptr) << "the rest opened the submenu";
        RECT rootRect{}, subRect{};
        GetWindowRect(root, &rootRect);
        GetWindowRect(sub, &subRect);
        // This matches PlaceSubmenu: 10 pixels inside the root's right edge, and the item's y less
        // 7 below the root's top.
        EXPECT_EQ(subRect.left, rootRect.right - 10);
        EXPECT_EQ(subRect.top, rootRect.top + Trunc(ElementAt(more)->EP_RECT.y) - 7);
        EXPECT_EQ(GetWindow(sub, GW_OWNER), root);
        EXPECT_EQ(PropertyWindow(sub, kMenuRootProperty), root);
        EXPECT_EQ(PropertyHandle(root, kMenuActiveItemProperty), more);
        EXPECT_EQ(FindHostWindow(root)->HP_FOCUS, more) << "the item stays hot";
        driver.PostClick(sub, Item(sub, 0));
    });
    menu.ShowAt(owner.window.hwnd);
    ExpectOneCommand(kInnerCommand);
}

TEST_F(ShownMenuTest, ActivationClosesTheCascadeOnlyWhenItLeavesTheMenus) {
    AddItems();
    HWND root = nullptr, sub = nullptr;
    driver.Then([&] {
        root = MenuDriver::RootMenu();
        driver.PostClick(root, Item(root, 2));  // a click opens the submenu at once
    });
    driver.Then([&] {
        sub = MenuDriver::SubmenuOf(root);
        ASSERT_NE(sub, nullptr);
        // Activation moving from the root into its own submenu must leave the cascade open. The
        // next step moves it to the owner, which closes both popups and ends ShowAt.
        driver.SendDeactivation(root, sub);
    });
    driver.Then([&] {
        EXPECT_TRUE(IsWindow(root)) << "moving into the own submenu closes nothing";
        EXPECT_TRUE(IsWindow(sub));
        driver.SendDeactivation(sub, owner.window.hwnd);
    });
    menu.ShowAt(owner.window.hwnd);
    EXPECT_FALSE(IsWindow(root));
    EXPECT_FALSE(IsWindow(sub));
    EXPECT_TRUE(Commands(target).empty());
}

TEST_F(ShownMenuTest, EscapeInTheSubmenuClosesItAloneAndClearsItsOwnersLinks) {
    AddItems();
    HWND root = nullptr;
    driver.Then([&] {
        root = MenuDriver::RootMenu();
        driver.PostClick(root, Item(root, 2));
    });
    driver.Then([&] {
        const HWND sub = MenuDriver::SubmenuOf(root);
        ASSERT_NE(sub, nullptr) << "the click opened the submenu";
        driver.PostKey(sub, VK_ESCAPE);
    });
    // The step waits until the submenu, the one shown menu destroyed so far, is gone.
    driver.ThenOnce([&] { return driver.ShownMenusDestroyed() == 1; }, [&] {
        EXPECT_TRUE(IsWindow(root));
        EXPECT_EQ(MenuDriver::MenuPopups().size(), 1u);
        // Closing the submenu removes the root's links to it, both the submenu and the active
        // item.
        EXPECT_EQ(GetPropW(root, kMenuSubmenuProperty), nullptr);
        EXPECT_EQ(GetPropW(root, kMenuActiveItemProperty), nullptr);
        driver.PostKey(root, VK_ESCAPE);
    });
    menu.ShowAt(owner.window.hwnd);
}

TEST_F(ShownMenuTest, RestingOnACommandWhileAnotherSubmenuIsOpenClosesItAndOpensNothing) {
    AddItems();
    HWND root = nullptr, sub = nullptr;
    Handle open = 0;
    driver.Then([&] {
        root = MenuDriver::RootMenu();
        driver.PostClick(root, Item(root, 2));
    });
    driver.Then([&] {
        sub = MenuDriver::SubmenuOf(root);
        ASSERT_NE(sub, nullptr);
        // The pointer rests on "Open", outside the submenu: its rest's tick, then the reopen tick.
        open = Item(root, 0);
        driver.PostMoveTo(root, open);
        // The first tick on "Open" closes the other submenu. The second tick, posted below, would
        // reopen; because "Open" is a command, it opens nothing.
        PostMessageW(root, WM_TIMER, static_cast<WPARAM>(open), 0);
    });
    driver.ThenOnce([&] { return driver.ShownMenusDestroyed() == 1; }, [&] {
        EXPECT_FALSE(IsWindow(sub)) << "the other submenu closed";
        EXPECT_TRUE(IsWindow(root));
        PostMessageW(root, WM_TIMER, static_cast<WPARAM>(open), 0);
    });
    driver.Then([&] {
        EXPECT_EQ(MenuDriver::MenuPopups().size(), 1u) << "a command opens nothing";
        driver.PostKey(root, VK_ESCAPE);
    });
    menu.ShowAt(owner.window.hwnd);
    EXPECT_TRUE(Commands(target).empty());
}

TEST_F(ShownMenuTest, ASubmenuItemWithoutALiveMenuOpensNothing) {
    auto gone = std::make_unique<PopupMenu>();
    const Handle goneHandle = gone->Self();
    gone.reset();
    // 88 was never a menu and goneHandle belongs to a destroyed one, so neither lookup finds a
    // live menu and both clicks leave one popup.
    menu.AddItem("Made up", {.type = kMenuItemSubmenu, .command = 88});
    menu.AddItem("Gone", {.type = kMenuItemSubmenu, .command = goneHandle});
    HWND root = nullptr;
    driver.Then([&] {
        root = MenuDriver::RootMenu();
        driver.PostClick(root, Item(root, 0));
        driver.PostClick(root, Item(root, 1));
    });
    driver.Then([&] {
        EXPECT_EQ(MenuDriver::SubmenuOf(root), nullptr);
        EXPECT_EQ(MenuDriver::MenuPopups().size(), 1u);
        driver.PostKey(root, VK_ESCAPE);
    });
    menu.ShowAt(owner.window.hwnd);
}

TEST_F(ShownMenuTest, AQuitWhileASubmenuIsOpenReachesTheLoopOutside) {
    AddItems();
    HWND root = nullptr;
    driver.Then([&] {
        root = MenuDriver::RootMenu();
        driver.PostClick(root, Item(root, 2));
    });
    driver.Then([&] {
        ASSERT_NE(MenuDriver::SubmenuOf(root), nullptr);
        // The quit ends both loops and destroys the root, but it stays in the queue with its code
        // 7 for the loop outside ShowAt.
        PostQuitMessage(7);
    });
    menu.ShowAt(owner.window.hwnd);
    EXPECT_FALSE(IsWindow(root));
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is still there";
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ShownMenuTest, AFailedGetMessageEndsTheLoopAndDestroysThePopup) {
    AddItems();
    driver.Then([&] { driver.FailNextGetMessage(); });
    menu.ShowAt(owner.window.hwnd);
    // A failed GetMessage ends the loop. At most 3 calls shows the failure was not handled as a
    // message and the loop stopped there.
    EXPECT_LE(driver.GetMessageCalls(), 3) << "the failure was not taken for a message";
}

// SendMessageW from another thread blocks until the popup's thread handles the WM_CLOSE, which
// happens inside that thread's GetMessageW.
DWORD WINAPI SendClose(void* popup) {
    SendMessageW(static_cast<HWND>(popup), WM_CLOSE, 0, 0);
    return 0;
}

TEST_F(ShownMenuTest, APopupClosedFromAnotherThreadEndsTheLoop) {
    AddItems();
    HANDLE sender = nullptr;
    driver.ThenWaitForItsWake([&] {
        // Handled inside the loop's GetMessageW, which must not go on waiting.
        sender = CreateThread(nullptr, 0, &SendClose, MenuDriver::RootMenu(), 0, nullptr);
    });
    menu.ShowAt(owner.window.hwnd);
    ASSERT_NE(sender, nullptr);
    // The thread's handle is closed only after the thread has ended.
    EXPECT_TRUE(testing_support::AwaitHandle(sender, "the end of the thread that sent the close"));
    CloseHandle(sender);
}

TEST_F(ShownMenuTest, TheOwnerDestroyedWhileASubmenuIsOpenTakesTheWholeCascade) {
    AddItems();
    std::vector<HWND> shown;
    driver.Then([&] { driver.PostClick(MenuDriver::RootMenu(), Item(MenuDriver::RootMenu(), 2)); });
    driver.Then([&] {
        shown = MenuDriver::MenuPopups();
        ASSERT_EQ(shown.size(), 2u);
        // The root is owned by the owner window and the submenu by the root. Destroying an owner
        // destroys the windows it owns, so the whole cascade goes.
        DestroyWindow(owner.window.hwnd);
    });
    menu.ShowAt(owner.window.hwnd);
    for (HWND popup : shown) EXPECT_FALSE(IsWindow(popup));
}

// A routine that destroys the menu it belongs to while the menu is shown.
PopupMenu* g_ownedMenu = nullptr;
// Deletes the menu from inside its own item's routine, then counts the call.
void DestroyOwnMenu() {
    delete g_ownedMenu;
    g_ownedMenu = nullptr;
    ++g_routineCalls;
}
// As the menu opens, its own open callback clears its items.
void ClearOwnMenu(HWND, int) { g_ownedMenu->Clear(); }

TEST_F(ShownMenuTest, AMenuChangedOrDestroyedWhileShownLeavesTheShownCopyWhole) {
    g_ownedMenu = new PopupMenu;
    g_ownedMenu->AddItem("Keep(&K)", {.notify = 1, .command = kOpenCommand});
    g_ownedMenu->AddItem("Destroy(&D)", {.routine = &DestroyOwnMenu});
    g_ownedMenu->SetOpenCallback(&ClearOwnMenu);
    driver.Then([&] {
        const HWND root = MenuDriver::RootMenu();
        // The items were cleared by the open callback, yet the popup shows two, taken from the
        // menu before the callback ran.
        ASSERT_EQ(MenuDriver::Items(root).size(), 2u) << "the popup shows what the menu had when it opened";
        driver.PostClick(root, Item(root, 1));
    });
    // Real activation is not held back here (the open callback is the menu's own): nothing else
    // is shown by this test, and a deactivation would only end it early.
    g_ownedMenu->ShowAt(owner.window.hwnd);
    // The routine deleted the menu, so the test frees nothing afterwards.
    EXPECT_EQ(g_ownedMenu, nullptr);
    EXPECT_EQ(g_routineCalls, 1);
}

struct TintCase {
    const char* name;
    bool withOwnerHost;
    Argb menuColour;
    // The channel expected to stand out in the strip.
    int strongChannel;  // 16 red, 8 green, 0 blue, -1: none (grey)
};

class MenuTint : public ShownMenuTest, public testing::WithParamInterface<TintCase> {};

// Gives the 8-bit channel at the bit offset shift: 16 is red, 8 green, 0 blue.
int Channel(std::uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFF); }

TEST_F(ShownMenuTest, ATickedItemShowsTheTickInPlaceOfItsOwnIcon) {
    // A solid red 20 x 20 image, the same size as the box an item's icon fills.
    const std::vector<std::uint8_t> red = EncodeSolidImage(20, 20, 0xFFFF0000);
    menu.AddItem("Own(&O)", {.icon = red});
    menu.AddItem("Ticked(&T)", {.icon = red, .state = kMenuItemTicked});
    driver.Then([&] {
        const HWND root = MenuDriver::RootMenu();
        const HostWindow* host = FindHostWindow(root);
        int ownRed = 0, tickedRed = 0, tickedGrey = 0;
        // Scans the 20 x 20 box at (2, 1) inside each item, read from the popup's back buffer.
        for (std::size_t n : {0u, 1u}) {
            const RectF item = ElementAt(Item(root, n))->EP_RECT;
            for (int y = 1; y < 21; ++y)
                for (int x = 2; x < 22; ++x) {
                    const std::uint32_t p = DibPixel(host->HP_DIB, Trunc(item.x) + x, Trunc(item.y) + y);
                    const bool isRed = Channel(p, 16) > 200 && Channel(p, 8) < 80;
                    // The tick's grey (about 110, 123, 135) over the light panel.
                    const bool isGrey = Channel(p, 16) < 190 && Channel(p, 0) > Channel(p, 16);
                    if (n == 0) ownRed += isRed;
                    else tickedRed += isRed, tickedGrey += isGrey;
                }
        }
        // More than 300 of the 400 pixels are red.
        EXPECT_GT(ownRed, 300) << "the item's own icon fills its 20 x 20 box";
        EXPECT_EQ(tickedRed, 0) << "the tick replaces the icon";
        EXPECT_GT(tickedGrey, 10);
        driver.PostKey(root, VK_ESCAPE);
    });
    menu.ShowAt(owner.window.hwnd);
}

TEST_P(MenuTint, TheStripAndTheHotItemTakeTheMenuOrOwnerColourOrNone) {
    const TintCase c = GetParam();
    owner.host.RenderBackground(std::nullopt, 0x0000C0, kPresentNot);  // red
    TestWindow plain(200, 100, WS_POPUP);
    menu.AddItem("Open(&O)", {.notify = 1, .command = kOpenCommand});
    menu.SetMenuColour(c.menuColour);
    // SetMenuColour wrote its colour into these items. Setting them back to 0 makes the hot look
    // come from the owner's colour instead.
    for (MenuItemRecord& item : menu.items) item.highlightColour = 0;  // the hot look from the owner
    const HWND ownerWindow = c.withOwnerHost ? owner.window.hwnd : plain.hwnd;
    driver.Then([&] {
        const HWND root = MenuDriver::RootMenu();
        // An owner with a host gives its background colour; a plain window gives 0.
        EXPECT_EQ(MenuOwnerBackColour(root), c.withOwnerHost ? 0x0000C0u : 0u);
        // The strip lies under the item, which is clear until it is hot.
        const std::uint32_t strip = DibPixel(FindHostWindow(root)->HP_DIB, 10, 12);
        // The strong channel must be more than 20 above each other channel. For none, red and blue
        // must lie within 8 of each other, as in grey.
        if (c.strongChannel >= 0) {
            for (const int other : {0, 8, 16}) {
                if (other == c.strongChannel) continue;
                EXPECT_GT(Channel(strip, c.strongChannel), Channel(strip, other) + 20) << std::hex << strip;
            }
        } else {
            EXPECT_NEAR(Channel(strip, 16), Channel(strip, 0), 8) << std::hex << strip;
        }
        driver.PostMoveTo(root, Item(root, 0));
    });
    driver.Then([&] {
        const HWND root = MenuDriver::RootMenu();
        const RectF item = ElementAt(Item(root, 0))->EP_RECT;
        // Read after the item turned hot: with the owner host it must be red, and without one,
        // colour 0 makes it dark.
        const std::uint32_t hot = DibPixel(FindHostWindow(root)->HP_DIB, Trunc(item.x) + 25, Trunc(item.y) + 3);
        if (c.withOwnerHost) {
            EXPECT_GT(Channel(hot, 16), Channel(hot, 8) + 60) << "red from the owner: " << std::hex << hot;
        } else {
            EXPECT_LT(Channel(hot, 16), 80) << "colour 0 without an owner host: " << std::hex << hot;
        }
        driver.PostKey(root, VK_ESCAPE);
    });
    menu.ShowAt(ownerWindow);
}

// 0xFE00C000 is ARGB, with green 0xC0 and red and blue 0, so the menu colour case expects green
// (8).
INSTANTIATE_TEST_SUITE_P(Colours, MenuTint,
                         testing::Values(TintCase{"owner_background", true, 0, 16},
                                         TintCase{"menu_colour", true, 0xFE00C000u, 8},
                                         TintCase{"owner_without_host", false, 0, -1}),
                         [](const testing::TestParamInfo<TintCase>& info) { return std::string(info.param.name); });

// Two openings after the first show every leak: each opening makes and destroys the same popups
// with the same objects, so one left behind by an opening shows after one, and one that an opening
// leaves for the next to replace (a kept object made anew) shows after the second. More openings
// would only cost Wine's wait for a window manager at each popup's hide, which under load took
// most of the test's limit for ten.
TEST_F(ShownMenuTest, RepeatedOpeningsLeaveNoObjectsOrLinksBehind) {
    AddItems();
    ObjectCounting counter;
    ASSERT_TRUE(counter.Installed());
    const auto open = [&] {
        HWND root = nullptr;
        driver.Then([&] {
            root = MenuDriver::RootMenu();
            driver.PostClick(root, Item(root, 2));
        });
        // The activation leaving the menus closes the cascade at once (each hide of a popup
        // waits under Wine without a window manager).
        driver.Then([&] { driver.SendDeactivation(MenuDriver::SubmenuOf(root), owner.window.hwnd); });
        menu.ShowAt(owner.window.hwnd);
        // Handles whatever the closing left in the queue before the next opening or count.
        DrainQueue();
    };
    open();  // what is made once and kept (caches, the shared surface) is made here
    const ObjectCounts before = counter.Counts();
    // The thread's window count, before the measured openings.
    const int windows = ThreadWindowCount();
    constexpr int kOpenings = 2;
    for (int i = 0; i < kOpenings; ++i) open();
    const ObjectCounts after = counter.Counts();
    EXPECT_EQ(after.dcs, before.dcs);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(ThreadWindowCount(), windows);
    // A root and a submenu are destroyed per opening, across the first opening and the two
    // measured: 2 * 3 = 6.
    EXPECT_EQ(driver.ShownMenusDestroyed(), 2 * (1 + kOpenings)) << "a root and a submenu each time";
    EXPECT_TRUE(driver.PropertiesLeftAtDestroy().empty()) << "every popup took its properties with it";
}

TEST(MenuItemOnHost, ThePointerOnAnItemTakesTheFocusCueFromTheItemReachedByKey) {
    InitToolkit();
    InputHost t(200, 100);
    MenuItemRecord record;
    record.text = L"Item";
    MenuItemElement keyed, pointed;
    ASSERT_NE(keyed.Create(t.window.hwnd, 8, 4, 120, 22, record), 0u);
    ASSERT_NE(pointed.Create(t.window.hwnd, 8, 40, 120, 22, record), 0u);
    // With true, the item gets the keyboard focus cue as well as the focus, as the assert checks.
    t.host.SetFocus(keyed.Self(), true);
    ASSERT_EQ(t.host.HP_KEYFOCUS, keyed.Self());

    // (40, 50) lies inside pointed, which spans y 40 to 62, so the hover moves to it and the focus
    // is cleared.
    SendMessageW(t.window.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(40, 50));
    EXPECT_EQ(t.host.HP_HOVER, pointed.Self());
    EXPECT_EQ(t.host.HP_FOCUS, 0u);
    EXPECT_EQ(t.host.HP_KEYFOCUS, 0u) << "the focus cue stays on an item that lost the focus";
    DrainQueue();
}

// A wake names the popup that went; the loops that waited for them are over, so none may stay
// to wake a loop outside.
TEST_F(ShownMenuTest, AClosedCascadeLeavesNoWakeOfItsPopupsInTheQueue) {
    AddItems();
    HWND root = nullptr, sub = nullptr;
    driver.Then([&] {
        root = MenuDriver::RootMenu();
        driver.PostClick(root, Item(root, 2));
    });
    driver.Then([&] {
        sub = MenuDriver::SubmenuOf(root);
        ASSERT_NE(sub, nullptr);
        driver.PostClick(sub, Item(sub, 0));
    });
    menu.ShowAt(owner.window.hwnd);
    ExpectOneCommand(kInnerCommand);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(sub, nullptr);

    MSG message;
    // An hwnd of -1 takes only messages posted to the thread with no window. A wake's wParam is
    // read as the popup it names.
    while (PeekMessageW(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) {
        const auto named = reinterpret_cast<HWND>(message.wParam);
        EXPECT_TRUE(named != root && named != sub) << "a wake of a menu popup is left: " << message.message;
    }
}

}  // namespace
