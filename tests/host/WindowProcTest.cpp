// The host's window procedure: the message callback's first word, the borderless window's own
// answers and the element messages sent to the window.
#include <gtest/gtest.h>

#include "tests/support/InputHost.h"
#include "toolkit/base/RectF.h"
#include "toolkit/base/WorkArea.h"

using namespace toolkit;
using namespace testing_support;
using testing_support::TestElement;

namespace {

// Returning 0 for WM_CLOSE consumes it, so the host neither hides the window nor passes the
// message on. Returning -1 lets the host handle the message as usual.
LRESULT KeepOpen(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_CLOSE ? 0 : -1; }
LRESULT GoOn(HWND, UINT, WPARAM, LPARAM) { return -1; }

TEST(HostWindowProc, TheMessageCallbackHasTheFirstWord) {
    InputHost t;
    // SetMessageCallback returns the callback it now holds.
    EXPECT_EQ(t.host.SetMessageCallback(&GoOn), &GoOn);
    t.Send(WM_USER + 7);
    EXPECT_EQ(t.window.log.Count(WM_USER + 7), 1);
    // A -1 from the callback still leaves WM_NCACTIVATE to the host, which answers 1 itself.
    EXPECT_EQ(t.Send(WM_NCACTIVATE, 1), 1);  // the host still answers

    t.host.SetMessageCallback(&KeepOpen);
    ShowWindow(t.window.hwnd, SW_SHOWNOACTIVATE);
    EXPECT_EQ(t.Send(WM_CLOSE), 0);
    EXPECT_TRUE(IsWindow(t.window.hwnd));
    EXPECT_TRUE(IsWindowVisible(t.window.hwnd));  // not even hidden
    EXPECT_EQ(t.window.log.Count(WM_CLOSE), 0);

}

TEST(HostWindowProc, ACloseHidesTheWindowAndGoesOn) {
    InputHost t;
    // With no callback, the window's own procedure receives WM_CLOSE once and destroys the window.
    t.Send(WM_CLOSE);
    EXPECT_EQ(t.window.log.Count(WM_CLOSE), 1);
    EXPECT_FALSE(IsWindow(t.window.hwnd));  // the window's own procedure destroyed it
}

TEST(HostWindowProc, MaximisingCoversTheWorkAreaAndTheMinimumKeepsTheCaptionButtons) {
    struct Case {
        int captionFlags;
        LONG minWidth;
    };
    // Close 39 wide, the other buttons 28, plus a margin of 36.
    for (const Case c : {Case{kCaptionClose | kCaptionMaximise | kCaptionMinimise, 131}, Case{kCaptionClose, 75},
                         Case{0, 36}, Case{kCaptionMinimise, 64}}) {
        // A fresh host for each case, so caption flags from one case never reach the next.
        InputHost t;
        t.host.HP_CAPTIONFLAGS = c.captionFlags | kCaptionShadow | kCaptionTitle;
        MINMAXINFO info{};
        info.ptMaxTrackSize = {1234, 987};
        EXPECT_EQ(t.Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
        WorkArea area;
        GetWorkArea(area);
        // The maximised window reaches 7 pixels past the work area on every side: its size is the
        // area plus 14, and it is placed 7 up and to the left.
        EXPECT_EQ(info.ptMaxSize.x, area.width + 14);
        EXPECT_EQ(info.ptMaxSize.y, area.height + 14);
        EXPECT_EQ(info.ptMaxPosition.x, area.left - 7);
        EXPECT_EQ(info.ptMaxPosition.y, area.top - 7);
        // With all three buttons, 39 + 28 + 28 + 36 = 131; with Minimise alone, 28 + 36 = 64.
        EXPECT_EQ(info.ptMinTrackSize.x, c.minWidth) << c.captionFlags;
        EXPECT_EQ(info.ptMinTrackSize.y, 38);
        EXPECT_EQ(info.ptMaxTrackSize.x, 1234);
        // The host answers WM_GETMINMAXINFO entirely itself and leaves ptMaxTrackSize as the
        // caller set it.
        EXPECT_EQ(t.window.log.Count(WM_GETMINMAXINFO), 0);
    }
}

TEST(HostWindowProc, TheWholeWindowIsClientAreaAndNeverRegainsAFrame) {
    InputHost t;
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = {10, 20, 310, 220};
    // Answering 1 and leaving rgrc[0] as it was makes the whole window rectangle the client area.
    EXPECT_EQ(t.Send(WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params)), 1);
    EXPECT_EQ(params.rgrc[0].left, 10);
    EXPECT_EQ(params.rgrc[0].bottom, 220);
    EXPECT_EQ(t.Send(WM_NCACTIVATE, 0), 1);
    EXPECT_EQ(t.window.log.Count(WM_NCACTIVATE), 0);

    // The host strips WS_CAPTION again whenever the style changes.
    SetWindowLongPtrW(t.window.hwnd, GWL_STYLE, t.window.Style() | WS_CAPTION);
    EXPECT_EQ(t.window.Style() & WS_CAPTION, 0);
}

TEST(HostWindowProc, ForgedElementHandlesInMessagesAreIgnored) {
    InputHost t;
    TestElement button, stranger;
    MakeElement(button, t.window.hwnd, {0, 0, 50, 20});
    // Three handles the host must not trust: an element that was never created on this host, an
    // arbitrary number and zero.
    const WPARAM forged[] = {static_cast<WPARAM>(stranger.Self()), 0x12340, 0};
    for (const WPARAM handle : forged) {
        t.Send(WM_TIMER, handle);
        t.Send(EM_REGISTERACCESSKEY, handle, 'F');
        t.Send(EM_SETFOCUS, 0, static_cast<LPARAM>(handle));
    }
    EXPECT_TRUE(stranger.log.empty());
    EXPECT_TRUE(t.host.HP_ACCESSKEYTABLE.empty());
    EXPECT_EQ(t.host.HP_FOCUS, 0u);
    // A timer id that matches no element goes on to the window's own procedure, once for each of
    // the three forged handles.
    EXPECT_EQ(t.window.log.Count(WM_TIMER), 3);  // unknown timers go on
    button.ClearLog();
    // A real element's handle used as the timer id delivers WM_TIMER to that element and nothing
    // else.
    t.Send(WM_TIMER, button.GetHandle());
    EXPECT_EQ(MessagesOf(button), (std::vector<UINT>{WM_TIMER}));
}

TEST(HostWindowProc, ActivationEndsACaptureButKeepsThePressedElement) {
    InputHost t;
    TestElement button;
    const Handle b = MakeElement(button, t.window.hwnd, {20, 20, 50, 30});
    t.Mouse(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    ASSERT_EQ(GetCapture(), t.window.hwnd);
    button.ClearLog();

    // Deactivation releases the mouse capture and sends leave and kill-focus messages, while the
    // pressed and hover elements stay recorded, so that reactivation only gives focus back.
    t.Send(WM_ACTIVATE, WA_INACTIVE);
    EXPECT_EQ(MessagesOf(button), (std::vector<UINT>{EM_MOUSELEAVE, EM_KILLFOCUS}));
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
    EXPECT_EQ(t.host.HP_PRESSED, b);
    EXPECT_EQ(t.host.HP_HOVER, b);
    EXPECT_NE(GetCapture(), t.window.hwnd);

    button.ClearLog();
    t.Send(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_EQ(MessagesOf(button), (std::vector<UINT>{EM_SETFOCUS}));
}

}  // namespace

namespace {

// Invalidate copies the back buffer to the screen and never asks the elements to paint again,
// which is why the element's log stays empty.
TEST(HostWindowProc, InvalidateShowsTheBackBufferAgainWithoutComposing) {
    testing_support::TestHost t(120, 80);
    TestElement e;
    e.Make(t.window, {0, 0, 120, 80});
    e.ClearLog();
    t.FillBackBuffer(0xFF00FF00);
    t.FillScreen(0xFF0000FF);

    // The rectangle runs from 10 to 30 on each axis, so it covers (15, 15) but not (50, 50); the
    // no-argument form then copies the whole buffer.
    t.host.Invalidate(RectF{10, 10, 20, 20});
    EXPECT_EQ(t.ScreenPixel(15, 15), 0xFF00FF00u);
    EXPECT_EQ(t.ScreenPixel(50, 50), 0xFF0000FFu);
    t.host.Invalidate();
    EXPECT_EQ(t.ScreenPixel(50, 50), 0xFF00FF00u);
    EXPECT_EQ(t.ScreenPixel(119, 79), 0xFF00FF00u);
    EXPECT_TRUE(MessagesOf(e).empty());
    EXPECT_EQ(t.Pixel(50, 50), 0xFF00FF00u);  // the element was not composed over it
}

}  // namespace
