// The installer's window on a real display: attached, rendered and presented, then captured from
// the screen into a PNG in the test folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/HostTestWindow.h"
#include "tests/support/HostFixture.h"
#include "tests/support/InstallerLook.h"
#include "tests/support/ScreenCapture.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/ImageBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;

namespace {

// The back buffer with its alpha, as the layered window gets it.
bool SaveBackBuffer(const HostWindow& host, const wchar_t* path) {
    gdip::GdipFlush(host.HP_GRAPHICS, Gdiplus::FlushIntentionSync);
    DIBSECTION section{};
    if (GetObjectW(host.HP_DIB, sizeof section, &section) == 0) return false;
    const int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight, stride = section.dsBm.bmWidthBytes;
    auto* lastRow = static_cast<BYTE*>(section.dsBm.bmBits) + static_cast<size_t>(height - 1) * stride;
    GpBitmap* bitmap = nullptr;
    if (gdip::GdipCreateBitmapFromScan0(width, height, -stride, PixelFormat32bppPARGB, lastRow, &bitmap) != Gdiplus::Ok)
        return false;
    const ImagePtr owned(bitmap);
    return testing_support::SavePng(bitmap, path);
}

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

// The screen around the installer's window at (left, top), `margin` pixels on every side.
ScreenCapture CaptureAround(int left, int top, int margin) {
    return ScreenCapture(left - margin, top - margin, kInstallerWidth + 2 * margin, kInstallerHeight + 2 * margin);
}

// The window's points (in window coordinates) on a capture that starts `margin` pixels above and
// left of the window: the screen shows them once the X server has shown the present.
void ExpectScreenShowsBackBuffer(ScreenCapture& shot, int margin, const HostWindow& host,
                                 std::initializer_list<POINT> points) {
    const POINT origin{margin, margin};
    shot.RetakeUntilShows(host.HP_DIB, origin, points);
    for (const POINT p : points) {
        const std::uint32_t back = testing_support::DibPixel(host.HP_DIB, p.x, p.y);
        const std::uint32_t screen = shot.Pixel(p.x + margin, p.y + margin);
        for (const int shift : {0, 8, 16})
            EXPECT_NEAR(Channel(screen, shift), Channel(back, shift), 4) << p.x << "," << p.y << " shift " << shift;
    }
}

// The screen matching the back buffer proves nothing when nothing was composed: the elements are
// in the back buffer itself, where each point differs from the saved background beneath it.
void ExpectComposedOverBackground(const HostWindow& host, std::initializer_list<POINT> points) {
    for (const POINT p : points)
        EXPECT_NE(testing_support::DibPixel(host.HP_DIB, p.x, p.y), testing_support::DibPixel(host.HP_BACKDIB, p.x, p.y))
            << p.x << "," << p.y;
}

// The installer's window with the installer's background, attached as the installer attaches it.
// One at a time: what the screen shows around and under the window is compared, and a window of a
// test running beside it (a message box centred on the screen, say) would change that.
class HostScreenshotSerial : public ::testing::Test {
protected:
    InstallerWindow installer;
    TestWindow& window = installer.window;
    HostWindow& host = installer.host;

