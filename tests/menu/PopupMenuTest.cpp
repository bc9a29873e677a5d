// The records of a popup menu: how AddItem fills them, the item operations and the live menus.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "toolkit/controls/PopupMenu.h"

namespace {

using namespace toolkit;

// Counts calls of CountCall. A test resets it to 0 before calling the routine.
int g_calls = 0;
void CountCall() { ++g_calls; }

TEST(PopupMenu, NewMenuIsEmpty) {
    PopupMenu menu;
    EXPECT_TRUE(menu.items.empty());
    EXPECT_EQ(menu.width, 0);
    EXPECT_EQ(menu.openCallback, nullptr);
    EXPECT_EQ(menu.paintCallback, nullptr);
    EXPECT_EQ(menu.menuColour, 0u);
}

TEST(PopupMenu, AddItemAppendsWithTheDefaultsForAbsentArguments) {
    PopupMenu menu;
    // Only the text is given, so every other field takes its default; the item checks below show
    // those defaults.
    menu.AddItem("打开(&O)");
    menu.AddItem("", {.type = kMenuItemSeparator});
    ASSERT_EQ(menu.items.size(), 2u);
    const MenuItemRecord& item = menu.items[0];
    EXPECT_EQ(item.text, L"打开(&O)");  // GBK in, UTF-16 kept
    EXPECT_TRUE(item.icon.empty());
    EXPECT_EQ(item.state, kMenuItemNormal);
    EXPECT_EQ(item.type, kMenuItemCommand);
    EXPECT_EQ(item.notify, 0);
    EXPECT_EQ(item.command, 0u);
    EXPECT_EQ(item.routine, nullptr);
    EXPECT_EQ(item.textColour, 0xD2000000u);  // black at alpha 210
    EXPECT_EQ(item.textEffect, 0);
    EXPECT_EQ(item.effectColour, 0u);
    EXPECT_EQ(item.highlightColour, 0u);
    EXPECT_EQ(menu.items[1].type, kMenuItemSeparator);
}

TEST(PopupMenu, AddItemKeepsEveryGivenArgumentAndOwnsItsIcon) {
    PopupMenu menu;
    std::vector<std::uint8_t> icon = {1, 2, 3};
    // Designated initialisers must follow the declaration order of the options type's fields. Any
    // field left out keeps its default.
    menu.AddItem("Tick", {.icon = icon,
                          .state = kMenuItemTicked,
                          .type = kMenuItemCommand,
                          .notify = 1,
                          .command = 0x1234,
                          .textColour = 0xFF102030u,
                          .textEffect = 4,
                          .effectColour = 0x80FFFFFFu,
                          .highlightColour = 0x40000000u});
    icon[0] = 9;  // the record holds its own copy
    const MenuItemRecord& item = menu.items.at(0);
    EXPECT_EQ(item.icon, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(item.state, kMenuItemTicked);
    EXPECT_EQ(item.notify, 1);
    EXPECT_EQ(item.command, 0x1234u);
    EXPECT_EQ(item.textColour, 0xFF102030u);
    EXPECT_EQ(item.textEffect, 4);
    EXPECT_EQ(item.effectColour, 0x80FFFFFFu);
    EXPECT_EQ(item.highlightColour, 0x40000000u);
}

TEST(PopupMenu, TheRoutineIsATypedFieldApartFromTheCommand) {
    // command is pointer-sized so that it can hold a menu's handle, as the "More" item does with
    // submenu.Self().
    static_assert(sizeof(MenuItemRecord::command) == sizeof(void*));
    PopupMenu submenu;
    PopupMenu menu;
    menu.AddItem("Call", {.routine = &CountCall});
    menu.AddItem("Number", {.notify = 0, .command = 88});
    menu.AddItem("More", {.type = kMenuItemSubmenu, .command = submenu.Self()});
    g_calls = 0;
    CallRoutine(menu.items[0].routine);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(menu.items[1].routine, nullptr) << "a command number is never taken for code";
    // A submenu item's command holds the submenu's handle, and FindLiveMenu turns that handle back
    // into the menu object.
    EXPECT_EQ(FindLiveMenu(menu.items[2].command), &submenu);
}

TEST(PopupMenu, OnlyLiveMenusAreFoundByTheirHandles) {
    auto menu = std::make_unique<PopupMenu>();
    const Handle handle = menu->Self();
    EXPECT_EQ(FindLiveMenu(handle), menu.get());
    EXPECT_EQ(FindLiveMenu(0), nullptr);
    EXPECT_EQ(FindLiveMenu(88), nullptr) << "a made-up number";
    int notAMenu = 0;
    // The address of something that is not a menu is not found; only a handle that belongs to a
    // menu still alive is resolved.
    EXPECT_EQ(FindLiveMenu(reinterpret_cast<Handle>(&notAMenu)), nullptr);
    menu.reset();
    EXPECT_EQ(FindLiveMenu(handle), nullptr) << "a menu that is gone";
}

// Three items; each operation at the first, the last, and the indexes just outside.
struct IndexCase {
    int index;
    bool valid;
};

// Three items, each with its own copy of the same icon: the first is ticked, the third is
// disabled.
class MenuItemIndex : public testing::TestWithParam<IndexCase> {
protected:
    void SetUp() override {
        menu.AddItem("One", {.icon = icon, .state = kMenuItemTicked});
        menu.AddItem("Two", {.icon = icon});
        menu.AddItem("Three", {.icon = icon, .state = kMenuItemDisabled});
    }
    const std::vector<std::uint8_t> icon{7, 8, 9};
    PopupMenu menu;
};

TEST_P(MenuItemIndex, GettersAndSettersTouchOnlyValidIndexes) {
    const IndexCase c = GetParam();
    // Item indexes count from 1: 1 and 3 are valid for three items, while 0, 4 and -1 are not.
    // IsValidIndex answers 1 or 0.
    EXPECT_EQ(menu.IsValidIndex(c.index), c.valid ? 1 : 0);

    // A setter returns what it stored, or 0 or empty for an invalid index. The call without a
    // value reads the field back.
    EXPECT_EQ(menu.ItemValue(c.index, 5), c.valid ? 5 : 0);
    EXPECT_EQ(menu.ItemValue(c.index), c.valid ? 5 : 0);
    EXPECT_EQ(menu.ItemText(c.index, "新(&N)"), c.valid ? "新(&N)" : "");
    EXPECT_EQ(menu.ItemText(c.index), c.valid ? "新(&N)" : "");
    const std::vector<std::uint8_t> newIcon{1, 2};
    EXPECT_EQ(menu.ItemIcon(c.index, newIcon), c.valid ? newIcon : std::vector<std::uint8_t>{});
    const std::vector<std::uint8_t> ab{'A', 0, 'B', 0};
    // ItemBytes takes UTF-16 little-endian bytes, so 'A', 0, 'B', 0 becomes the text "AB". Reading
    // back through ItemText gives it as narrow text.
    EXPECT_EQ(menu.ItemBytes(c.index, ab), c.valid ? ab : std::vector<std::uint8_t>{});
    EXPECT_EQ(menu.ItemText(c.index), c.valid ? "AB" : "");

    ASSERT_EQ(menu.items.size(), 3u);
    int changed = 0;
    for (const MenuItemRecord& item : menu.items) changed += item.text == L"AB";
    EXPECT_EQ(changed, c.valid ? 1 : 0) << "only the item at the index changes";

    // RemoveItem returns 1 when an item was removed. Only a valid index removes one, and it is the
    // item that was changed.
    EXPECT_EQ(menu.RemoveItem(c.index), c.valid ? 1 : 0);
    EXPECT_EQ(menu.items.size(), c.valid ? 2u : 3u);
    for (const MenuItemRecord& item : menu.items) EXPECT_NE(item.text, L"AB") << "the changed item went";
}

INSTANTIATE_TEST_SUITE_P(Indexes, MenuItemIndex,
                         testing::Values(IndexCase{0, false}, IndexCase{1, true}, IndexCase{3, true},
                                         IndexCase{4, false}, IndexCase{-1, false}));

TEST(PopupMenu, RemovingAnItemMovesTheLaterOnesUpAndClearRemovesAll) {
    PopupMenu menu;
    for (const char* text : {"A", "B", "C"}) menu.AddItem(text);
    // Removing index 2 takes "B" out, so "C" moves up to index 2.
    EXPECT_EQ(menu.RemoveItem(2), 1);
    EXPECT_EQ(menu.ItemText(1), "A");
    EXPECT_EQ(menu.ItemText(2), "C");
    menu.Clear();
    EXPECT_TRUE(menu.items.empty());
    EXPECT_EQ(menu.IsValidIndex(1), 0);
}

TEST(PopupMenu, ItemBytesOfAnOddCountKeepWholeUnitsOnly) {
    PopupMenu menu;
    menu.AddItem("x");
    // Five bytes in a buffer of exactly five: the last half unit is dropped, nothing past it read.
    const auto bytes = std::make_unique<std::uint8_t[]>(5);
    const std::uint8_t given[5] = {'O', 0, 'K', 0, 'Z'};
    std::copy(given, given + 5, bytes.get());
    // Five bytes hold two whole UTF-16 units, so "OK" is kept and the trailing 'Z' is dropped.
    const std::vector<std::uint8_t> kept = menu.ItemBytes(1, std::span<const std::uint8_t>(bytes.get(), 5));
    EXPECT_EQ(kept, (std::vector<std::uint8_t>{'O', 0, 'K', 0}));
    EXPECT_EQ(menu.items[0].text, L"OK");
    // A single byte holds no whole unit, so nothing is kept and the text is emptied.
    EXPECT_EQ(menu.ItemBytes(1, std::span<const std::uint8_t>(bytes.get(), 1)), std::vector<std::uint8_t>{});
    EXPECT_EQ(menu.items[0].text, L"");
}

struct ColourCase {
    // The colour passed to SetMenuColour.
    Argb colour;
    Argb expectedFirst;   // the item added with highlight 0
    Argb expectedSecond;  // the item added with its own highlight
};

class MenuColour : public testing::TestWithParam<ColourCase> {};

TEST_P(MenuColour, ReachesOnlyItemsPresentWithoutAHighlight) {
    const ColourCase c = GetParam();
    PopupMenu menu;
    menu.AddItem("Plain");
    menu.AddItem("Own", {.highlightColour = 0x80112233u});
    // SetMenuColour writes the colour into items present at the call whose highlight is 0. Setting
    // 0 therefore leaves every item as it was.
    menu.SetMenuColour(c.colour);
    menu.AddItem("Later");
    EXPECT_EQ(menu.menuColour, c.colour);
    EXPECT_EQ(menu.items[0].highlightColour, c.expectedFirst);
    EXPECT_EQ(menu.items[1].highlightColour, c.expectedSecond);
    EXPECT_EQ(menu.items[2].highlightColour, 0u) << "an item added afterwards keeps 0";
}

INSTANTIATE_TEST_SUITE_P(Colours, MenuColour,
                         testing::Values(ColourCase{0, 0, 0x80112233u},
                                         ColourCase{0xFE336699u, 0xFE336699u, 0x80112233u}));

TEST(PopupMenu, SettersGiveWhatTheyStored) {
    PopupMenu menu;
    // SetWidth returns the width it stored.
    EXPECT_EQ(menu.SetWidth(120), 120);
    EXPECT_EQ(menu.width, 120);
    const MenuOpenCallback open = [](HWND, int) {};
    const MenuPaintCallback paint = [](HWND, GpGraphics*, int, int) {};
    EXPECT_EQ(menu.SetOpenCallback(open), open);
    EXPECT_EQ(menu.SetMenuPaintCallback(paint), paint);
    // Setting a null open callback clears it and returns null. The paint callback set before is
    // untouched.
    EXPECT_EQ(menu.SetOpenCallback(nullptr), nullptr);
    EXPECT_EQ(menu.openCallback, nullptr);
    EXPECT_EQ(menu.paintCallback, paint);
}

}  // namespace
