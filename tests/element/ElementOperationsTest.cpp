// Operations every element inherits: moving, states, handlers, messages and their threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/HostFixture.h"
#include "tests/support/Waits.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/PackedMessage.h"

using namespace toolkit;
using namespace testing_support;

namespace {

TEST(ElementMove, AnUnchangedRectangleSendsNothing) {
    TestHost t(200, 100);
    TestElement e;
    e.Make(t.window, {10, 20, 30, 40});
    e.ClearLog();
    const GpBitmap* bitmap = e.EP_BITMAP;
    struct Case {
        std::optional<int> x, y, w, h;
    };
    // Case{} passes every coordinate empty, which keeps the current value; the other two pass
    // values equal to the current ones, in full or mixed with empty ones.
    for (const Case c : {Case{}, Case{10, 20, 30, 40}, Case{std::nullopt, 20, std::nullopt, 40}}) {
        e.Move(c.x, c.y, c.w, c.h);
        EXPECT_TRUE(e.log.empty());
    }
    EXPECT_EQ(e.EP_BITMAP, bitmap);
    // A difference within the tolerance counts as unchanged; one past it moves the element. Near 0,
    // where a float can hold such differences.
    struct Near {
        float x;
        bool moves;
    };
    // 0.00000005 lies within the tolerance of 0 and 0.0000002 lies past it; a float near 0 holds
    // both exactly enough to tell them apart.
    for (const Near c : {Near{0.00000005f, false}, Near{0.0000002f, true}}) {
        e.EP_RECT.x = c.x;
        e.Move(0);
        // Left uses the same tolerance, so in the unchanged case x keeps 0.00000005 after both
        // Move and Left.
        if (!c.moves) e.Left(0);
        EXPECT_EQ(e.EP_RECT.x == 0.0f, c.moves) << c.x;
    }
}

TEST(ElementMove, OnlyASizeChangeRebuildsTheBitmapAndRepaints) {
    TestHost t(200, 100);
    TestElement e(0xFF0000FF);
    e.Make(t.window, {10, 10, 30, 20});
    e.ClearLog();
    const GpBitmap* bitmap = e.EP_BITMAP;

    // A change of place alone keeps the bitmap and paints nothing. The only message is EM_MOVED,
    // and EP_OLDRECT holds the rectangle from before the move.
    e.Move(50, 40);
    EXPECT_EQ(e.EP_BITMAP, bitmap);
    EXPECT_EQ(e.Count(WM_PAINT), 0);
    ASSERT_EQ(e.log.size(), 1u);
    EXPECT_EQ(e.log[0].msg, EM_MOVED);
    EXPECT_EQ(e.EP_OLDRECT, (RectF{10, 10, 30, 20}));
    // The host repainted the old and the new place.
    EXPECT_EQ(t.ScreenPixel(15, 15), 0xFF000000u);
    EXPECT_EQ(BlueOf(t.ScreenPixel(60, 50)), 255);

    e.ClearLog();
    e.Move(std::nullopt, std::nullopt, 60, 25);
    // A change of size runs EM_SIZECHANGED with the new width in wParam and the height in lParam,
    // then WM_PAINT with the width, then EM_MOVED, in that order.
    ASSERT_EQ(e.log.size(), 3u);
    EXPECT_EQ(e.log[0].msg, EM_SIZECHANGED);
    EXPECT_EQ(e.log[0].wParam, 60u);
    EXPECT_EQ(e.log[0].lParam, 25);
    EXPECT_EQ(e.log[1].msg, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(e.log[1].wParam, 60u);
    EXPECT_EQ(e.log[2].msg, EM_MOVED);
    UINT w = 0, h = 0;
    gdip::GdipGetImageWidth(e.EP_BITMAP, &w);
    gdip::GdipGetImageHeight(e.EP_BITMAP, &h);
    EXPECT_EQ(w, 60u);
    EXPECT_EQ(h, 25u);
    // The new rectangle spans 50..110 by 40..65, so (105, 60) is reached only by the rebuilt,
    // wider bitmap.
    EXPECT_EQ(BlueOf(t.ScreenPixel(105, 60)), 255);
}

TEST(ElementMove, MovingAParentMovesItsDescendantsSilently) {
    TestHost t(200, 100);
    TestElement parent, child, grandchild;
    parent.Make(t.window, {0, 0, 100, 80});
    child.Create(parent, {10, 10, 50, 40}, 2, 1);
    grandchild.Create(child, {12.5f, 15, 20, 10}, 2, 1);
    child.ClearLog();
    grandchild.ClearLog();
    const RectF childOld = child.EP_OLDRECT;

    // Rectangles are in window coordinates, so the offset (10, 5) goes to every level. The child
    // moves from (10, 10) to (20, 15) and the grandchild from (12.5, 15) to (22.5, 20). Neither
    // receives a message, and the child's old rectangle stays as it was.
    parent.Move(10, 5);
    EXPECT_EQ(child.EP_RECT, (RectF{20, 15, 50, 40}));
    EXPECT_EQ(grandchild.EP_RECT, (RectF{22.5f, 20, 20, 10}));
    EXPECT_TRUE(child.log.empty());
    EXPECT_TRUE(grandchild.log.empty());
    EXPECT_EQ(child.EP_OLDRECT, childOld);
}

TEST(ElementMove, GettersTruncateAndSettersSkipTheCurrentValue) {
    TestHost t(200, 100);
    TestElement e;
    e.Make(t.window, {10, 20, 80.9f, 30.5f});
    e.ClearLog();
    // 80.9 truncates to 80 and 30.5 to 30.
    EXPECT_EQ(e.Width(), 80);
    EXPECT_EQ(e.Height(), 30);
    e.Left(10);
    e.Top(20);
    EXPECT_TRUE(e.log.empty());
    // Left gives back the value it set and sends a single EM_MOVED.
    EXPECT_EQ(e.Left(15), 15);
    EXPECT_EQ(e.Count(EM_MOVED), 1);
    // Rect sets every value truncated.
    e.Rect(RectF{1.7f, 2.2f, 40.9f, 10.1f});
    EXPECT_EQ(e.Rect(), (RectF{1, 2, 40, 10}));
}

// One record for each handler call; routine tells HandlerOne (1) from HandlerTwo (2).
struct HandlerCall {
    Handle parent, element;
    UINT msg;
    WPARAM wParam;
    int routine;
};
std::vector<HandlerCall> g_calls;
void HandlerOne(Handle parent, Handle element, UINT msg, WPARAM wParam, LPARAM) {
    g_calls.push_back({parent, element, msg, wParam, 1});
}
void HandlerTwo(Handle parent, Handle element, UINT msg, WPARAM wParam, LPARAM) {
    g_calls.push_back({parent, element, msg, wParam, 2});
}

TEST(ElementHandlers, DoubleClickPairsSeeOnlyMarkedPresses) {
    TestHost t(200, 100);
    struct Case {
        const char* name;
        UINT registered;
        WPARAM pressWParam;
        bool runs;
    };
    const Case cases[] = {
        {"515 on a marked press", WM_LBUTTONDBLCLK, DBLCLK_MARKER, true},
        {"515 on a plain press", WM_LBUTTONDBLCLK, MK_LBUTTON, false},
        {"513 on a marked press", WM_LBUTTONDOWN, DBLCLK_MARKER, true},
        {"513 on a plain press", WM_LBUTTONDOWN, MK_LBUTTON, true},
    };
    for (const Case& c : cases) {
        TestElement e;
        e.Make(t.window, {0, 0, 10, 10});
        e.SetMessageHandler(c.registered, &HandlerOne);
        g_calls.clear();
        e.answers[WM_LBUTTONDOWN] = 42;
        // The handler runs beside the element's own processing, so the dispatch still gives back
        // the element's answer of 42. A pair registered for 515 runs only when the press's wParam
        // is DBLCLK_MARKER, while a pair for 513 runs on any press.
        EXPECT_EQ(DispatchElementMessage(e.Self(), WM_LBUTTONDOWN, c.pressWParam, 0), 42) << c.name;
        EXPECT_EQ(g_calls.size(), c.runs ? 1u : 0u) << c.name;
        // A real double-click message never reaches a 515 handler directly.
        g_calls.clear();
        DispatchElementMessage(e.Self(), WM_LBUTTONDBLCLK, 0, 0);
        EXPECT_TRUE(g_calls.empty()) << c.name;
        e.Destroy();
    }
}

TEST(ElementHandlers, FirstMatchingPairRunsWithTheParentWhenThereIsOne) {
    TestHost t(200, 100);
    TestElement top, child;
    top.Make(t.window, {0, 0, 100, 100});
    child.Create(top, {0, 0, 10, 10}, 2, 1);
    top.SetMessageHandler(WM_LBUTTONDOWN, &HandlerOne);
    // The pair for 515 also matches the marked press below, but only the first matching pair runs,
    // so HandlerOne alone is called for it.
    top.SetMessageHandler(WM_LBUTTONDBLCLK, &HandlerTwo);  // also matches a marked press, but second
    top.SetMessageHandler(WM_KEYDOWN, &HandlerOne);
    // Registering the same message again replaces its routine rather than adding a pair, which
    // leaves three pairs.
    top.SetMessageHandler(WM_KEYDOWN, &HandlerTwo);  // replaces
    child.SetMessageHandler(WM_KEYDOWN, &HandlerOne);
    EXPECT_EQ(top.EP_HANDLERS.size(), 3u);

    g_calls.clear();
    DispatchElementMessage(top.Self(), WM_LBUTTONDOWN, DBLCLK_MARKER, 0);
    DispatchElementMessage(top.Self(), WM_KEYDOWN, 'A', 0);
    DispatchElementMessage(child.Self(), WM_KEYDOWN, 'B', 0);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].routine, 1);
    // A top-level element's handler gets 0 as its parent; the child's handler gets its parent's
    // handle.
    EXPECT_EQ(g_calls[0].parent, 0u);
    EXPECT_EQ(g_calls[0].element, top.Self());
    EXPECT_EQ(g_calls[1].routine, 2);
    EXPECT_EQ(g_calls[2].parent, top.Self());
    EXPECT_EQ(g_calls[2].element, child.Self());
    EXPECT_EQ(g_calls[2].wParam, static_cast<WPARAM>('B'));
    EXPECT_EQ(DispatchElementMessage(0, WM_KEYDOWN, 0, 0), 0);
}

