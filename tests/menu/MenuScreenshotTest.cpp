// The edit box's context menu over the installer's window on the real display, an item hot,
// captured from the screen into a PNG in the test folder for a person to look at. It runs alone:
// a window shown by a test beside it would cover the menu or take the activation.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/menu/MenuDriver.h"
#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/InstallerLook.h"
#include "tests/support/ScreenCapture.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;
using menu_testing::MenuDriver;

namespace {

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

TEST(EditMenuScreenshotSerial, TheEditMenuWithAHotItemOverTheInstallersWindow) {
    InitToolkit();
    constexpr int kLeft = 100, kTop = 100, kMargin = 20;
    InstallerWindow installer;
    TestWindow& window = installer.window;
    HostWindow& host = installer.host;
    ASSERT_TRUE(installer.Attach());
    installer.ShowTopmostAt(kLeft, kTop);
    Label label;
    ASSERT_NE(label.Create(window.hwnd, 36, 276, 80, 24, "安装目录", DirectoryLabelOptions()), 0u);
    EditBox box;
    ASSERT_NE(box.Create(window.hwnd, 112, 276, 290, 26, {.text = "C:\\Program Files\\ZRL检测软件Z14\\"}), 0u);
    Button browse;
    ASSERT_NE(browse.Create(window.hwnd, 410, 276, 80, 27, "浏览...", BrowseButtonOptions()), 0u);
    host.RenderBackground(std::nullopt, std::nullopt, kPresentAtOnce);
    box.SendElementMessage(WM_COMMAND, kEditSelectAll);  // cut and copy enabled

    MenuDriver driver;
    MenuDriver::Watch(EditContextMenu());
    driver.cursor = {kLeft + 200, kTop + 289};
    driver.windowUnderCursor = window.hwnd;
    HWND popup = nullptr;
    driver.Then([&] {
        popup = MenuDriver::RootMenu();
        ASSERT_NE(popup, nullptr);
        driver.PostMoveTo(popup, MenuDriver::Items(popup).at(1));  // "复制(&C)" hot
    });
    driver.Then([&] {
        RECT menuRect{};
        GetWindowRect(popup, &menuRect);
        const POINT origin{menuRect.left - (kLeft - kMargin), menuRect.top - (kTop - kMargin)};
        const HostWindow* menuHost = FindHostWindow(popup);
        const RectF hot = ElementAt(MenuDriver::Items(popup).at(1))->EP_RECT;
        const POINT hotPoint{Trunc(hot.x) + 25, Trunc(hot.y) + 4};
        const POINT panelPoint{Trunc(hot.x) + 25, Trunc(hot.y) - 10};
        // The menu reaches below the window.
        ScreenCapture shot(kLeft - kMargin, kTop - kMargin, kInstallerWidth + 2 * kMargin,
                           std::max<int>(kInstallerHeight + 2 * kMargin, menuRect.bottom - (kTop - kMargin) + kMargin));
        shot.RetakeUntilShows(menuHost->HP_DIB, origin, {hotPoint, panelPoint});
        EXPECT_TRUE(shot.ShowsBackBuffer(menuHost->HP_DIB, origin, {hotPoint}));
        EXPECT_TRUE(shot.ShowsBackBuffer(menuHost->HP_DIB, origin, {panelPoint}));
        // The hot item is filled with the window's tone, the panel around it is light.
        EXPECT_LT(Channel(shot.Pixel(origin.x + hotPoint.x, origin.y + hotPoint.y), 8), 200);
        EXPECT_GT(Channel(shot.Pixel(origin.x + panelPoint.x, origin.y + panelPoint.y), 8), 200);
        EXPECT_TRUE(shot.Save(L"edit_menu_screenshot.png"));
        driver.PostKey(popup, VK_ESCAPE);
    });
    window.log.messages.clear();
    SendMessageW(window.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 289));
    SendMessageW(window.hwnd, WM_RBUTTONUP, 0, MAKELPARAM(200, 289));
    EditContextMenu().SetOpenCallback(nullptr);
    EXPECT_FALSE(driver.WatchdogFired());
    EXPECT_TRUE(driver.AllStepsRan());
    EXPECT_TRUE(MenuDriver::MenuPopups().empty());
    browse.Destroy();
    box.Destroy();
    label.Destroy();
}

}  // namespace