    void SetUp() override {
        InitToolkit();
        ASSERT_TRUE(installer.Attach());
    }
};

TEST_F(HostScreenshotSerial, TheInstallersWindowShowsItsBackground) {
    // Away from where the other screenshots put their windows.
    constexpr int kLeft = 700, kTop = 400, kMargin = 20;
    const ScreenCapture before = CaptureAround(kLeft, kTop, kMargin);
    installer.ShowTopmostAt(kLeft, kTop);
    host.RenderBackground(std::nullopt, std::nullopt, kPresentAtOnce);
    PumpMessages();  // what the elements posted for their drawing

    RECT r{};
    GetWindowRect(window.hwnd, &r);
    ASSERT_EQ(r.left, kLeft);
    ASSERT_EQ(r.top, kTop);
    ScreenCapture shot = CaptureAround(kLeft, kTop, kMargin);
    EXPECT_TRUE(SaveBackBuffer(host, L"host_window_back_buffer.png"));

    // Without a compositor the screen shows the layer blended over black: the premultiplied
    // colour of the back buffer.
    ExpectScreenShowsBackBuffer(shot, kMargin, host, {POINT{265, 177}, POINT{100, 100}, POINT{450, 300}});
    EXPECT_TRUE(shot.Save(L"host_window_screenshot.png"));
    // The cut corner shows what lay behind the window.
    EXPECT_EQ(shot.Pixel(kMargin, kMargin), before.Pixel(kMargin, kMargin));
    EXPECT_EQ(shot.Pixel(kMargin + 529, kMargin + 353), before.Pixel(kMargin + 529, kMargin + 353));
}

TEST_F(HostScreenshotSerial, TheInstallersElementsOnItsWindow) {
    // Left of the other screenshot's window, so that neither covers the other.
    constexpr int kLeft = 100, kTop = 400, kMargin = 20;
    installer.ShowTopmostAt(kLeft, kTop);

    ImageBox banner;
    ASSERT_NE(banner.Create(window.hwnd, 0, 30, 528, 238, payload::Banner()), 0u);
    Label label;
    ASSERT_NE(label.Create(window.hwnd, 36, 276, 80, 24, "安装目录", DirectoryLabelOptions()), 0u);
    // Below the label, where the installer puts its bar once the label is hidden.
    ProgressBar bar;
    ASSERT_NE(bar.Create(window.hwnd, 16, 310, 490, 20,
                         {.barStart = ColourToArgb(0x8080), .barEnd = ColourToArgb(0xFF8800),
                          .border = ColourToArgb(0x808080), .rounded = 7}),
              0u);
    bar.Position(60);
    host.RenderBackground(std::nullopt, std::nullopt, kPresentAtOnce);
    PumpMessages();  // what the elements posted for their drawing

    // Banner (middle and corners) and the bar's filled part, which cover the points wholly, and a
    // stroke of the label's first character.
    ExpectComposedOverBackground(host, {POINT{264, 150}, POINT{10, 40}, POINT{517, 257}, POINT{118, 320},
                                        POINT{300, 320}, POINT{76, 288}});
    ScreenCapture shot = CaptureAround(kLeft, kTop, kMargin);
    // What the screen shows of banner, bar and label is what the back buffer holds there.
    ExpectScreenShowsBackBuffer(shot, kMargin, host, {POINT{264, 150}, POINT{118, 320}, POINT{76, 288}});
    EXPECT_TRUE(shot.Save(L"controls_screenshot.png"));
    EXPECT_EQ(bar.barLength, 292);  // 60 % of 486
    bar.Destroy();
    label.Destroy();
    banner.Destroy();
}

TEST_F(HostScreenshotSerial, TheInstallersButtonsOnItsWindow) {
    // Above the other screenshots' windows, so that none covers another.
    constexpr int kLeft = 100, kTop = 10, kMargin = 10;
    installer.ShowTopmostAt(kLeft, kTop);

    Button start;
    ASSERT_NE(start.Create(window.hwnd, 215, 312, 100, 30, "开始安装", StartButtonOptions()), 0u);
    Button browse;
    ASSERT_NE(browse.Create(window.hwnd, 400, 276, 80, 27, "浏览...", BrowseButtonOptions()), 0u);
    host.RenderBackground(std::nullopt, std::nullopt, kPresentAtOnce);
    PumpMessages();  // what the elements posted for their drawing

    ScreenCapture shot = CaptureAround(kLeft, kTop, kMargin);
    // Both buttons are composed over the background, and the screen shows them.
    ExpectComposedOverBackground(host, {POINT{220, 327}, POINT{405, 289}});
    ExpectScreenShowsBackBuffer(shot, kMargin, host, {POINT{220, 327}, POINT{405, 289}, POINT{265, 340}});
    EXPECT_TRUE(shot.Save(L"buttons_screenshot.png"));
    browse.Destroy();
    start.Destroy();
}

TEST_F(HostScreenshotSerial, TheInstallersDirectoryBoxFocusedWithItsCaret) {
    // Above the other screenshots' windows, so that none covers another.
    constexpr int kLeft = 700, kTop = 20, kMargin = 20;
    installer.ShowTopmostAt(kLeft, kTop);
    Label label;
    ASSERT_NE(label.Create(window.hwnd, 36, 276, 80, 24, "安装目录", DirectoryLabelOptions()), 0u);
    EditBox box;
    ASSERT_NE(box.Create(window.hwnd, 112, 276, 290, 26, {.text = "C:\\Program Files\\ZRL检测软件Z14\\", .inputMode = 0}),
              0u);
    host.RenderBackground(std::nullopt, std::nullopt, kPresentAtOnce);
    PumpMessages();  // what the elements posted for their drawing

    // A click right of the text focuses the box and puts the caret after the text; the blink timer
    // is stopped so that the caret stays drawn while the screen is captured.
    SendMessageW(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(395, 289));
    SendMessageW(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(395, 289));
    KillTimer(window.hwnd, box.GetHandle());
    ASSERT_TRUE(box.HasFocus());
    ASSERT_EQ(box.caret.column, WideLength(box.Text().c_str()));
    PumpMessages();

    const int caretX = Trunc(box.EP_RECT.x + box.caretRect.x);
    const int caretY = Trunc(box.EP_RECT.y + box.caretRect.y + box.caretRect.height / 2);
    ScreenCapture shot = CaptureAround(kLeft, kTop, kMargin);
    // The caret: a dark column in the back buffer and on the screen, with the box's light back
    // beside it.
    const std::uint32_t caret = testing_support::DibPixel(host.HP_DIB, caretX, caretY);
    EXPECT_LT(Channel(caret, 0), 60);
    EXPECT_GT(Channel(testing_support::DibPixel(host.HP_DIB, caretX + 3, caretY), 0), 100);
    ExpectScreenShowsBackBuffer(shot, kMargin, host, {POINT{caretX, caretY}, POINT{caretX + 3, caretY}, POINT{200, 280}});
    EXPECT_TRUE(shot.Save(L"edit_box_screenshot.png"));
    box.Destroy();
    label.Destroy();
}

}  // namespace
