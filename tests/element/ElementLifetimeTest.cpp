// What an element leaves behind when it is destroyed or released, and a redraw queue once cleared.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/HostFixture.h"
#include "toolkit/element/ElementTimer.h"
#include "toolkit/element/PackedMessage.h"

using namespace toolkit;
using namespace testing_support;

namespace {

// Starts two timers on the host window: the element timer under the element's handle, and a
// transition timer under the handle plus one with Element::TransitionTimerProc. At a minute's
// interval neither fires while a test runs, so only a kill can stop them.
void StartBothTimers(HWND window, Handle element) {
    ASSERT_NE(StartElementTimer(window, element, 60000), 0u);
    ASSERT_NE(SetTimer(window, element + 1, 60000, &Element::TransitionTimerProc), 0u);
}

// KillTimer succeeds only for a timer that runs.
void ExpectNoTimers(HWND window, Handle element) {
    EXPECT_FALSE(KillTimer(window, element)) << "the element timer";
    EXPECT_FALSE(KillTimer(window, element + 1)) << "the transition timer";
}

TEST(ElementTimers, DestroyKillsBothTimersAndTheElementMadeAgainHasNone) {
    TestHost t(100, 60);
    TestElement e;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Made again under the same object, so in round 1 any timer that round 0's Destroy left
        // running would show up here.
        ASSERT_NE(e.Make(t.window, {0, 0, 20, 20}), 0u);  // the same object, made again in round 1
        ExpectNoTimers(t.window, e.Self());
        StartBothTimers(t.window, e.Self());
        e.Destroy();
        // The handle is read from the object after Destroy; both ids must be free by then.
        ExpectNoTimers(t.window, e.Self());
    }
}

TEST(ElementTimers, AReleasedElementTakesBothTimersWithIt) {
    TestHost t(100, 60);
    // Held by a unique_ptr so the object can be released without Destroy being called on it first.
    auto e = std::make_unique<TestElement>();
    e->Make(t.window, {0, 0, 20, 20});
    // The handle is kept before the release, since the object is gone when the timers are checked.
    const Handle handle = e->Self();
    StartBothTimers(t.window, handle);
    e.reset();
    ExpectNoTimers(t.window, handle);
}

// Starts at -5 so that a handler that never ran can be told from an answer of 0.
LRESULT g_answerFromParent = -5;
void MessageTheParentWhenDestroyed(TestElement& self, UINT msg) {
    // The child's WM_DESTROY arrives while its parent is being torn down, so the message goes to
    // an element that is half released.
    if (msg == WM_DESTROY) g_answerFromParent = SendElementMessageTo(self.EP_PARENT, WM_USER + 3, 0, 0);
}

TEST(ElementRelease, AChildThatMessagesItsReleasedParentFindsNoElementThere) {
    TestHost t(100, 60);
    auto parent = std::make_unique<TestElement>();
    TestElement child;
    parent->Make(t.window, {0, 0, 50, 50});
    ASSERT_NE(child.Create(*parent, {10, 10, 10, 10}, kKindButton, 1), 0u);
    child.onMessage = &MessageTheParentWhenDestroyed;
    g_answerFromParent = -5;
    parent.reset();  // its class's part is gone before the base lets the children go
    EXPECT_EQ(g_answerFromParent, 0) << "the message is dropped, not delivered to half an object";
    EXPECT_EQ(child.Count(WM_DESTROY), 1);
    EXPECT_FALSE(child.IsCreated());
    // The host's own child list must still link correctly once the parent and its child have left
    // it.
    ExpectListConsistent(t.host.HP_FIRSTCHILD, t.host.HP_LASTCHILD, 0, t.window);
}

// The back buffer is filled green so that any composition, from the queue or from a repaint, would
// show over it.
TEST(RedrawQueueClear, AClearedQueueComposesNothingUntilItIsBoundAgain) {
    TestHost t(60, 40, -1, 0xFF0000FF);
    TestElement e(0xFFFF0000);
    e.Make(t.window, {0, 0, 20, 20});
    DrainQueue();
    t.FillBackBuffer(0xFF00FF00);
    t.host.HP_REDRAWQUEUE.Clear();
    const RectF all{0, 0, 60, 40};
    t.host.QueueRedraw(&all, kRedrawAtOnce);
    t.host.QueueRedraw(&all, kRedrawAppend);
    EXPECT_EQ(t.host.HP_REDRAWQUEUE.Flush(), 0);
    e.Repaint();
    EXPECT_EQ(t.Pixel(10, 10), 0xFF00FF00u);
    EXPECT_EQ(t.Pixel(40, 30), 0xFF00FF00u);
    // Bound again to the window, the host's handle and its graphics, the queue composes an
    // immediate redraw: the red element at (10, 10) and the host's blue outside it at (40, 30).
    t.host.HP_REDRAWQUEUE.Init(t.window, t.host.Self(), t.host.HP_GRAPHICS);
    t.host.QueueRedraw(&all, kRedrawAtOnce);
    EXPECT_EQ(t.Pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(t.Pixel(40, 30), 0xFF0000FFu);
}

}  // namespace