TEST(ElementStates, VisibleSendsOnlyOnAChange) {
    TestHost t(200, 100);
    TestElement e;
    e.Make(t.window, {0, 0, 20, 20});
    e.ClearLog();
    DrainQueue();
    // Visible compares the number itself: 1 on an element already at 1 sends nothing and queues no
    // redraw, while 2 counts as a change.
    EXPECT_EQ(e.Visible(1), 1);
    EXPECT_TRUE(e.log.empty());
    EXPECT_EQ(QueuedCount(t.window, EM_INVALIDATE), 0);
    EXPECT_EQ(e.Visible(2), 2);
    EXPECT_EQ(e.Count(EM_SHOWN), 1);
    EXPECT_EQ(QueuedCount(t.window, EM_INVALIDATE), 1);
    EXPECT_EQ(e.Visible(0), 0);
    EXPECT_EQ(e.Count(EM_HIDDEN), 1);
}

TEST(ElementStates, DisablingOrHidingTheFocusedElementTakesTheFocusAndItsCueAway) {
    TestHost t(200, 100);
    TestElement other;
    other.Make(t.window, {50, 0, 20, 20});
    struct Case {
        const char* name;
        // Disabled and Visible share this signature: both take an optional value and give back the
        // one set.
        int (Element::*change)(std::optional<int>);
        int to;
        bool focused;
        int killFocus, mouseLeave;
    };
    // Disabling sends a mouse leave whether or not the element has the focus; hiding never does.
    // Only a focused element gets a kill-focus, and only then are the host's focus and keyboard
    // focus cleared.
    const Case cases[] = {
        {"disabled, focused", &Element::Disabled, 1, true, 1, 1},
        {"disabled, not focused", &Element::Disabled, 1, false, 0, 1},
        {"hidden, focused", &Element::Visible, 0, true, 1, 0},
        {"hidden, not focused", &Element::Visible, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestElement e;
        e.Make(t.window, {0, 0, 20, 20});
        // Focused by Tab, so that it shows the focus cue; else the other element is.
        const Handle focus = c.focused ? e.Self() : other.Self();
        t.host.HP_FOCUS = t.host.HP_KEYFOCUS = focus;
        e.ClearLog();
        EXPECT_EQ((e.*c.change)(c.to), c.to);
        EXPECT_EQ(t.host.HP_FOCUS, c.focused ? 0u : focus);
        EXPECT_EQ(t.host.HP_KEYFOCUS, c.focused ? 0u : focus);
        // The messages are posted: nothing arrives before the queue is processed.
        EXPECT_EQ(e.Count(EM_KILLFOCUS) + e.Count(EM_MOUSELEAVE), 0);
        PumpMessages();
        EXPECT_EQ(e.Count(EM_KILLFOCUS), c.killFocus);
        EXPECT_EQ(e.Count(EM_MOUSELEAVE), c.mouseLeave);
        e.ClearLog();
        (e.*c.change)(c.to);
        PumpMessages();
        EXPECT_TRUE(e.log.empty());
        e.Destroy();
    }
    // Resets the host's focus fields, which would otherwise still name the focused case's element
    // after it is destroyed.
    t.host.HP_FOCUS = t.host.HP_KEYFOCUS = 0;
}

TEST(ElementStates, AlphaAlwaysNotifiesAndRepaintsUnlessTold) {
    TestHost t(200, 100);
    TestElement e;
    e.Make(t.window, {0, 0, 20, 20});
    DrainQueue();
    e.ClearLog();
    // Sent even at 255, with the new alpha in lParam, and a redraw is queued on the window.
    e.Alpha(255);
    ASSERT_EQ(e.Count(EM_ALPHACHANGED), 1);
    EXPECT_EQ(e.log[0].lParam, 255);
    EXPECT_EQ(QueuedCount(t.window, EM_INVALIDATE), 1);
    DrainQueue();
    // A second argument of 0 still notifies but queues no redraw.
    EXPECT_EQ(e.Alpha(100, 0), 100);
    EXPECT_EQ(e.Count(EM_ALPHACHANGED), 2);
    EXPECT_EQ(QueuedCount(t.window, EM_INVALIDATE), 0);
}

TEST(ElementStates, HasFocusTakesTheElementsOwnAnswerFirst) {
    TestHost t(200, 100);
    TestElement e;
    e.Make(t.window, {0, 0, 20, 20});
    struct Case {
        std::optional<LRESULT> answer;
        bool hostFocus;
        bool expected;
    };
    // With no answer the host's focus decides. An answer of 1 means focused even when the host's
    // focus is elsewhere, while 0 and 5 both mean not focused even when the host holds the
    // element.
    const Case cases[] = {
        {std::nullopt, true, true}, {std::nullopt, false, false}, {1, false, true}, {0, true, false}, {5, true, false},
    };
    for (const Case& c : cases) {
        e.answers.erase(EM_QUERYFOCUS);
        if (c.answer) e.answers[EM_QUERYFOCUS] = *c.answer;
        t.host.HP_FOCUS = c.hostFocus ? e.Self() : 0;
        EXPECT_EQ(e.HasFocus(), c.expected);
    }
}

TEST(ElementMessages, MessagesForAnElementThatIsGoneAreDropped) {
    TestHost t(200, 100);
    TestElement e;
    e.Make(t.window, {0, 0, 20, 20});
    e.ClearLog();
    // Posted while the element lives, but it only arrives at the pump after Destroy.
    EXPECT_TRUE(e.PostElementMessage(WM_USER + 1));
    SendMessageW(t.window, WM_TIMER, e.Self(), 0);
    EXPECT_EQ(e.Count(WM_TIMER), 1);
    e.Destroy();
    e.ClearLog();
    PumpMessages();  // the posted message arrives after the destruction
    SendMessageW(t.window, WM_TIMER, e.Self(), 0);
    // For a gone element, EM_MOVED gives back 1 and EM_PACKED gives back 0, and neither reaches
    // its log.
    EXPECT_EQ(SendMessageW(t.window, EM_MOVED, e.Self(), 1), 1);
    PackedMessage block;
    block.message = WM_USER + 2;
    EXPECT_EQ(SendMessageW(t.window, EM_PACKED, e.Self(), reinterpret_cast<LPARAM>(&block)), 0);
    EXPECT_TRUE(e.log.empty());
    // A destroyed element's window is 0: nothing is sent or posted at all.
    EXPECT_EQ(e.SendElementMessage(WM_USER + 3), 0);
    EXPECT_FALSE(e.PostElementMessage(WM_USER + 3));
}

TEST(ElementMessages, SendingGivesTheElementsAnswer) {
    TestHost t(200, 100);
    TestElement e;
    e.Make(t.window, {0, 0, 20, 20});
    e.answers[WM_USER + 7] = 1234;
    EXPECT_EQ(e.SendElementMessage(WM_USER + 7, 5, 6), 1234);
    EXPECT_EQ(SendElementMessageTo(e.Self(), WM_USER + 7, 0, 0), 1234);
    EXPECT_EQ(SendElementMessageTo(0, WM_USER + 7, 0, 0), 0);
    // The last logged call is the one through SendElementMessageTo with wParam 0; the one sent to
    // handle 0 reaches no element.
    EXPECT_EQ(e.log.back().wParam, 0u);
    // Repaint gives back -1 and runs WM_PAINT through the element.
    EXPECT_EQ(e.Repaint(), -1);
    EXPECT_EQ(e.log.back().msg, static_cast<UINT>(WM_PAINT));
}

TEST(ElementThreads, AWorkerChangesElementsWhileTheWindowThreadComposes) {
    TestHost t(300, 100);
    const DWORD windowThread = GetCurrentThreadId();
    constexpr int kCount = 8;
    TestElement elements[kCount];
    TestElement base(0xFF00FF00);
    base.Make(t.window, {0, 60, 300, 40});
    // The base answers EM_QUERYFOCUS with 1, so HasFocus on the worker's thread reports focus
    // without the host holding it.
    base.answers[EM_QUERYFOCUS] = 1;
    Handle created[kCount] = {};
    std::string text;
    bool focused = false;
    std::atomic<bool> done{false};

    std::thread worker([&] {
        for (int i = 0; i < kCount; ++i)
            created[i] = elements[i].Make(t.window, {static_cast<float>(i * 35), 5, 30, 30});
        for (int round = 0; round < 10; ++round)
            for (int i = 0; i < kCount; ++i) elements[i].Move(i * 35, 5 + round % 3, 30 + round % 2, 30);
        for (int i = 0; i < kCount; i += 2) elements[i].Visible(0);
        elements[1].Destroy();
        text = base.Text("from the worker");
        focused = base.HasFocus();
        done = true;
    });
    const RectF all{0, 0, 300, 100};
    // The window's thread composes again at each look at the worker's progress.
    PumpUntil(
        [&] {
            t.host.QueueRedraw(&all, kRedrawAppend);
            return done.load();
        },
        "the worker's changes of the elements");
    worker.join();
    PumpMessages();

    EXPECT_EQ(text, "from the worker");
    EXPECT_TRUE(focused);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(created[i], elements[i].Self());
        // Every message an element received, whoever caused it, was handled on the window's
        // thread.
        for (const ReceivedMessage& m : elements[i].log) EXPECT_EQ(m.thread, windowThread) << i << " " << m.msg;
    }
    for (const ReceivedMessage& m : base.log) EXPECT_EQ(m.thread, windowThread);
    ExpectListConsistent(t.host.HP_FIRSTCHILD, t.host.HP_LASTCHILD, 0, t.window);
    EXPECT_FALSE(elements[1].IsCreated());
    // From 2 on, even-indexed elements are hidden and odd ones visible, which gives EP_VISIBLE
    // equal to i % 2. Each bitmap's width also matches the last size the worker set.
    for (int i = 2; i < kCount; ++i) {
        UINT w = 0;
        gdip::GdipGetImageWidth(elements[i].EP_BITMAP, &w);
        EXPECT_EQ(static_cast<int>(w), elements[i].Width());
        EXPECT_EQ(elements[i].EP_VISIBLE, i % 2);
    }
    t.ComposeAll();
    // Element i covers x from i * 35 to i * 35 + 29 at y 5..35, so i * 35 + 15 is its middle.
    // Element 2 is hidden, element 1 destroyed and element 3 shown, and the base at y 60..100 lies
    // below all three.
    EXPECT_EQ(t.Pixel(2 * 35 + 15, 20), 0xFF000000u);  // hidden
    EXPECT_EQ(t.Pixel(1 * 35 + 15, 20), 0xFF000000u);  // destroyed
    EXPECT_EQ(RedOf(t.Pixel(3 * 35 + 15, 20)), 255);   // visible
}

}  // namespace
