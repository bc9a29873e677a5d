// Mouse input of a host: hit testing, hover, the press that takes the capture, clicks, double
// clicks, right-button events, focus by press, dragging by the background and the sizing edges.
#include <gtest/gtest.h>

#include "tests/support/InputHost.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ButtonLook.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/host/HostMouseInput.h"

using namespace toolkit;
using namespace testing_support;
using testing_support::TestElement;

namespace {

TEST(HostMouse, AClickReachesTheElementAndTheClickCallbackWithItsKind) {
    InputHost t;
    TestElement button;
    const Handle b = MakeElement(button, t.window.hwnd, {20, 20, 80, 30});
    button.ClearLog();

    // The press at 30,25 falls inside the button's 20..100 by 20..50, so the host takes the
    // capture and marks the button pressed.
    t.Mouse(WM_LBUTTONDOWN, 30, 25, MK_LBUTTON);
    EXPECT_EQ(t.host.HP_CAPTURE, 1);
    EXPECT_EQ(t.host.HP_PRESSED, b);
    EXPECT_EQ(GetCapture(), t.window.hwnd);
    const LPARAM release = MAKELPARAM(40, 35);
    // The release at 40,35 is still inside the button, so it counts as a click; its lParam is kept
    // to show the click carries it unchanged.
    SendMessageW(t.window.hwnd, WM_LBUTTONUP, 0, release);

    // The capture query comes first, then the focus, then the press itself; the click follows the
    // release.
    EXPECT_EQ(MessagesOf(button), (std::vector<UINT>{EM_QUERYCAPTURE, EM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                                     EM_CLICK}));
    EXPECT_EQ(Find(button, WM_LBUTTONDOWN)->wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(Find(button, WM_LBUTTONUP)->wParam, b);  // the capture's mark
    // The element's EM_CLICK carries its own handle in wParam, while the click callback below gets
    // 0 there.
    EXPECT_EQ(Find(button, EM_CLICK)->wParam, b);
    EXPECT_EQ(Find(button, EM_CLICK)->lParam, release);
    const auto clicks = InputHost::CallsOf(Event::kClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].element, b);
    EXPECT_EQ(clicks[0].wParam, 0u);
    EXPECT_EQ(clicks[0].lParam, release);
    // An element made without a kind reports kKindButton.
    EXPECT_EQ(clicks[0].kind, kKindButton);
    ASSERT_EQ(InputHost::CallsOf(Event::kMouseDown).size(), 1u);
    ASSERT_EQ(InputHost::CallsOf(Event::kMouseUp).size(), 1u);
    // After the release the capture and the pressed element are cleared, but the hover stays on
    // the button because the release was over it.
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
    EXPECT_EQ(t.host.HP_PRESSED, 0u);
    EXPECT_EQ(t.host.HP_HOVER, b);
    EXPECT_NE(GetCapture(), t.window.hwnd);
    // Mouse messages still reach the window's own procedure.
    EXPECT_EQ(t.window.log.Count(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(t.window.log.Count(WM_LBUTTONUP), 1);
}

// One place to let go after pressing the first element; name becomes the test's name, and
// overOther says whether x,y lies on the second element.
struct ReleaseCase {
    const char* name;
    int x, y;
    bool overOther;
};

class HostMouseReleaseElsewhere : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(HostMouseReleaseElsewhere, GivesNoClickAndMovesTheHover) {
    const ReleaseCase c = GetParam();
    InputHost t;
    TestElement pressed, other;
    const Handle p = MakeElement(pressed, t.window.hwnd, {20, 20, 50, 30});
    const Handle o = MakeElement(other, t.window.hwnd, {150, 20, 50, 30});
    // The element the release point lies on, or 0 for the background.
    const Handle hit = c.overOther ? o : 0;
    t.Mouse(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    // Logs and calls are cleared after the press so only what the release causes is checked.
    pressed.ClearLog();
    other.ClearLog();
    InputHost::Calls().clear();

    t.Mouse(WM_LBUTTONUP, c.x, c.y);

    EXPECT_EQ(pressed.Count(EM_CLICK) + other.Count(EM_CLICK), 0);
    EXPECT_TRUE(InputHost::CallsOf(Event::kClick).empty());
    ASSERT_NE(Find(pressed, EM_MOUSELEAVE), nullptr);
    // EM_MOUSELEAVE names in lParam the element the mouse went to, 0 for the background.
    EXPECT_EQ(Find(pressed, EM_MOUSELEAVE)->lParam, static_cast<LPARAM>(hit));
    const auto enters = InputHost::CallsOf(Event::kEnter);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].element, hit);
    // Entering the background reports kind 0.
    EXPECT_EQ(enters[0].kind, c.overOther ? kKindButton : 0);
    ASSERT_EQ(InputHost::CallsOf(Event::kLeave).size(), 1u);
    EXPECT_EQ(InputHost::CallsOf(Event::kLeave)[0].element, p);
    if (c.overOther) {
        ASSERT_NE(Find(other, EM_MOUSEENTER), nullptr);
        // EM_MOUSEENTER names the element that was left.
        EXPECT_EQ(Find(other, EM_MOUSEENTER)->lParam, static_cast<LPARAM>(p));
    }
    EXPECT_EQ(t.host.HP_HOVER, hit);
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
    EXPECT_NE(GetCapture(), t.window.hwnd);
}

// 120,150 lies on neither element; 160,30 lies inside the second, which spans 150..200 by 20..50.
INSTANTIATE_TEST_SUITE_P(Cases, HostMouseReleaseElsewhere,
                         ::testing::Values(ReleaseCase{"OverTheBackground", 120, 150, false},
                                           ReleaseCase{"OverAnotherElement", 160, 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostMouse, WhileCapturedEveryMouseMessageGoesToThePressedElement) {
    InputHost t;
    TestElement pressed, other;
    const Handle p = MakeElement(pressed, t.window.hwnd, {20, 20, 50, 30});
    MakeElement(other, t.window.hwnd, {150, 20, 50, 30});
    t.Mouse(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    pressed.ClearLog();
    other.ClearLog();
    InputHost::Calls().clear();

    // All three happen at 160,30, over the other element, yet each goes to the pressed one with
    // its handle as wParam, and none calls a callback.
    for (const UINT msg : {UINT{WM_MOUSEMOVE}, UINT{WM_RBUTTONDOWN}, UINT{WM_RBUTTONUP}}) t.Mouse(msg, 160, 30);

    EXPECT_EQ(MessagesOf(pressed), (std::vector<UINT>{WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP}));
    for (const auto& m : pressed.log) EXPECT_EQ(m.wParam, p);
    EXPECT_TRUE(other.log.empty());
    EXPECT_TRUE(InputHost::Calls().empty());
    EXPECT_EQ(t.host.HP_HOVER, p);
}

struct CoverCase {
    const char* name;
    // Values given to both the cover and the lonely element.
    int disabled, visible;
};

class HostMouseCover : public ::testing::TestWithParam<CoverCase> {};

// A hidden or disabled element is transparent: what lies under it is hit, the background too.
TEST_P(HostMouseCover, IsTransparentToTheMouse) {
    const CoverCase c = GetParam();
    InputHost t;
    TestElement under, cover, lonely;
    const Handle u = MakeElement(under, t.window.hwnd, {20, 20, 60, 60});
    // The cover is made after the element under it and spans 10..210 by 10..110, so it lies over
    // it; only being hidden or disabled lets the press at 30,30 through.
    MakeElement(cover, t.window.hwnd, {10, 10, 200, 100});
    MakeElement(lonely, t.window.hwnd, {230, 120, 40, 40});
    cover.EP_DISABLED = c.disabled;
    cover.EP_VISIBLE = c.visible;
    lonely.EP_DISABLED = c.disabled;
    lonely.EP_VISIBLE = c.visible;
    cover.ClearLog();

    t.Click(30, 30);
    EXPECT_EQ(under.Count(EM_CLICK), 1);
    EXPECT_TRUE(MessagesOf(cover).empty());
    EXPECT_EQ(ElementFromPoint(t.host, 0, 30, 30), u);

    // Over the background the press drags the window.
    t.Mouse(WM_LBUTTONDOWN, 240, 130, MK_LBUTTON);
    // 240,130 is inside the lonely element's 230..270 by 120..160, which being transparent leaves
    // the background hit: one drag and no capture.
    EXPECT_EQ(InputHost::SystemMouse().drags, 1);
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostMouseCover,
                         ::testing::Values(CoverCase{"Disabled", 1, 1}, CoverCase{"Hidden", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostMouse, HitTestingFindsTheDeepestElementOnTop) {
    InputHost t;
    TestElement bottom, top, child, grandchild;
    MakeElement(bottom, t.window.hwnd, {0, 0, 100, 100});
    const Handle tp = MakeElement(top, t.window.hwnd, {50, 50, 100, 100});
    // The child spans 60..100 and the grandchild 70..80, both inside the top element.
    const Handle c = MakeChild(child, top, {60, 60, 40, 40});
    const Handle g = MakeChild(grandchild, child, {70, 70, 10, 10});
    ASSERT_NE(g, 0u);
    EXPECT_EQ(ElementFromPoint(t.host, 0, 55, 55), tp);  // the later sibling is on top
    EXPECT_EQ(ElementFromPoint(t.host, 0, 65, 65), c);
    EXPECT_EQ(ElementFromPoint(t.host, 0, 75, 75), g);
    EXPECT_EQ(ElementFromPoint(t.host, 0, 200, 180), 0u);
    child.EP_DISABLED = 1;  // its subtree goes with it
    // With the child disabled, 75,75 falls past both it and its grandchild to the top element.
    EXPECT_EQ(ElementFromPoint(t.host, 0, 75, 75), tp);
}

TEST(HostMouse, TheLeftAndTopEdgesBelongToARectangleTheOthersDoNot) {
    // The cases show the four numbers are x, y, width and height: x runs from 10 up to but not
    // including 40, y from 20 up to but not including 60.
    const RectF r{10, 20, 30, 40};
    struct Case {
        float x, y;
        bool inside;
    };
    for (const Case c : {Case{10, 20, true}, Case{39.9f, 59.9f, true}, Case{40, 30, false}, Case{20, 60, false},
                         Case{9.99f, 30, false}, Case{20, 19.99f, false}})
        EXPECT_EQ(PointInRectF(r, c.x, c.y), c.inside) << c.x << ", " << c.y;
}

// The way a press can end without its release reaching the host.
enum class LostRelease { kAnotherWindowTakesTheCapture, kTheReleaseNeverArrives };

class HostMouseLostRelease : public ::testing::TestWithParam<LostRelease> {};

TEST_P(HostMouseLostRelease, TheNextPressOnAnotherElementIsAClickOfThatElement) {
    InputHost t;
    TestWindow elsewhere(100, 100);
    TestElement first, second;
    MakeElement(first, t.window.hwnd, {20, 20, 50, 30});
    const Handle s = MakeElement(second, t.window.hwnd, {150, 20, 50, 30});
    t.Mouse(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    ASSERT_EQ(t.host.HP_CAPTURE, 1);
    first.ClearLog();

    switch (GetParam()) {
    case LostRelease::kAnotherWindowTakesTheCapture:
        // Giving the capture to another window ends the host's press at once, which the checks
        // below look at.
        SetCapture(elsewhere.hwnd);
        break;
    case LostRelease::kTheReleaseNeverArrives:
        break;
    }
    // Only in the first case is the press already over here; when the release never arrives the
    // host is still pressed until the next click.
    if (GetParam() != LostRelease::kTheReleaseNeverArrives) {
        // The press is over at once, and the element knows the mouse left it.
        EXPECT_EQ(t.host.HP_CAPTURE, 0);
        EXPECT_EQ(t.host.HP_PRESSED, 0u);
        EXPECT_EQ(first.Count(EM_MOUSELEAVE), 1);
    }
    // Hands the capture back from the other window before clicking.
    if (GetCapture() == elsewhere.hwnd) ReleaseCapture();
    InputHost::Calls().clear();
    second.ClearLog();

    t.Click(160, 30);

    // In both cases the first element has been left exactly once by the end, and the stale press
    // gets neither a press nor a click.
    EXPECT_EQ(first.Count(EM_MOUSELEAVE), 1);
    EXPECT_EQ(first.Count(EM_CLICK), 0);
    EXPECT_EQ(first.Count(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(second.Count(EM_CLICK), 1);
    const auto clicks = InputHost::CallsOf(Event::kClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].element, s);
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostMouseLostRelease,
                         ::testing::Values(LostRelease::kAnotherWindowTakesTheCapture,
                                           LostRelease::kTheReleaseNeverArrives),
                         [](const auto& info) {
                             return std::string(info.param == LostRelease::kAnotherWindowTakesTheCapture
                                                    ? "AnotherWindowTakesTheCapture"
                                                    : "TheReleaseNeverArrives");
                         });

struct AcrossTheEdgeCase {
    const char* name;
    int releaseX, releaseY;  // the window is 300 x 200
    // Whether the release lands back on the button.
    bool click;
};

class HostMouseAcrossTheEdge : public ::testing::TestWithParam<AcrossTheEdgeCase> {};

// The pointer leaves the window with the button held: the press and the capture stay, and the
// release, wherever it happens, decides.
TEST_P(HostMouseAcrossTheEdge, ThePressLastsUntilTheRelease) {
    const AcrossTheEdgeCase c = GetParam();
    InputHost t;
    TestElement button;
    const Handle b = MakeElement(button, t.window.hwnd, {20, 20, 80, 30});
    // The move first makes the button the hover, so a later EM_MOUSELEAVE to it can be seen.
    t.Mouse(WM_MOUSEMOVE, 30, 30);
    t.Mouse(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    button.ClearLog();
    InputHost::Calls().clear();

    // 350 is past the window's width of 300; with the WM_MOUSELEAVE this would end a hover, but
    // the press keeps the capture and the hover and calls nothing.
    t.Mouse(WM_MOUSEMOVE, 350, 30, MK_LBUTTON);
    t.Send(WM_MOUSELEAVE);
    EXPECT_EQ(t.host.HP_CAPTURE, 1);
    EXPECT_EQ(t.host.HP_PRESSED, b);
    EXPECT_EQ(GetCapture(), t.window.hwnd);
    EXPECT_EQ(button.Count(EM_MOUSELEAVE), 0);
    EXPECT_TRUE(InputHost::Calls().empty());

    // The release decides: at 40,35 it is back inside the button, a click with the hover kept;
    // elsewhere the button gets EM_MOUSELEAVE and the hover is cleared.
    t.Mouse(WM_LBUTTONUP, c.releaseX, c.releaseY);

    EXPECT_EQ(button.Count(EM_CLICK), c.click ? 1 : 0);
    EXPECT_EQ(InputHost::CallsOf(Event::kClick).size(), c.click ? 1u : 0u);
    EXPECT_EQ(button.Count(EM_MOUSELEAVE), c.click ? 0 : 1);
    EXPECT_EQ(t.host.HP_HOVER, c.click ? b : 0u);
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
    EXPECT_EQ(t.host.HP_PRESSED, 0u);
    EXPECT_NE(GetCapture(), t.window.hwnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostMouseAcrossTheEdge,
                         ::testing::Values(AcrossTheEdgeCase{"BackOverTheElement", 40, 35, true},
                                           AcrossTheEdgeCase{"OutsideTheWindow", 350, 30, false},
                                           AcrossTheEdgeCase{"LeftOfTheWindow", -20, 30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostMouse, AThumbDraggedPastTheWindowsEdgeKeepsFollowing) {
    InputHost t;
    ScrollBar bar;
    // 0..100 on 200 pixels: the thumb is 115 long at 10..124, with 65 pixels of room.
    ASSERT_NE(bar.Create(t.window.hwnd, 20, 100, 200, 10, {}), 0u);
    t.Mouse(WM_MOUSEMOVE, 70, 105);
    // The bar starts at x 20, so the press at 70 is 50 into the bar and 40 into a thumb that
    // starts at 10, the grip the drag keeps.
    t.Mouse(WM_LBUTTONDOWN, 70, 105, MK_LBUTTON);
    ASSERT_EQ(t.host.HP_PRESSED, bar.GetHandle());

    // 102 less the bar's left 20 gives 82; 82 - 40 - 10 = 32, and 32 * 100 / 65 is 49.2, truncated
    // to 49.
    t.Mouse(WM_MOUSEMOVE, 102, 105, MK_LBUTTON);  // (82 - 40 grip - 10) * 100 / 65
    EXPECT_EQ(bar.Position(), 49);
    // The mouse leaving the window does not end the drag.
    t.Send(WM_MOUSELEAVE);
    t.Mouse(WM_MOUSEMOVE, 320, 105, MK_LBUTTON);  // past the right edge: the end of the range
    // Here the formula gives (300 - 50) * 100 / 65, about 384, and the position is held at 100.
    EXPECT_EQ(bar.Position(), 100);
    t.Mouse(WM_MOUSEMOVE, -40, 105, MK_LBUTTON);  // past the left edge: its start
    // At -40 the formula goes below zero, -110 * 100 / 65, and the position is held at 0.
    EXPECT_EQ(bar.Position(), 0);
    t.Mouse(WM_LBUTTONUP, -40, 105);
    EXPECT_NE(GetCapture(), t.window.hwnd);
    bar.Destroy();
}

// Which callback of a press runs a modal loop of its own (a message box would).
enum class ModalIn { kMouseDown, kGotFocus, kDoubleClick };

// Plain globals because the callbacks are plain functions with no context: the window to post to,
// how many loops may still run, and where the posted release lands.
HWND g_modalWindow = nullptr;
int g_modalLoops = 0;
LPARAM g_releaseAt = 0;

// A modal loop, for the first press only, in which the button comes up (at g_releaseAt).
void RunLoopThatReleases(HWND, Handle, WPARAM, LPARAM, int) {
    // Decremented after the test, so with a count of 1 only the first call loops; callbacks run by
    // later presses return at once.
    if (g_modalLoops-- <= 0) return;
    // Posted then pumped, so the release is handled inside the callback while the host is still
    // handling the press.
    PostMessageW(g_modalWindow, WM_LBUTTONUP, 0, g_releaseAt);
    PumpMessages();
}

struct ModalCase {
    const char* name;
    ModalIn in;
    bool releasedOverThePressed;  // else over the other element
};
// Lets gtest print a case by its name.
void PrintTo(const ModalCase& c, std::ostream* os) { *os << c.name; }

class HostMouseModalCallback : public ::testing::TestWithParam<ModalCase> {};

TEST_P(HostMouseModalCallback, AReleaseInsideItEndsThePressAndLeavesNoCapture) {
    const ModalCase& c = GetParam();
    InputHost t;
    TestElement pressed, other;
    const Handle p = MakeElement(pressed, t.window.hwnd, {20, 20, 50, 30});
    const Handle o = MakeElement(other, t.window.hwnd, {150, 20, 50, 30});
    g_modalWindow = t.window.hwnd;
    g_modalLoops = 1;
    // 30,30 is inside the pressed element, 160,30 inside the other one.
    g_releaseAt = c.releasedOverThePressed ? MAKELPARAM(30, 30) : MAKELPARAM(160, 30);
    WPARAM press = MK_LBUTTON;
    switch (c.in) {
    case ModalIn::kMouseDown:
        t.host.SetMouseDownCallback(&RunLoopThatReleases);
        break;
    case ModalIn::kGotFocus:
        t.host.SetGotFocusCallback(&RunLoopThatReleases);
        break;
    case ModalIn::kDoubleClick:
        // A click first, so the marked press that follows is a double click; the callback is set
        // only afterwards.
        t.Click(30, 30);
        t.host.SetDoubleClickCallback(&RunLoopThatReleases);
        // DBLCLK_MARKER in wParam is how a double click reaches the press handling.
        press = DBLCLK_MARKER;
        break;
    }
    // Clearing after the setup click keeps its messages and calls out of the counts.
    pressed.ClearLog();
    other.ClearLog();
    InputHost::Calls().clear();

    t.Mouse(WM_LBUTTONDOWN, 30, 30, press);

    // The release inside the loop was the press's own: a click over the pressed element, and
    // the mouse is free again.
    EXPECT_EQ(pressed.Count(EM_CLICK), c.releasedOverThePressed ? 1 : 0);
    // The release in the loop reached the pressed element with its handle as wParam, the mark of a
    // captured message.
    EXPECT_EQ(Find(pressed, WM_LBUTTONUP)->wParam, p);
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
    EXPECT_NE(GetCapture(), t.window.hwnd);
    // The hover is where the release left it, which the press does not take back.
    EXPECT_EQ(t.host.HP_HOVER, c.releasedOverThePressed ? p : o);
    EXPECT_EQ(pressed.Count(EM_MOUSELEAVE), c.releasedOverThePressed ? 0 : 1);

    // The next press is one of its own and moves no window; the pressed element is left once.
    t.Click(160, 30);
    // The loop counter is spent, so this press runs no loop; no drag means it was not taken as a
    // press on the background.
    EXPECT_EQ(InputHost::SystemMouse().drags, 0);
    EXPECT_EQ(other.Count(EM_CLICK), 1);
    EXPECT_EQ(pressed.Count(EM_MOUSELEAVE), 1);
    const auto clicks = InputHost::CallsOf(Event::kClick);
    // Two clicks when the first release was over the pressed element, one otherwise.
    ASSERT_EQ(clicks.size(), c.releasedOverThePressed ? 2u : 1u);
    EXPECT_EQ(clicks.back().element, o);
    EXPECT_NE(GetCapture(), t.window.hwnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostMouseModalCallback,
                         ::testing::Values(ModalCase{"MouseDown", ModalIn::kMouseDown, true},
                                           ModalCase{"GotFocus", ModalIn::kGotFocus, true},
                                           ModalCase{"DoubleClick", ModalIn::kDoubleClick, true},
                                           ModalCase{"MouseDownReleasedOverAnother", ModalIn::kMouseDown, false}),
                         [](const ::testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

// A real control whose mouse-down callback runs a loop in which the button comes up again.
enum class PressedControl { kButton, kScrollBarArrow };

// Pumps whatever waits in the queue, here the release posted before the press.
void PumpInCallback(HWND, Handle, WPARAM, LPARAM, int) { PumpMessages(); }

class HostMouseReleasedInTheCallback : public ::testing::TestWithParam<PressedControl> {};

TEST_P(HostMouseReleasedInTheCallback, LeavesTheControlUnpressed) {
    InputHost t;
    Button button;
    ScrollBar bar;
    Element* control = nullptr;
    // The press lands on the button, or on the bar's right arrow.
    POINT at{};
    if (GetParam() == PressedControl::kButton) {
        ASSERT_NE(button.Create(t.window.hwnd, 20, 20, 80, 30, "OK"), 0u);
        control = &button;
        // Inside the button's 20..100 by 20..50.
        at = {40, 35};
    } else {
        ASSERT_NE(bar.Create(t.window.hwnd, 20, 100, 200, 10, {.position = 50}), 0u);
        control = &bar;
        // The bar spans 20..220 by 100..110, so 215,105 is 5 pixels from its right end.
        at = {215, 105};
    }
    // The release waits in the queue for the loop the callback runs.
    PostMessageW(t.window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    // The callback pumps during the press, so the release posted above is handled before the press
    // returns.
    t.host.SetMouseDownCallback(&PumpInCallback);

    t.Mouse(WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);

    EXPECT_EQ(InputHost::CallsOf(Event::kClick).size(), 1u) << "the release inside the loop was a click";
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
    EXPECT_NE(GetCapture(), t.window.hwnd);
    if (GetParam() == PressedControl::kButton) {
        // The button must not be left looking pressed after its release came inside the callback.
        EXPECT_NE(button.state, kButtonPressed);
        return;
    }
    EXPECT_EQ(bar.pressedPart, kScrollPartNone);
    // KillTimer returns FALSE when no timer with the element's id is set on the window, so no
    // repeat was left running.
    EXPECT_FALSE(KillTimer(t.window.hwnd, control->Self())) << "no repeat runs";
    // Ticks that were already on their way move nothing either.
    for (int tick = 0; tick < 5; ++tick) t.Send(WM_TIMER, control->Self());
    EXPECT_EQ(bar.Position(), 50);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostMouseReleasedInTheCallback,
                         ::testing::Values(PressedControl::kButton, PressedControl::kScrollBarArrow),
                         [](const auto& info) {
                             return std::string(info.param == PressedControl::kButton ? "Button" : "ScrollBarArrow");
                         });

// A loop run by the mouse-up callback, in which the next press arrives.
void RunLoopThatPresses(HWND, Handle, WPARAM, LPARAM, int) {
    if (g_modalLoops-- <= 0) return;
    // The press lands on the second element, 150..200 by 20..50, while the first's release is
    // still being handled.
    PostMessageW(g_modalWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(160, 30));
    PumpMessages();
}

TEST(HostMouse, APressTakenInTheMouseUpCallbacksLoopKeepsItsCapture) {
    InputHost t;
    TestElement first, second;
    MakeElement(first, t.window.hwnd, {20, 20, 50, 30});
    const Handle s = MakeElement(second, t.window.hwnd, {150, 20, 50, 30});
    g_modalWindow = t.window.hwnd;
    g_modalLoops = 1;
    t.host.SetMouseUpCallback(&RunLoopThatPresses);

    t.Click(30, 30);

    EXPECT_EQ(first.Count(EM_CLICK), 1);
    EXPECT_EQ(t.host.HP_CAPTURE, 1);
    // The press taken inside the loop keeps its capture after the outer release returns.
    EXPECT_EQ(t.host.HP_PRESSED, s);
    EXPECT_EQ(GetCapture(), t.window.hwnd);
    // Cleared so the release below ends the second press with no callback loop.
    t.host.SetMouseUpCallback(nullptr);
    t.Mouse(WM_LBUTTONUP, 160, 30);
    EXPECT_EQ(second.Count(EM_CLICK), 1);
    EXPECT_NE(GetCapture(), t.window.hwnd);
}

// A loop run by the mouse-up callback, in which another element is clicked.
void RunLoopThatClicks(HWND, Handle, WPARAM, LPARAM, int) {
    if (g_modalLoops-- <= 0) return;
    PostMessageW(g_modalWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(160, 30));
    // A whole press and release over the second element, pumped inside the first release's
    // mouse-up callback.
    PostMessageW(g_modalWindow, WM_LBUTTONUP, 0, MAKELPARAM(160, 30));
    PumpMessages();
}

TEST(HostMouse, AClickTakenInTheMouseUpCallbacksLoopComesAfterTheClickOfItsRelease) {
    InputHost t;
    TestElement first, second;
    const Handle f = MakeElement(first, t.window.hwnd, {20, 20, 50, 30});
    const Handle s = MakeElement(second, t.window.hwnd, {150, 20, 50, 30});
    g_modalWindow = t.window.hwnd;
    g_modalLoops = 1;
    t.host.SetMouseUpCallback(&RunLoopThatClicks);

    t.Click(30, 30);

    const auto clicks = InputHost::CallsOf(Event::kClick);
    ASSERT_EQ(clicks.size(), 2u);
    // The first element's click is recorded before the second's, though the second happened inside
    // the first release's handling.
    EXPECT_EQ(clicks[0].element, f);
    EXPECT_EQ(clicks[1].element, s);
    EXPECT_EQ(first.Count(EM_CLICK), 1);
    EXPECT_EQ(second.Count(EM_CLICK), 1);
    // The mouse was last over the second element, and the first was left for it once.
    EXPECT_EQ(t.host.HP_HOVER, s);
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
    // A move within the second element shows the first gets no further EM_MOUSELEAVE.
    t.Mouse(WM_MOUSEMOVE, 165, 35);
    EXPECT_EQ(first.Count(EM_MOUSELEAVE), 1);
}

TEST(HostMouse, LeavingTheWindowTakesNoCaptureFromAnotherWindow) {
    InputHost t;
    TestWindow menu(100, 100);
    // Another window holds the capture when the host hears the mouse left; the host must leave it
    // there.
    SetCapture(menu.hwnd);
    t.Send(WM_MOUSELEAVE);
    EXPECT_EQ(GetCapture(), menu.hwnd);
    ReleaseCapture();
}

TEST(HostMouse, LettingGoOfTheWindowTakesNoCaptureFromAnotherWindow) {
    InputHost t;
    TestWindow menu(100, 100);
    t.host.HP_TRACKING = 1;  // the host still waits for the mouse to leave
    SetCapture(menu.hwnd);
    t.host.OnDestroy(t.window.hwnd);
    // OnDestroy clears the tracking flag but leaves the capture with the other window.
    EXPECT_EQ(t.host.HP_TRACKING, 0);
    EXPECT_EQ(GetCapture(), menu.hwnd);
    ReleaseCapture();
}

TEST(HostMouse, APressTakesTheKeyboardFocusForTheWindowOnce) {
    InputHost t;
    TestWindow other(100, 100);
    ::SetFocus(other.hwnd);
    ASSERT_EQ(GetFocus(), other.hwnd);
    // 100,100 has no element, so this press is on the background, yet it still moves the keyboard
    // focus to the host's window.
    t.Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
    EXPECT_EQ(GetFocus(), t.window.hwnd);
    // The system tells the window that loses the focus, once.
    EXPECT_EQ(other.log.Count(WM_KILLFOCUS), 1);
}

TEST(HostMouse, APressedElementThatGoesLeavesNoCaptureBehind) {
    InputHost t;
    TestElement pressed;
    MakeElement(pressed, t.window.hwnd, {20, 20, 50, 30});
    t.Mouse(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    ASSERT_EQ(GetCapture(), t.window.hwnd);
    // The pressed element is destroyed while holding the capture; the release then finds nothing
    // to click but still frees the mouse.
    pressed.Destroy();
    t.Mouse(WM_LBUTTONUP, 30, 30);
    EXPECT_NE(GetCapture(), t.window.hwnd);
    EXPECT_TRUE(InputHost::CallsOf(Event::kClick).empty());
}

TEST(HostMouse, ADoubleClickArrivesAsAMarkedPress) {
    InputHost t;
    TestElement button;
    const Handle b = MakeElement(button, t.window.hwnd, {20, 20, 80, 30});
    // Static so the capture-free lambda below can reach it; reset here since a static keeps its
    // value across runs.
    static int handlerRuns;
    handlerRuns = 0;
    button.SetMessageHandler(WM_LBUTTONDBLCLK, [](Handle, Handle, UINT, WPARAM, LPARAM) { ++handlerRuns; });
    // A click first, so the press that follows is the second of a pair.
    t.Click(30, 30);
    button.ClearLog();

    // The host answers the double click itself with 0 and keeps it from the window procedure; the
    // element sees a WM_LBUTTONDOWN marked with DBLCLK_MARKER, and the handler set for
    // WM_LBUTTONDBLCLK still runs once.
    EXPECT_EQ(t.Mouse(WM_LBUTTONDBLCLK, 30, 30, MK_LBUTTON), 0);
    EXPECT_EQ(t.window.log.Count(WM_LBUTTONDBLCLK), 0);
    ASSERT_NE(Find(button, WM_LBUTTONDOWN), nullptr);
    EXPECT_EQ(Find(button, WM_LBUTTONDOWN)->wParam, DBLCLK_MARKER);
    EXPECT_EQ(handlerRuns, 1);
    const auto doubles = InputHost::CallsOf(Event::kDoubleClick);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].element, b);
    EXPECT_EQ(doubles[0].wParam, DBLCLK_MARKER);
    // The marked press leaves the element pressed like any other.
    EXPECT_EQ(t.host.HP_PRESSED, b);
}

TEST(HostMouse, BackgroundPressesDragOrToggleTheWindow) {
    struct Case {
        WPARAM wParam;
        int y;
        // captionFlags goes to HP_CAPTIONFLAGS and drag to HP_DRAGBYBACKGROUND; drags and toggles
        // are the counts expected.
        int captionFlags;
        int drag;
        int drags, toggles;
    };
    const Case cases[] = {
        {MK_LBUTTON, 100, 0, 1, 1, 0},                  // a single press drags
        {MK_LBUTTON, 100, 0, 0, 0, 0},                  // unless dragging is off
        {DBLCLK_MARKER, 29, kCaptionMaximise, 1, 1, 1}, // a double click in the top band toggles
        {DBLCLK_MARKER, 30, kCaptionMaximise, 1, 0, 0}, // below it nothing happens
        {DBLCLK_MARKER, 10, 0, 1, 0, 0},                // nor without the maximise bit
    };
    // Each case builds its own host and its counts are compared on their own; from the cases the
    // top band reaches y 29 but not 30.
    for (const Case& c : cases) {
        InputHost t;
        t.host.HP_CAPTIONFLAGS = c.captionFlags;
        t.host.HP_DRAGBYBACKGROUND = c.drag;
        t.Mouse(WM_LBUTTONDOWN, 100, c.y, c.wParam);
        EXPECT_EQ(InputHost::SystemMouse().drags, c.drags) << c.y;
        EXPECT_EQ(InputHost::SystemMouse().maximiseToggles, c.toggles) << c.y;
    }
}

TEST(HostMouse, AnElementThatTakesNoCaptureDragsTheWindow) {
    InputHost t;
    TestElement banner, scroller;
    MakeElement(banner, t.window.hwnd, {0, 0, 300, 50}, kKindImageBox, 0);
    MakeElement(scroller, t.window.hwnd, {0, 100, 300, 50}, kKindScrollBar, 0);
    scroller.answers[EM_QUERYCAPTURE] = 1;  // takes the capture though not interactive

    // A press on the banner drags the window and takes no capture, though the banner still gets
    // the press.
    t.Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    EXPECT_EQ(InputHost::SystemMouse().drags, 1);
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
    EXPECT_EQ(banner.Count(WM_LBUTTONDOWN), 1);
    // Released first so the next press starts with no button held.
    t.Mouse(WM_LBUTTONUP, 10, 10);

    // The scroller answers the capture query with 1, so it becomes the pressed element and the
    // window is not dragged again.
    t.Mouse(WM_LBUTTONDOWN, 10, 110, MK_LBUTTON);
    EXPECT_EQ(InputHost::SystemMouse().drags, 1);
    EXPECT_EQ(t.host.HP_PRESSED, scroller.GetHandle());
    EXPECT_EQ(t.host.HP_FOCUS, 0u);  // not interactive: no focus
    EXPECT_TRUE(InputHost::CallsOf(Event::kGotFocus).empty());
}

TEST(HostMouse, APressMovesTheFocusAndCallsLostThenGot) {
    InputHost t;
    TestElement edit, button;
    const Handle e = MakeElement(edit, t.window.hwnd, {20, 20, 100, 30}, kKindEditBox);
    const Handle b = MakeElement(button, t.window.hwnd, {20, 80, 100, 30});
    t.host.HP_KEYFOCUS = b;  // a focus cue from an earlier Tab goes with a press

    t.Click(30, 30);
    // The press focused the edit box and cleared the keyboard cue.
    EXPECT_EQ(t.host.HP_FOCUS, e);
    EXPECT_EQ(t.host.HP_KEYFOCUS, 0u);
    t.Click(30, 90);
    EXPECT_EQ(t.host.HP_FOCUS, b);

    std::vector<EventCall> focusCalls;
    for (const EventCall& call : InputHost::Calls())
        if (call.event == Event::kLostFocus || call.event == Event::kGotFocus) focusCalls.push_back(call);
    // Two presses give a lost then a got each: the first lost names 0 with kind 0, since nothing
    // had the focus.
    ASSERT_EQ(focusCalls.size(), 4u);
    EXPECT_EQ(focusCalls[0].event, Event::kLostFocus);
    EXPECT_EQ(focusCalls[0].element, 0u);
    EXPECT_EQ(focusCalls[0].kind, 0);
    EXPECT_EQ(focusCalls[1].event, Event::kGotFocus);
    EXPECT_EQ(focusCalls[1].element, e);
    EXPECT_EQ(focusCalls[1].kind, kKindEditBox);
    EXPECT_EQ(focusCalls[2].element, e);
    EXPECT_EQ(focusCalls[3].element, b);
    // Each element's message names the other in lParam: the one it lost the focus to, or the one
    // it took it from.
    EXPECT_EQ(Find(edit, EM_KILLFOCUS)->lParam, static_cast<LPARAM>(b));
    EXPECT_EQ(Find(button, EM_SETFOCUS)->lParam, static_cast<LPARAM>(e));
}

TEST(HostMouse, MovesEnterAndLeaveElementsAndTheWindow) {
    InputHost t;
    TestElement a, b;
    const Handle ha = MakeElement(a, t.window.hwnd, {20, 20, 50, 30});
    const Handle hb = MakeElement(b, t.window.hwnd, {150, 20, 50, 30}, kKindLabel);
    a.ClearLog();
    b.ClearLog();

    // The first move enters a from the background, so its EM_MOUSEENTER names 0.
    t.Mouse(WM_MOUSEMOVE, 30, 30);
    t.Mouse(WM_MOUSEMOVE, 31, 30);  // still over a: nothing new
    t.Mouse(WM_MOUSEMOVE, 160, 30);
    // 120,150 is on no element: the second is left, and an enter callback names the background
    // with element 0 and kind 0.
    t.Mouse(WM_MOUSEMOVE, 120, 150);
    t.Mouse(WM_MOUSEMOVE, 160, 30);
    // The window-level leave ends the hover on the second element and stops tracking, with no
    // enter for the background.
    t.Send(WM_MOUSELEAVE);

    // Each move over a is passed on to it, after the enter and before the leave.
    EXPECT_EQ(MessagesOf(a), (std::vector<UINT>{EM_MOUSEENTER, WM_MOUSEMOVE, WM_MOUSEMOVE, EM_MOUSELEAVE}));
    EXPECT_EQ(Find(a, EM_MOUSEENTER)->lParam, 0);
    EXPECT_EQ(Find(a, EM_MOUSELEAVE)->lParam, static_cast<LPARAM>(hb));
    EXPECT_EQ(Find(b, EM_MOUSEENTER)->lParam, static_cast<LPARAM>(ha));
    EXPECT_EQ(b.Count(EM_MOUSEENTER), 2);
    EXPECT_EQ(b.Count(EM_MOUSELEAVE), 2);
    struct Expected {
        Event event;
        Handle element;
        int kind;
    };
    // No leave callback is made for the background when the mouse moves from it to an element.
    const Expected expected[] = {{Event::kEnter, ha, kKindButton}, {Event::kLeave, ha, kKindButton},
                                 {Event::kEnter, hb, kKindLabel},  {Event::kLeave, hb, kKindLabel},
                                 {Event::kEnter, 0, 0},            {Event::kEnter, hb, kKindLabel},
                                 {Event::kLeave, hb, kKindLabel}};
    ASSERT_EQ(InputHost::Calls().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(InputHost::Calls()[i].event, expected[i].event) << i;
        EXPECT_EQ(InputHost::Calls()[i].element, expected[i].element) << i;
        EXPECT_EQ(InputHost::Calls()[i].kind, expected[i].kind) << i;
    }
    EXPECT_EQ(t.host.HP_HOVER, 0u);
    EXPECT_EQ(t.host.HP_TRACKING, 0);
}

TEST(HostMouse, RightButtonCallbacksNameTheElementOrTheBackground) {
    InputHost t;
    TestElement a;
    const Handle ha = MakeElement(a, t.window.hwnd, {20, 20, 50, 30});
    // The first pair is over a, the second over the background at 200,150.
    t.Mouse(WM_RBUTTONDOWN, 30, 30, MK_RBUTTON);
    t.Mouse(WM_RBUTTONUP, 30, 30);
    t.Mouse(WM_RBUTTONDOWN, 200, 150, MK_RBUTTON);
    t.Mouse(WM_RBUTTONUP, 200, 150);
    const auto downs = InputHost::CallsOf(Event::kRightDown);
    const auto ups = InputHost::CallsOf(Event::kRightUp);
    ASSERT_EQ(downs.size(), 2u);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(downs[0].element, ha);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(MK_RBUTTON));
    EXPECT_EQ(ups[0].kind, kKindButton);
    EXPECT_EQ(downs[1].element, 0u);
    EXPECT_EQ(ups[1].kind, 0);
    EXPECT_EQ(a.Count(WM_RBUTTONDOWN), 1);
    // Right presses take no capture.
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
}

TEST(HostMouse, SizingBandsGiveTheirEdges) {
    struct Case {
        int x, y, edge;
    };
    // From the cases: the left and top bands are 8 pixels deep (0..7), the right and bottom ones 9
    // (491..499, 391..399), and a corner reaches 10 pixels along its edges, as 9,7 and 10,7 show.
    const int w = 500, h = 400;
    const Case cases[] = {{5, 5, kEdgeTopLeft},        {9, 7, kEdgeTopLeft},       {10, 7, kEdgeTop},
                          {491, 0, kEdgeTopRight},     {250, 7, kEdgeTop},         {250, 8, kEdgeNone},
                          {250, 395, kEdgeBottom},     {250, 391, kEdgeBottom},    {9, 395, kEdgeBottomLeft},
                          {499, 399, kEdgeBottomRight}, {7, 200, kEdgeLeft},       {8, 200, kEdgeNone},
                          {491, 200, kEdgeRight},      {490, 200, kEdgeNone}};
    for (const Case& c : cases) EXPECT_EQ(ResizeBorderHitTest(MAKELPARAM(c.x, c.y), w, h), c.edge) << c.x << ", " << c.y;
    // Coordinates are signed: a point left of the window is on the left band.
    EXPECT_EQ(ResizeBorderHitTest(MAKELPARAM(-3, 200), w, h), kEdgeLeft);
}

TEST(HostMouse, APressOnAnEdgeSizesTheWindowInsteadOfHittingElements) {
    InputHost t(500, 400);
    t.host.HP_RESIZABLE = 1;
    TestElement wide;
    // The element covers the whole 500 by 400 window, bands included.
    MakeElement(wide, t.window.hwnd, {0, 0, 500, 400});
    t.Mouse(WM_MOUSEMOVE, 250, 200);
    ASSERT_EQ(t.host.HP_HOVER, wide.GetHandle());
    wide.ClearLog();

    t.Mouse(WM_MOUSEMOVE, 250, 395);  // onto the bottom band: the hover ends without a callback
    EXPECT_EQ(MessagesOf(wide), (std::vector<UINT>{EM_MOUSELEAVE}));
    EXPECT_EQ(t.host.HP_HOVER, 0u);
    // The cursor on the band is loaded from the system's own cursors.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(32645)));
    t.Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    t.Mouse(WM_LBUTTONDOWN, 250, 395, MK_LBUTTON);
    // Presses at 5,5 and 250,395 start sizing from the top-left corner and the bottom edge, and
    // reach no element.
    EXPECT_EQ(InputHost::SystemMouse().sizeEdges, (std::vector<int>{kEdgeTopLeft, kEdgeBottom}));
    EXPECT_TRUE(InputHost::CallsOf(Event::kLeave).empty());
    EXPECT_EQ(t.host.HP_CAPTURE, 0);

    // Inside the bands the element is hit; while it holds the capture there are no edges.
    wide.ClearLog();
    // 8,200 is just past the left band, which ends at 7, so the element is hit and takes the
    // capture.
    t.Mouse(WM_LBUTTONDOWN, 8, 200, MK_LBUTTON);
    EXPECT_EQ(t.host.HP_PRESSED, wide.GetHandle());
    t.Mouse(WM_MOUSEMOVE, 250, 395);
    // While captured, the move onto the band goes to the element with its handle as wParam, and no
    // new sizing starts.
    EXPECT_EQ(Find(wide, WM_MOUSEMOVE)->wParam, wide.GetHandle());
    EXPECT_EQ(InputHost::SystemMouse().sizeEdges.size(), 2u);
}

TEST(HostMouse, NothingHappensWhileTheHostIsBusy) {
    InputHost t;
    TestElement a;
    MakeElement(a, t.window.hwnd, {20, 20, 50, 30});
    a.ClearLog();
    // While HP_BUSY is set a whole click is ignored; it is cleared again before the checks so the
    // host is left as usual.
    t.host.HP_BUSY = 1;
    t.Click(30, 30);
    t.host.HP_BUSY = 0;
    EXPECT_TRUE(MessagesOf(a).empty());
    EXPECT_TRUE(InputHost::Calls().empty());
}

TEST(HostMouse, TheCursorIsTheHoverElementsOrTheDefault) {
    InputHost t;
    TestElement hand, plain;
    // The last argument gives the element a system cursor id, which WM_SETCURSOR shows while it is
    // hovered.
    MakeElement(hand, t.window.hwnd, {20, 20, 50, 30}, kKindButton, 1, 32649);
    MakeElement(plain, t.window.hwnd, {150, 20, 50, 30});
    const HCURSOR handCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));
    // HTCLIENT in the low word and the mouse message in the high word, as WM_SETCURSOR's lParam
    // carries them.
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);

    t.Mouse(WM_MOUSEMOVE, 30, 30);
    // Answering 1 means the host set the cursor itself.
    EXPECT_EQ(t.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(t.window.hwnd), overClient), 1);
    EXPECT_EQ(GetCursor(), handCursor);
    t.Mouse(WM_MOUSEMOVE, 160, 30);
    t.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(t.window.hwnd), overClient);
    EXPECT_EQ(GetCursor(), t.host.HP_DEFAULTCURSOR);
    // Neither WM_SETCURSOR reached the window procedure.
    EXPECT_EQ(t.window.log.Count(WM_SETCURSOR), 0);

    // Given an id, SetDefaultCursor loads it and returns the cursor, the same as handCursor.
    EXPECT_EQ(t.host.SetDefaultCursor(32649), handCursor);
    const HCURSOR own = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    // With true the value is taken as a cursor handle and returned as is.
    EXPECT_EQ(t.host.SetDefaultCursor(reinterpret_cast<std::uintptr_t>(own), true), own);

    // For a child window the message goes on.
    TestWindow other(50, 50);
    // The wParam names another window, so the host does not handle it and the window procedure
    // sees it once.
    t.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(other.hwnd), overClient);
    EXPECT_EQ(t.window.log.Count(WM_SETCURSOR), 1);
}

}  // namespace
