// What a host leaves behind when it lets go, and what it reads of what others let go of.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/HostTestWindow.h"
#include "tests/support/EncodedImage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ObjectCounts.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/host/BackgroundTone.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;
using testing_support::TestWindow;

namespace {

class HostLifetime : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

void DestroyWindowOnSize(HWND window, int, int) { DestroyWindow(window); }

TEST_F(HostLifetime, ASizeCallbackThatDestroysTheWindowEndsTheResize) {
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
    host.SetSizeCallback(&DestroyWindowOnSize);
    SetWindowPos(window.hwnd, nullptr, 0, 0, 260, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_FALSE(IsWindow(window.hwnd));
    EXPECT_FALSE(host.IsAttached());
    EXPECT_EQ(host.HP_MEMDC, nullptr);
    EXPECT_EQ(host.HP_DIB, nullptr);
    EXPECT_EQ(host.HP_GRAPHICS, nullptr);
    EXPECT_EQ(host.HP_BACKDIB, nullptr);
    EXPECT_EQ(host.HP_BUSY, 0);
}

TEST_F(HostLifetime, ATooltipToolThatSubclassesTheWindowLeavesTheProcedureChainWhole) {
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0));
    ASSERT_TRUE(IsWindow(host.HP_TOOLTIPWINDOW));
    const WNDPROC hostProcedure = window.Procedure();
    TOOLINFOA tool = host.HP_TOOLINFO;  // TTF_SUBCLASS, on the host's window
    char text[] = "tip";
    tool.lpszText = text;
    GetClientRect(window.hwnd, &tool.rect);
    ASSERT_TRUE(SendMessageA(host.HP_TOOLTIPWINDOW, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
    ASSERT_NE(window.Procedure(), hostProcedure) << "the tool subclasses the window";

    DestroyWindow(window.hwnd);
    EXPECT_EQ(window.log.Count(WM_DESTROY), 1);
    EXPECT_EQ(window.log.Count(WM_NCDESTROY), 1) << "the window's own procedure saw the end";
    EXPECT_EQ(window.log.procedureAtNcDestroy, TestWindow::OwnProcedure());
}

TEST_F(HostLifetime, RenderingAHostThatIsNotAttachedDoesNothingAndSaysSo) {
    for (const bool attachedBefore : {false, true}) {
        for (const int mode : {kPresentAtOnce, kPresentFadeIn, kPresentNot}) {
            SCOPED_TRACE(::testing::Message() << attachedBefore << " " << mode);
            TestWindow window(120, 90, WS_POPUP);
            HostWindow host;
            if (attachedBefore) {
                ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
                DestroyWindow(window.hwnd);
            }
            EXPECT_FALSE(host.RenderBackground(std::nullopt, 0x00FF00, mode));
            EXPECT_EQ(host.HP_BUSY, 0);
            EXPECT_EQ(host.HP_FADEDIB, nullptr);
            EXPECT_EQ(host.HP_BACKCOLOUR, 0u) << "the colour given is not taken";
        }
    }
}

TEST_F(HostLifetime, ABorrowedPictureIsTheLendersCurrentOneWhenItsToneIsAsked) {
    TestWindow lenderWindow(300, 200, WS_POPUP), borrowerWindow(200, 120, WS_POPUP);
    HostWindow lender, borrower;
    ASSERT_TRUE(lender.Attach(lenderWindow.hwnd, EncodeSolidImage(300, 200, 0xFF000000), std::nullopt, 0, 200));
    ASSERT_TRUE(borrower.Attach(borrowerWindow.hwnd, std::nullopt, std::nullopt, 0, 200, std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                lenderWindow.hwnd));
    const RectF rect{10, 10, 100, 100};
    EXPECT_TRUE(IsBackgroundDark(borrowerWindow.hwnd, rect));
    // The lender takes a light picture and releases the dark one.
    ASSERT_TRUE(lender.RenderBackground(EncodeSolidImage(300, 200, 0xFFFFFFFF), std::nullopt, kPresentNot));
    EXPECT_EQ(borrower.BackImage(), lender.HP_BACKIMAGE);
    EXPECT_FALSE(IsBackgroundDark(borrowerWindow.hwnd, rect));
    // The lender goes with its picture: the colour the borrower kept (black) decides.
    DestroyWindow(lenderWindow.hwnd);
    EXPECT_EQ(borrower.BackImage(), nullptr);
    EXPECT_TRUE(IsBackgroundDark(borrowerWindow.hwnd, rect));
}

TEST_F(HostLifetime, AttachingAndDetachingLeaveNoGdiOrUserObjectsBehind) {
    ObjectCounting counter;
    ASSERT_TRUE(counter.Installed());

    const std::vector<std::uint8_t> picture = EncodeSolidImage(40, 30, 0xFF336699);
    const auto cycle = [&picture](int backAlpha) {
        TestWindow window(200, 150);
        HostWindow host;
        ASSERT_TRUE(host.Attach(window.hwnd, picture, std::nullopt, std::nullopt, backAlpha));
        TestElement element;
        element.Make(window.hwnd, {10, 10, 40, 40});
        element.Move(20, 20, 50, 30);
        element.PostElementMessage(WM_USER);
        SetWindowPos(window.hwnd, nullptr, 0, 0, 240, 170, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        host.RenderBackground(std::nullopt, std::nullopt, kPresentFadeIn);
        DestroyWindow(window.hwnd);
    };
    // A first round makes what the system and the toolkit keep once made (classes, caches, the
    // thread's shared surface).
    cycle(200);
    cycle(-1);
    const ObjectCounts counted = counter.Counts();
    // The counts are exact, so a cycle of each kind shows a leak as well as many would.
    for (const int backAlpha : {200, -1, 200, -1}) cycle(backAlpha);
    const ObjectCounts after = counter.Counts();
    EXPECT_EQ(after.dcs, counted.dcs);
    EXPECT_EQ(after.gdiObjects, counted.gdiObjects);
    EXPECT_EQ(after.windows, counted.windows);
}

TEST_F(HostLifetime, TheWindowsEndDestroysTheElementsTakenOutOfTheTreeToo) {
    for (const bool underAnElement : {false, true}) {
        SCOPED_TRACE(underAnElement ? "unlinked from an element" : "unlinked from the top level");
        TestWindow window(200, 150, WS_POPUP);
        HostWindow host;
        ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
        TestElement parent, element, itsChild;
        parent.Make(window.hwnd, {10, 10, 100, 100});
        if (underAnElement) ASSERT_NE(element.Create(parent, {20, 20, 40, 40}, kKindButton, 1), 0u);
        else element.Make(window.hwnd, {20, 20, 40, 40});
        ASSERT_NE(itsChild.Create(element, {25, 25, 10, 10}, kKindButton, 1), 0u);
        element.Unlink();
        EXPECT_EQ(element.GetParent(), 0u) << "an unlinked element keeps a parent";

        DestroyWindow(window.hwnd);
        for (const TestElement* e : {&parent, &element, &itsChild}) {
            EXPECT_FALSE(e->IsCreated());
            EXPECT_EQ(e->Count(WM_DESTROY), 1);
        }
    }
}

// ---- A host destroyed by one of its own callbacks, while it is on the stack.

HostWindow* g_doomed = nullptr;
void ReleaseTheHost() { delete std::exchange(g_doomed, nullptr); }
void ReleaseOnEvent(HWND, Handle, WPARAM, LPARAM, int) { ReleaseTheHost(); }
LRESULT ReleaseOnMessage(HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_USER + 7) ReleaseTheHost();
    return -1;
}
void ReleaseOnPaint(HWND, GpGraphics*, int, int) { ReleaseTheHost(); }
void ReleaseOnChange(Handle, Handle) { ReleaseTheHost(); }
// An element's own handler, reached without the window procedure.
UINT g_releasingMessage = 0;
void ReleaseOnElementMessage(TestElement&, UINT msg) {
    if (msg == g_releasingMessage) ReleaseTheHost();
}

enum class Callback {
    kClick,
    kMouseUp,
    kGotFocus,
    kMessage,
    kPaint,
    kClosingPause,
    kFadeTick,        // the last step of a background fade composes a disabled element
    kTransitionTick,  // the transition timer ends an element's transition
    kSetFocus,        // called by the owner, it tells the element
    kQueueRedraw,     // called by the owner, it composes a disabled element
    kDestroy,         // called by the owner, it tells the element
    kEditChange,      // text inserted by the owner reaches the edit box's change callback
};
struct CallbackCase {
    const char* name;
    Callback callback;
};
void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }

// Builds a host whose callback releases it, and drives the window until the callback runs.
void ReleaseFromCallback(Callback callback) {
    TestWindow window(200, 150, WS_POPUP);
    g_doomed = new HostWindow;
    HostWindow& host = *g_doomed;
    host.Attach(window.hwnd, std::nullopt, 0x000000, 0, 200);
    TestElement element;
    element.Make(window.hwnd, {20, 20, 40, 30});
    const LPARAM at = MAKELPARAM(30, 30);
    switch (callback) {
    case Callback::kClick:
        host.SetClickCallback(&ReleaseOnEvent);
        break;
    case Callback::kMouseUp:
        host.SetMouseUpCallback(&ReleaseOnEvent);
        break;
    case Callback::kGotFocus:
        host.SetGotFocusCallback(&ReleaseOnEvent);
        break;
    case Callback::kMessage:
        host.SetMessageCallback(&ReleaseOnMessage);
        SendMessageW(window.hwnd, WM_USER + 7, 0, 0);
        return;
    case Callback::kPaint:
        host.SetPaintCallback(&ReleaseOnPaint);
        host.RenderBackground(std::nullopt, 0x202020, kPresentNot);
        return;
    case Callback::kClosingPause:
        host.SetMessageCallback(&ReleaseOnMessage);
        host.SetCloseEffect(kEffectFade);
        PostMessageW(window.hwnd, WM_USER + 7, 0, 0);  // handled in a pause of the animation
        SendMessageW(window.hwnd, WM_CLOSE, 0, 0);
        return;
    case Callback::kFadeTick: {
        element.Disabled(1);
        PumpMessages();  // what the change posted is composed before the handler is armed
        host.RenderBackground(std::nullopt, 0x202020, kPresentFadeIn);
        g_releasingMessage = EM_QUERYDISABLEDLOOK;
        element.onMessage = &ReleaseOnElementMessage;
        const UINT_PTR fade = host.HP_HANDLE;
        // Ticked by hand until the fade has ended or the host has gone: each tick raises the fade's
        // alpha, which ends it at 255, so a fade still running after 256 ticks never ends.
        for (int tick = 0; g_doomed && g_doomed->HP_FADEDC; ++tick) {
            if (tick == 256) {
                std::fputs("the background's fade did not end in 256 ticks\n", stderr);
                return;
            }
            HostWindow::FadeTimerProc(window.hwnd, WM_TIMER, fade, 0);
        }
        return;
    }
    case Callback::kTransitionTick:
        element.Transition(1, 100000);  // the timer's own ticks never come while the test runs
        element.Repaint();
        g_releasingMessage = EM_TRANSITIONEND;
        element.onMessage = &ReleaseOnElementMessage;
        Element::TransitionTimerProc(window.hwnd, WM_TIMER, element.Self() + 1, 0);
        return;
    case Callback::kSetFocus:
        g_releasingMessage = EM_SETFOCUS;
        element.onMessage = &ReleaseOnElementMessage;
        host.SetFocus(element.Self());
        return;
    case Callback::kQueueRedraw: {
        element.Disabled(1);
        PumpMessages();
        g_releasingMessage = EM_QUERYDISABLEDLOOK;
        element.onMessage = &ReleaseOnElementMessage;
        const RectF area = element.EP_RECT;
        host.QueueRedraw(&area, kRedrawAtOnce);
        return;
    }
    case Callback::kDestroy:
        g_releasingMessage = WM_DESTROY;
        element.onMessage = &ReleaseOnElementMessage;
        element.Destroy();
        return;
    case Callback::kEditChange: {
        EditBox box;
        box.Create(window.hwnd, 20, 70, 120, 24);
        box.SetChangeCallback(&ReleaseOnChange);
        box.InsertText("a");
        return;
    }
    }
    SendMessageW(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window.hwnd, WM_LBUTTONUP, 0, at);
}

class HostReleasedByItsCallback : public ::testing::TestWithParam<CallbackCase> {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_P(HostReleasedByItsCallback, EndsTheProgramWithTheRuleInsteadOfRunningOnInFreedMemory) {
    EXPECT_DEATH(ReleaseFromCallback(GetParam().callback), "released against its rule");
}

INSTANTIATE_TEST_SUITE_P(Callbacks, HostReleasedByItsCallback,
                         ::testing::Values(CallbackCase{"Click", Callback::kClick},
                                           CallbackCase{"MouseUp", Callback::kMouseUp},
                                           CallbackCase{"GotFocus", Callback::kGotFocus},
                                           CallbackCase{"Message", Callback::kMessage},
                                           CallbackCase{"Paint", Callback::kPaint},
                                           CallbackCase{"ClosingPause", Callback::kClosingPause},
                                           CallbackCase{"FadeTick", Callback::kFadeTick},
                                           CallbackCase{"TransitionTick", Callback::kTransitionTick},
                                           CallbackCase{"SetFocus", Callback::kSetFocus},
                                           CallbackCase{"QueueRedraw", Callback::kQueueRedraw},
                                           CallbackCase{"Destroy", Callback::kDestroy},
                                           CallbackCase{"EditChange", Callback::kEditChange}),
                         [](const ::testing::TestParamInfo<CallbackCase>& info) { return std::string(info.param.name); });

}  // namespace
