// The edit box's context menu shown for real: its commands reach the box whose menu it is.
#include <gtest/gtest.h>

#include <string>

#include "tests/menu/MenuDriver.h"
#include "tests/support/InputHost.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;
using menu_testing::MenuDriver;

namespace {

// The system clipboard is shared by every test on the display.
class OwnClipboard final : public EditClipboard {
public:
    std::string ReadText(HWND) override { return text; }
    bool WriteText(HWND, std::string_view written) override {
        text = written;
        return true;
    }
    std::string text;
};

class EditMenu : public testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }

    void SetUp() override {
        ASSERT_NE(box.Create(owner.window.hwnd, 20, 20, 200, 26, {.text = "abc"}), 0u);
        box.SetClipboard(&clipboard);
        ASSERT_NE(MakeElement(browse, owner.window.hwnd, {230, 20, 60, 26}), 0u);
        MenuDriver::Watch(EditContextMenu());
    }
    void TearDown() override {
        EditContextMenu().SetOpenCallback(nullptr);
        EXPECT_FALSE(driver.WatchdogFired());
        EXPECT_TRUE(driver.AllStepsRan());
        EXPECT_TRUE(MenuDriver::MenuPopups().empty());
    }
    // The pointer at a point of the owner window, in screen coordinates.
    void PointerAt(int x, int y) {
        RECT rect{};
        GetWindowRect(owner.window.hwnd, &rect);
        driver.cursor = {rect.left + x, rect.top + y};
        driver.windowUnderCursor = owner.window.hwnd;
    }
    void RightClickBox() {
        owner.Mouse(WM_RBUTTONDOWN, 60, 30, MK_RBUTTON);
        owner.Mouse(WM_RBUTTONUP, 60, 30);
    }

    InputHost owner{320, 120};
    EditBox box;
    TestElement browse;
    OwnClipboard clipboard;
    MenuDriver driver;
};

TEST_F(EditMenu, TTheCutKeyCutsTheSelectionThroughCommand88) {
    box.SendElementMessage(WM_COMMAND, kEditSelectAll);
    PointerAt(60, 30);
    driver.Then([&] {
        const HWND root = MenuDriver::RootMenu();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(MenuDriver::Items(root).size(), 5u);
        driver.PostKey(root, 'T');
    });
    RightClickBox();
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(clipboard.text, "abc");
    EXPECT_TRUE(box.HasFocus());
}

// Function and number-pad keys have the key codes of lower-case letters: F5 is 't', F1 'p',
// number pad 1 'a', number pad 3 'c'. They type no such letter and choose nothing.
TEST_F(EditMenu, KeysWhoseCodesEqualAccessLettersChooseNothing) {
    box.SendElementMessage(WM_COMMAND, kEditSelectAll);
    clipboard.text = "XYZ";
    PointerAt(60, 30);
    driver.Then([&] {
        for (const WPARAM key : {VK_F5, VK_F1, VK_NUMPAD1, VK_NUMPAD3}) driver.PostKey(MenuDriver::RootMenu(), key);
    });
    driver.Then([&] {
        ASSERT_NE(MenuDriver::RootMenu(), nullptr) << "still open";
        driver.PostKey(MenuDriver::RootMenu(), VK_ESCAPE);
    });
    RightClickBox();
    EXPECT_EQ(box.Text(), "abc");
    EXPECT_EQ(box.GetSelectedText(), "abc");
    EXPECT_EQ(clipboard.text, "XYZ");
}

TEST_F(EditMenu, PasteReachesTheBoxWhenAnotherElementHadTheFocusAndThePointerMoved) {
    owner.host.SetFocus(browse.Self());
    clipboard.text = "XYZ";
    // By the time the menu opens the pointer has moved on to the browse button.
    PointerAt(250, 30);
    driver.Then([&] { driver.PostKey(MenuDriver::RootMenu(), 'P'); });
    RightClickBox();
    EXPECT_EQ(box.Text(), "XYZabc");
    EXPECT_EQ(browse.Count(WM_COMMAND), 0);
}

TEST_F(EditMenu, TheItemStatesOfTheBoxShowAsEnabledAndDisabledItems) {
    PointerAt(60, 30);  // nothing selected, nothing to paste: cut, copy, paste disabled
    driver.Then([&] {
        const HWND root = MenuDriver::RootMenu();
        const std::vector<Handle> items = MenuDriver::Items(root);
        ASSERT_EQ(items.size(), 5u);
        for (int i : {0, 1, 2}) EXPECT_EQ(ElementAt(items[i])->EP_DISABLED, 1) << i;
        EXPECT_EQ(ElementAt(items[4])->EP_DISABLED, 0);
        driver.PostKey(root, 'C');  // a disabled item's key does nothing
    });
    driver.Then([&] {
        ASSERT_NE(MenuDriver::RootMenu(), nullptr) << "still open";
        driver.PostKey(MenuDriver::RootMenu(), 'A');
    });
    RightClickBox();
    EXPECT_EQ(box.GetSelectedText(), "abc") << "select all reached the box";
}

}  // namespace
