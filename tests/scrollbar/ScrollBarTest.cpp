/*
 * Drives a ScrollBar hosted in a test window by sending it the element messages and timer ticks
 * its host would forward. It then checks positions, repaints, scroll callbacks and drawn pixels.
 * CountingBar counts paints through its begin-paint hook, RecordScroll logs each callback into a
 * global list, and AlphaAt reads pixels back from the element's bitmap. Make creates the bar at
 * (20, 30), installs the recording callback and zeroes the paint count. Tests that recreate the
 * bar for each case destroy it at the end of that case, and TearDown destroys it once more and
 * drains the queue.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/Waits.h"
#include "tests/support/Worker.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/element/ElementPainting.h"

using namespace toolkit;
using testing_support::kHangMs;
using testing_support::TestElement;
using testing_support::TestHost;

namespace {

// One scroll callback as received: the parent handle the bar passed, and the position.
struct ScrollCall {
    Handle parent;
    int position;
};
// Shared by every test in the file. SetUp, and the loops that run one case per bar, clear it so
// each check sees only its own calls.
std::vector<ScrollCall> g_scrollCalls;

// Returning position + 1000 separates the callback's result, which FireScroll hands back, from the
// position itself: position 30 yields 1030.
int RecordScroll(Handle parent, int position) {
    g_scrollCalls.push_back({parent, position});
    return position + 1000;
}

// Keeps only the positions, in call order, so they can be compared with an expected sequence.
std::vector<int> ScrolledPositions() {
    std::vector<int> positions;
    for (const ScrollCall& call : g_scrollCalls) positions.push_back(call.position);
    return positions;
}

// A bar that counts the paints it begins, which is every time it draws.
class CountingBar : public ScrollBar {
public:
    int paints = 0;
    // Holds the thread of the latest paint, so a test can check that setters called from another
    // thread still paint on the window's thread.
    DWORD paintThread = 0;
    void OnBeginPaintHook(PaintContext&) override {
        ++paints;
        paintThread = GetCurrentThreadId();
    }
};

// Where the bar lies in its window.
constexpr int kBarX = 20;
constexpr int kBarY = 30;

// Alpha of a pixel of the element's own bitmap.
int AlphaAt(const Element& element, int x, int y) {
    // Flushes pending GDI+ drawing synchronously so the pixel read sees everything drawn. A failed
    // read returns -1; otherwise the alpha is the top byte of the ARGB value.
    gdip::GdipFlush(element.EP_GRAPHICS, Gdiplus::FlushIntentionSync);
    Gdiplus::ARGB argb = 0;
    if (gdip::GdipBitmapGetPixel(element.EP_BITMAP, x, y, &argb) != Gdiplus::Ok) return -1;
    return static_cast<int>(argb >> 24);
}

class ScrollBarTest : public ::testing::Test {
protected:
    // 300 by 260 leaves room for both the 200-by-10 horizontal bar and the 30-by-200 vertical bar
    // placed at (20, 30).
    TestHost host{300, 260};
    CountingBar bar;

    void SetUp() override { g_scrollCalls.clear(); }
    void TearDown() override {
        bar.Destroy();
        // Handles whatever messages this test left queued before the next test builds its host.
        testing_support::DrainQueue();
    }

    Handle Make(const ScrollBarOptions& options = {}, int width = 200, int height = 10) {
        const Handle handle = bar.Create(host.window, kBarX, kBarY, width, height, options);
        bar.SetScrollCallback(&RecordScroll);
        // Creation itself paints. Zeroing here makes every paint count in a test start after
        // creation.
        bar.paints = 0;
        return handle;
    }

    // Mouse messages as the host delivers them, at points given in the bar's own coordinates.
    static LPARAM At(int x, int y) { return MAKELPARAM(kBarX + x, kBarY + y); }
    void Press(int x, int y) { bar.SendElementMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
    // The release carries the bar's handle in wParam, the way a captured move does.
    void Release(int x, int y) { bar.SendElementMessage(WM_LBUTTONUP, bar.GetHandle(), At(x, y)); }
    // While the bar holds the capture the host marks each move with the bar's handle.
    void DragTo(int x, int y) { bar.SendElementMessage(WM_MOUSEMOVE, bar.GetHandle(), At(x, y)); }
    // wParam 0 is a move while nothing holds the capture, so it can change the hot part but never
    // drags.
    void Hover(int x, int y) { bar.SendElementMessage(WM_MOUSEMOVE, 0, At(x, y)); }
    // One tick of the element timer, forwarded by the host as its timers are.
    void Tick() { SendMessageW(host.window, WM_TIMER, bar.GetHandle(), 0); }
    // Whether the auto-repeat timer runs; a running one is started again as it was.
    bool RepeatTimerRunning() {
        // The repeat timer is keyed by the bar's handle on the host window, and KillTimer fails
        // when no such timer runs.
        if (!KillTimer(host.window, bar.GetHandle())) return false;
        // The timer is restarted at 100 ms, so the real-timer test below waits on this interval.
        SetTimer(host.window, bar.GetHandle(), 100, nullptr);
        return true;
    }
};

TEST_F(ScrollBarTest, CreateTakesTheDefaultsAndLimitsTheStartPosition) {
    // Create returns the bar's own handle.
    ASSERT_EQ(Make(), bar.Self());
    EXPECT_EQ(bar.EP_KIND, kKindScrollBar);
    EXPECT_EQ(bar.EP_VISIBLE, 1);
    EXPECT_EQ(bar.EP_INTERACTIVE, 1);
    EXPECT_EQ(bar.EP_TRANSITION_INTERVAL, 60);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.Minimum(), 0);
    EXPECT_EQ(bar.Maximum(), 100);
    EXPECT_EQ(bar.StepValue(), 10);
    EXPECT_EQ(bar.ArrowStep(), 1);
    EXPECT_EQ(bar.FlagsValue(), 1);
    EXPECT_EQ(bar.ExtraValue(), 1);
    EXPECT_EQ(bar.values.orientation, 1);
    // 115 is 180 * 180 / 280 for the default range 0..100 on 200 pixels.
    EXPECT_EQ(bar.values.thumbLength, 115);
    // The bar takes the capture on a press, although the host asks every element.
    EXPECT_EQ(bar.SendElementMessage(EM_QUERYCAPTURE), 1);
    // The bar is destroyed before the cases, which each build and destroy a separate bar.
    bar.Destroy();

    struct Case {
        const char* what;
        ScrollBarOptions options;
        int position;
    };
    const Case cases[] = {
        {"no position: the minimum", {.minimum = -20}, -20},
        {"inside the range", {.position = 40}, 40},
        {"above the maximum", {.position = 150}, 100},
        {"below the minimum", {.position = -5}, 0},
        {"below a raised minimum", {.position = 40, .minimum = 50}, 50},
    };
    // Each case starts from the default 0..100 unless it sets a minimum. A position outside the
    // range is clamped into it, and with no position the bar starts at the minimum, which is -20
    // here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingBar fresh;
        fresh.Create(host.window, 0, 0, 200, 10, c.options);
        EXPECT_EQ(fresh.Position(), c.position);
        fresh.Destroy();
    }
}

TEST_F(ScrollBarTest, PropertiesRepaintOnlyWhenAValueChanges) {
    Make();
    enum Property { kPosition, kMinimum, kMaximum, kStep, kArrow, kFlags, kExtra };
    struct Step {
        Property property;
        int value;
        int result;
        int position;
        bool repaints;
    };
    const Step steps[] = {
        {kPosition, 150, 100, 100, true}, {kPosition, 100, 100, 100, false}, {kPosition, 40, 40, 40, true},
        {kPosition, 40, 40, 40, false},   {kMinimum, 50, 50, 50, true},      {kPosition, 10, 50, 50, false},
        {kMaximum, 30, 30, 50, true},     {kMinimum, 0, 0, 50, true},        {kMaximum, 20, 20, 20, true},
        {kStep, 25, 25, 20, false},       {kArrow, 7, 7, 20, false},         {kFlags, 2, 2, 20, false},
        {kExtra, 0, 0, 20, false},
    };
    // Each setter returns the value the bar kept, which for a position is the clamped one: 150
    // gives 100. In these steps only changes of position, minimum or maximum repaint; the step,
    // arrow step, flags and extra value never do.
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        bar.paints = 0;
        int result = 0;
        switch (step.property) {
            case kPosition: result = bar.Position(step.value); break;
            case kMinimum: result = bar.Minimum(step.value); break;
            case kMaximum: result = bar.Maximum(step.value); break;
            case kStep: result = bar.StepValue(step.value); break;
            case kArrow: result = bar.ArrowStep(step.value); break;
            case kFlags: result = bar.FlagsValue(step.value); break;
            case kExtra: result = bar.ExtraValue(step.value); break;
        }
        EXPECT_EQ(result, step.result);
        EXPECT_EQ(bar.Position(), step.position);
        EXPECT_EQ(bar.paints, step.repaints ? 1 : 0);
    }
    // Setters never call back: only the mouse reports changes.
    EXPECT_TRUE(g_scrollCalls.empty());

    // Without a thumb there is nothing to report.
    bar.Maximum(0);
    // Maximum 0 leaves no thumb and brings the position from 20 down to 0. FireScroll then returns
    // 0 without calling back.
    EXPECT_EQ(bar.values.thumbLength, 0);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.FireScroll(), 0);
    EXPECT_TRUE(g_scrollCalls.empty());
}

TEST_F(ScrollBarTest, SettersFromAnotherThreadPaintOnTheWindowsThread) {
    Make();
    int maximum = 0, position = 0;
    // The setters are carried to this thread, which answers them for as long as the worker takes.
    testing_support::RunOnWorker([&] {
        maximum = bar.Maximum(60);
        position = bar.Position(45);
    });
    EXPECT_EQ(maximum, 60);
    EXPECT_EQ(position, 45);
    // One paint per setter that changed something: the maximum from 100 to 60, then the position
    // from 0 to 45.
    EXPECT_EQ(bar.paints, 2);
    EXPECT_EQ(bar.paintThread, GetCurrentThreadId());
}

TEST_F(ScrollBarTest, CreateFromAnotherThreadStoresItsSettingsOnTheWindowsThread) {
    Handle made = 0;
    // Called on the worker, Create still returns the bar's handle, and the maximum of 60 is in
    // place once the call returns.
    testing_support::RunOnWorker([&] { made = bar.Create(host.window, kBarX, kBarY, 200, 10, {.maximum = 60}); });
    EXPECT_EQ(made, bar.Self());
    EXPECT_EQ(bar.Maximum(), 60);

    // A window without a host cannot take the call: the worker leaves the bar as it was.
    testing_support::TestWindow plain(100, 100);
    CountingBar untouched;
    // made is set to 1 first, so reading 0 afterwards shows Create really returned 0.
    made = 1;
    testing_support::RunOnWorker([&] { made = untouched.Create(plain.hwnd, 0, 0, 50, 10, {.maximum = 7}); });
    EXPECT_EQ(made, 0);
    // The bar keeps its maximum of 100, not the 7 it was given.
    EXPECT_EQ(untouched.values.maximum, 100);
}

TEST_F(ScrollBarTest, FireScrollGivesTheParentElementAndTheCallbacksResult) {
    Make({.position = 30});
    EXPECT_EQ(bar.FireScroll(), 1030);
    TestElement parent;
    parent.Make(host.window, {0, 0, 300, 100});
    CountingBar child;
    child.Create(parent, 10, 10, 200, 10, {.position = 7});
    child.SetScrollCallback(&RecordScroll);
    EXPECT_EQ(child.FireScroll(), 1007);
    ASSERT_EQ(g_scrollCalls.size(), 2u);
    // The bar made directly on the window reports parent 0, and the child made on the TestElement
    // reports that element's handle.
    EXPECT_EQ(g_scrollCalls[0].parent, 0u);
    EXPECT_EQ(g_scrollCalls[1].parent, parent.GetHandle());
    child.Destroy();
    parent.Destroy();
}

TEST_F(ScrollBarTest, HeldArrowRepeatsUntilTheLimitAndThenStopsItsTimer) {
    constexpr int kFirst = 4;     // inside the first arrow (0..8)
    constexpr int kSecond = 195;  // inside the second arrow (191..199)
    struct Case {
        const char* what;
        int pressX;
        int start;
        int step;
        std::vector<int> ticks;  // the position after each tick
    };
    const Case cases[] = {
        {"second arrow reaches the maximum at the first tick", kSecond, 90, 15, {100}},
        {"first arrow walks down to the minimum", kFirst, 5, 2, {3, 1, 0}},
        {"second arrow lands exactly on the maximum", kSecond, 96, 2, {98, 100}},
        {"a step as large as an int does not wrap", kSecond, 50, INT_MAX, {100}},
        {"first arrow at the minimum already", kFirst, 0, 1, {0}},
    };
    // Each tick moves the position by the arrow step toward the pressed arrow, clamped to 0..100,
    // and reports it once. From 5 with a step of 2 the ticks give 3, 1, 0, and once a limit is
    // reached the timer is gone. A bar already at the minimum still reports 0 on its single tick,
    // and a step of INT_MAX from 50 lands on 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_scrollCalls.clear();
        // A fresh bar for each case, since the previous case ended with Destroy.
        Make({.position = c.start, .arrowStep = c.step});
        Press(c.pressX, 5);
        EXPECT_EQ(bar.Position(), c.start) << "the first step waits for the first tick";
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            // RepeatTimerRunning restarts any timer it finds, so checking it does not end the
            // repeat.
            EXPECT_TRUE(RepeatTimerRunning()) << "before tick " << i;
            Tick();
            EXPECT_EQ(bar.Position(), c.ticks[i]) << "after tick " << i;
        }
        EXPECT_FALSE(RepeatTimerRunning());
        EXPECT_EQ(ScrolledPositions(), c.ticks) << "one callback per tick";
        // The release comes after the timer has already stopped, so the next case starts with
        // nothing pressed.
        Release(c.pressX, 5);
        bar.Destroy();
    }
}

TEST_F(ScrollBarTest, HeldArrowMovesOnTheRealTimer) {
    Make({.position = 50});
    Press(195, 5);
    // The timer's messages reach the bar through the host's forwarding of element timers: each
    // message is waited for, however late a loaded machine delivers it. Each tick steps the arrow
    // (HeldArrowRepeatsUntilTheLimit...), so three ticks that move nothing mean the bar ignores them.
    ASSERT_TRUE(RepeatTimerRunning());
    MSG msg;
    int ticks = 0;
    // The loop ends as soon as the position moves, or after three of the bar's ticks have come
    // without moving it.
    while (bar.Position() == 50 && ticks < 3) {
        // MWMO_INPUTAVAILABLE also returns for messages that are already queued but not yet seen,
        // so a tick that arrived before the wait is not missed. kHangMs bounds the wait.
        ASSERT_NE(MsgWaitForMultipleObjectsEx(0, nullptr, kHangMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE),
                  static_cast<DWORD>(WAIT_TIMEOUT))
            << "no tick of the repeat timer came";
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Only WM_TIMER messages for the host window with the bar's handle as their id are
            // counted. Every message is dispatched, so the host forwards each tick to the bar.
            if (msg.message == WM_TIMER && msg.hwnd == host.window && msg.wParam == bar.GetHandle()) ++ticks;
            DispatchMessageW(&msg);
        }
    }
    Release(195, 5);
    EXPECT_GT(bar.Position(), 50) << ticks << " ticks of the repeat timer moved nothing";
    ASSERT_FALSE(g_scrollCalls.empty());
    // The last callback carries the final position.
    EXPECT_EQ(g_scrollCalls.back().position, bar.Position());
}

TEST_F(ScrollBarTest, PressReleasedBeforeTheFirstTickMovesNothing) {
    for (const int x : {4, 195, 60, 160}) {  // both arrows, the thumb, the track
        SCOPED_TRACE(x);
        g_scrollCalls.clear();
        // dragReports 1 would report any thumb movement, so an empty list also shows that pressing
        // the thumb moved nothing.
        Make({.position = 50, .dragReports = 1});
        Press(x, 5);
        EXPECT_TRUE(RepeatTimerRunning()) << "the timer starts whatever part was pressed";
        Release(x, 5);
        // The release must have stopped the timer, so a tick after it must not move the position.
        Tick();
        EXPECT_EQ(bar.Position(), 50);
        EXPECT_TRUE(g_scrollCalls.empty());
        EXPECT_FALSE(RepeatTimerRunning());
        bar.Destroy();
    }
}

TEST_F(ScrollBarTest, ThumbDragReportsAccordingToTheFlags) {
    // 0..100 on 200 pixels: track from 10, thumb 115 long at 10..124, 65 pixels of room.
    struct Move {
        int x;
        bool captured;
        int position;
        bool draws;
    };
    const Move moves[] = {
        {62, true, 49, true},    // (62 - 20 grip - 10) * 100 / 65
        {62, true, 49, false},   // no change: nothing drawn, nothing reported
        {63, false, 49, true},   // not a captured move: no drag
        {100, true, 100, true},  // past the room's end
        {-25, true, 0, true},    // left of the window: the coordinate's word is signed
    };
    struct Case {
        int flags;
        std::vector<int> calls;
    };
    const Case cases[] = {
        {1, {49, 100, 0}},     // at every move
        {0, {0}},              // once on release
        {2, {49, 100, 0, 0}},  // both
    };
    // Flags 1 reports at each captured move that changes the position, 0 reports once on release
    // with the final position, and 2 does both. The unchanged move at 62 and the uncaptured move
    // report nothing under any flags.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        g_scrollCalls.clear();
        Make({.dragReports = c.flags});
        // This grabs the thumb, which spans 10..124, 20 pixels from its start; the expected
        // positions subtract that grip.
        Press(30, 5);
        int index = 0;
        for (const Move& move : moves) {
            SCOPED_TRACE(index++);
            const int paintsBefore = bar.paints;
            if (move.captured) DragTo(move.x, 5);
            else Hover(move.x, 5);
            EXPECT_EQ(bar.Position(), move.position);
            // Each move draws at most once, and a move that changes nothing draws nothing.
            EXPECT_EQ(bar.paints - paintsBefore, move.draws ? 1 : 0);
        }
        // Released where the last drag left the position at 0, so the release itself changes
        // nothing.
        Release(-25, 5);
        EXPECT_EQ(ScrolledPositions(), c.calls);
        // Released: later moves no longer drag.
        DragTo(62, 5);
        // The drag to 62 that would have given 49 leaves the position at 0.
        EXPECT_EQ(bar.Position(), 0);
        EXPECT_EQ(ScrolledPositions(), c.calls);
        bar.Destroy();
    }
}

TEST_F(ScrollBarTest, HotPartIsRedrawnOnlyWhenItChanges) {
    Make();
    struct Point {
        int x, y;
        bool draws;
    };
    const Point points[] = {
        {160, 5, true},  // track
        {170, 4, false}, // still the track
        {50, 5, true},   // thumb
        {60, 6, false},  // still the thumb
        {195, 5, true},  // second arrow
        {3, 5, true},    // first arrow
        {4, 2, false},   // still the first arrow
        {160, 5, true},  // back to the track
    };
    // At position 0 the thumb covers 10..124, so 50 and 60 fall on it and 160 and 170 on the track
    // beyond it. A hover redraws only when it moves to a different part.
    int index = 0;
    for (const Point& point : points) {
        SCOPED_TRACE(index++);
        const int before = bar.paints;
        Hover(point.x, point.y);
        EXPECT_EQ(bar.paints - before, point.draws ? 1 : 0);
    }
}

TEST_F(ScrollBarTest, PlainRepaintShowsTheFaintThumbAndThePointerTheWholeBar) {
    // 30 pixels high: the bar still draws only in its top 10.
    Make({}, 200, 30);
    const int arrow = AlphaAt(bar, 4, 4);
    const int track = AlphaAt(bar, 160, 5);
    const int thumb = AlphaAt(bar, 60, 5);
    EXPECT_EQ(arrow, 0);
    EXPECT_EQ(track, 0);
    EXPECT_GT(thumb, 0);
    EXPECT_EQ(AlphaAt(bar, 60, 20), 0);

    // Hovering anywhere on the bar brings the full look: arrows and track are drawn, and the thumb
    // is darker than the track and than its own faint form.
    Hover(160, 5);
    EXPECT_GT(AlphaAt(bar, 4, 4), 0);
    EXPECT_GT(AlphaAt(bar, 195, 4), 0);
    EXPECT_GT(AlphaAt(bar, 160, 5), 0);
    EXPECT_GT(AlphaAt(bar, 60, 5), AlphaAt(bar, 160, 5)) << "the thumb is darker than the track";
    EXPECT_GT(AlphaAt(bar, 60, 5), thumb) << "the full thumb is darker than the faint one";
    EXPECT_EQ(AlphaAt(bar, 60, 20), 0);
    const int plainArrow = AlphaAt(bar, 4, 4);
    EXPECT_EQ(AlphaAt(bar, 4, 0), 0) << "no frame around an arrow that is not hot";

    // Row 0 above the arrow is only drawn when the arrow is hot, so a non-zero alpha there marks
    // its frame.
    Hover(3, 5);
    EXPECT_GT(AlphaAt(bar, 4, 4), plainArrow) << "the hot arrow is darker";
    EXPECT_GT(AlphaAt(bar, 4, 0), 0) << "and framed";
    EXPECT_EQ(AlphaAt(bar, 195, 0), 0);

    // Leaving brings the faint look back.
    bar.SendElementMessage(EM_MOUSELEAVE);
    // The arrow and track go clear again, and the faint thumb remains.
    EXPECT_EQ(AlphaAt(bar, 4, 4), 0);
    EXPECT_EQ(AlphaAt(bar, 160, 5), 0);
    EXPECT_GT(AlphaAt(bar, 60, 5), 0);
}

TEST_F(ScrollBarTest, BarWithoutThumbDrawsNoThumbAndNoHotArrow) {
    // autoHide 0 keeps the track drawn without any hover, so the pixels can be sampled with no
    // pointer over the bar.
    Make({.autoHide = 0});
    bar.Maximum(0);
    EXPECT_GT(AlphaAt(bar, 160, 5), 0);
    const int track = AlphaAt(bar, 60, 5);
    // With no thumb, the pixel at 60, where a thumb would lie, matches the track at 160.
    EXPECT_EQ(track, AlphaAt(bar, 160, 5)) << "no thumb over the track";
    const int plainArrow = AlphaAt(bar, 4, 4);
    Hover(3, 5);
    EXPECT_EQ(AlphaAt(bar, 4, 4), plainArrow);
    EXPECT_EQ(AlphaAt(bar, 4, 0), 0);

    // With ExtraValue 1 and a repaint, none of the sampled points are drawn.
    bar.ExtraValue(1);
    bar.Repaint();
    for (const int x : {4, 60, 160, 195}) EXPECT_EQ(AlphaAt(bar, x, 5), 0) << x;
}

TEST_F(ScrollBarTest, VerticalBarDrawsDownItsLeftEdge) {
    // The bar is 30 wide and 200 high but draws only in its left 10 columns, so x = 20 stays
    // clear.
    Make({.orientation = 2, .autoHide = 0}, 30, 200);
    EXPECT_GT(AlphaAt(bar, 4, 4), 0);
    EXPECT_GT(AlphaAt(bar, 4, 195), 0);
    EXPECT_GT(AlphaAt(bar, 5, 160), 0);
    EXPECT_GT(AlphaAt(bar, 5, 60), AlphaAt(bar, 5, 160));
    EXPECT_EQ(AlphaAt(bar, 20, 60), 0);
    // Along the bar means down it.
    Press(5, 30);
    DragTo(5, 62);
    EXPECT_EQ(bar.Position(), 49);
    Release(5, 62);
}

TEST_F(ScrollBarTest, SizeChangeLaysThePartsOutAgain) {
    Make({.autoHide = 0});
    // Only the size changes. nullopt keeps the bar where it is.
    bar.Move(std::nullopt, std::nullopt, 100, 20);
    EXPECT_EQ(bar.values.secondArrow, (RectF{91, 0, 9, 10}));
    EXPECT_EQ(bar.values.track, (RectF{10, 1, 80, 8}));
    EXPECT_EQ(bar.values.thumbLength, 35);  // 80 * 80 / 180
    EXPECT_GT(AlphaAt(bar, 95, 4), 0);
    // The 20-pixel height still leaves everything below row 10 undrawn.
    EXPECT_EQ(AlphaAt(bar, 50, 15), 0);
}

TEST_F(ScrollBarTest, PointerEnteringOrLeavingArmsAFadeOnlyWithATransitionInterval) {
    Make();
    // With the default interval of 60, entering arms 5 frames and the end of the transition clears
    // them. With an interval of 0, leaving arms none.
    bar.SendElementMessage(EM_MOUSEENTER);
    EXPECT_EQ(bar.EP_TRANSITION_FRAMES, 5);
    bar.SendElementMessage(EM_TRANSITIONEND);
    EXPECT_EQ(bar.EP_TRANSITION_FRAMES, 0);
    bar.TransitionInterval(0);
    bar.SendElementMessage(EM_MOUSELEAVE);
    EXPECT_EQ(bar.EP_TRANSITION_FRAMES, 0);
}

TEST_F(ScrollBarTest, DestroyStopsAHeldArrowAndClearsTheRange) {
    Make({.position = 50});
    Press(195, 5);
    ASSERT_TRUE(RepeatTimerRunning());
    // The handle is taken before Destroy so the timer id can still be checked afterwards.
    const Handle handle = bar.GetHandle();
    bar.Destroy();
    EXPECT_FALSE(KillTimer(host.window, handle));
    EXPECT_EQ(bar.values.position, 0);
    EXPECT_EQ(bar.values.minimum, 0);
    EXPECT_EQ(bar.values.maximum, 0);
    EXPECT_EQ(bar.values.thumbLength, 0);
    // Destroy also drops the scroll callback along with the range.
    EXPECT_EQ(bar.scrollCallback, nullptr);
}

}  // namespace
