// The redraw queue: modes, flushing while composing, and how often a host is presented.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"
#include "tests/support/ImportSpy.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/ElementPainting.h"

using namespace toolkit;
using namespace testing_support;

namespace {

// Counts calls through either layered-update hook; a PresentCounter zeroes it, so a case counts
// only the presents made after its counter was built.
int g_layeredPresents = 0;
// Only blits whose destination is this DC count as presents; blits into other DCs, such as a back
// buffer, pass through uncounted.
HDC g_screenDc = nullptr;
int g_screenBlits = 0;
// Set by PresentCounter to its own members; each hook calls the function its spy replaced through
// these, so the window is still really shown.
ImportSpy* g_updateSpy = nullptr;
ImportSpy* g_updateIndirectSpy = nullptr;
ImportSpy* g_bitBltSpy = nullptr;
// The dirty rectangle of the last partial present of a layered window; empty for a whole one.
RECT g_lastDirty{};

// This call takes no dirty rectangle, so every call through it counts as a whole present and
// leaves g_lastDirty empty.
BOOL WINAPI CountingUpdateLayeredWindow(HWND window, HDC dst, POINT* at, SIZE* size, HDC src, POINT* from,
                                        COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    ++g_layeredPresents;
    g_lastDirty = RECT{};
    using Fn = decltype(&UpdateLayeredWindow);
    return reinterpret_cast<Fn>(g_updateSpy->Original())(window, dst, at, size, src, from, key, blend, flags);
}

BOOL WINAPI CountingUpdateLayeredWindowIndirect(HWND window, const UPDATELAYEREDWINDOWINFO* info) {
    ++g_layeredPresents;
    // A null info or a null prcDirty also counts as a whole present, with an empty g_lastDirty.
    g_lastDirty = info && info->prcDirty ? *info->prcDirty : RECT{};
    using Fn = decltype(&UpdateLayeredWindowIndirect);
    return reinterpret_cast<Fn>(g_updateIndirectSpy->Original())(window, info);
}

BOOL WINAPI CountingBitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
    if (dst == g_screenDc) ++g_screenBlits;
    using Fn = decltype(&BitBlt);
    return reinterpret_cast<Fn>(g_bitBltSpy->Original())(dst, x, y, w, h, src, sx, sy, rop);
}

// Counts presentations of one host: layered updates (whole or partial) and blits to its window DC.
class PresentCounter {
public:
    explicit PresentCounter(HDC windowDc)
        : update_("user32.dll", "UpdateLayeredWindow", reinterpret_cast<void*>(&CountingUpdateLayeredWindow)),
          updateIndirect_("user32.dll", "UpdateLayeredWindowIndirect",
                          reinterpret_cast<void*>(&CountingUpdateLayeredWindowIndirect)),
          bitBlt_("gdi32.dll", "BitBlt", reinterpret_cast<void*>(&CountingBitBlt)) {
        // The spies are members, so the globals point into this object; the hooks use them only
        // while the counter lives.
        g_updateSpy = &update_;
        g_updateIndirectSpy = &updateIndirect_;
        g_bitBltSpy = &bitBlt_;
        g_screenDc = windowDc;
        // Zeroing here leaves out the paints caused by creating the host and draining the queue
        // before the counter existed.
        g_layeredPresents = g_screenBlits = 0;
        g_lastDirty = RECT{};
    }
    ~PresentCounter() { g_screenDc = nullptr; }
    // Cases assert this before counting; a hook that failed to install would leave the counts at
    // zero, and a case expecting no present would pass for the wrong reason.
    bool Installed() const { return update_.Installed() && updateIndirect_.Installed() && bitBlt_.Installed(); }

private:
    ImportSpy update_, updateIndirect_, bitBlt_;
};

// Disabled probes are asked for their look each time they are composed: the order of composition.
std::vector<Handle> g_composed;
HostWindow* g_host = nullptr;
// Stays -1 until a probe is composed; then holds what IsIdle returned during that composition.
int g_idleWhileComposing = -1;
const RectF kRects[] = {{0, 0, 20, 20}, {40, 0, 20, 20}, {80, 0, 20, 20}};
// Modes for the two rectangles queued from inside the first composition; one test changes them and
// sets both back to append when it ends.
int g_queuedModes[2] = {kRedrawAppend, kRedrawAppend};

// Only the disabled-look query marks a composition. The first composition of all, probe 0 at
// kRects[0], queues kRects[1] and kRects[2] while the queue is already flushing, which shows where
// entries added mid-flush end up.
void QueueTwoMoreOnce(TestElement& self, UINT msg) {
    if (msg != EM_QUERYDISABLEDLOOK) return;
    g_composed.push_back(self.Self());
    g_idleWhileComposing = g_host->HP_REDRAWQUEUE.IsIdle();
    // Queuing only when the list has one entry keeps later compositions of probe 0 from queuing
    // the same rectangles again and again.
    if (g_composed.size() == 1) {
        g_host->QueueRedraw(&kRects[1], g_queuedModes[0]);
        g_host->QueueRedraw(&kRects[2], g_queuedModes[1]);
    }
}

struct ProbedHost {
    explicit ProbedHost(int backAlpha) : t(100, 20, backAlpha) {
        for (int i = 0; i < 3; ++i) {
            probes[i].Make(t.window, kRects[i]);
            probes[i].EP_DISABLED = 1;
        }
        // Drains the paints caused by creation before the callbacks are set, so nothing is
        // recorded for them.
        DrainQueue();
        probes[0].onMessage = &QueueTwoMoreOnce;
        probes[1].onMessage = probes[2].onMessage = [](TestElement& self, UINT msg) {
            if (msg == EM_QUERYDISABLEDLOOK) g_composed.push_back(self.Self());
        };
        g_host = &t.host;
        // Clears entries a previous case left in the shared list.
        g_composed.clear();
    }
    // Clears g_host so no callback reaches a host that has been destroyed.
    ~ProbedHost() { g_host = nullptr; }
    TestHost t;
    TestElement probes[3];
};

TEST(RedrawQueue, ALayeredHostIsPresentedOncePerFlushAnotherOncePerRectangle) {
    struct Case {
        int backAlpha;
        int layeredPresents, screenBlits;
    };
    // A back alpha of 255 gives a layered host, expected to present once for the whole flush; -1
    // gives a window that gets one blit per composed rectangle, three here.
    for (const Case c : {Case{255, 1, 0}, Case{-1, 0, 3}}) {
        ProbedHost p(c.backAlpha);
        PresentCounter counter(p.t.host.HP_WINDOWDC);
        ASSERT_TRUE(counter.Installed());
        p.t.host.QueueRedraw(&kRects[0], kRedrawAppend);
        // The two rectangles queued during the first composition are composed within this same
        // QueueRedraw call, after it and in queue order.
        EXPECT_EQ(g_composed, (std::vector<Handle>{p.probes[0].Self(), p.probes[1].Self(), p.probes[2].Self()}));
        EXPECT_EQ(g_layeredPresents, c.layeredPresents) << c.backAlpha;
        EXPECT_EQ(g_screenBlits, c.screenBlits) << c.backAlpha;
        // The queue is busy while composing and idle once the flush ends.
        EXPECT_EQ(g_idleWhileComposing, 0);
        EXPECT_EQ(p.t.host.HP_REDRAWQUEUE.IsIdle(), 1);
    }
}

TEST(RedrawQueue, ModesDecideWhereAndWhenARectangleIsComposed) {
    struct Case {
        const char* name;
        int second, third;
        std::vector<int> order;  // probe indexes in composition order
    };
    // Prepend puts kRects[2] ahead of kRects[1], giving 0, 2, 1. At once composes kRects[2] inside
    // probe 0's composition, also before 1. Mode 7 for the second rectangle means probe 1 is never
    // composed.
    const Case cases[] = {
        {"append", kRedrawAppend, kRedrawAppend, {0, 1, 2}},
        {"prepend", kRedrawAppend, kRedrawPrepend, {0, 2, 1}},
        {"at once", kRedrawAppend, kRedrawAtOnce, {0, 2, 1}},
        {"unknown mode", 7, kRedrawAppend, {0, 2}},
    };
    for (const Case& c : cases) {
        ProbedHost p(-1);
        g_queuedModes[0] = c.second;
        g_queuedModes[1] = c.third;
        p.t.host.QueueRedraw(&kRects[0], kRedrawAppend);
        std::vector<Handle> expected;
        for (const int i : c.order) expected.push_back(p.probes[i].Self());
        EXPECT_EQ(g_composed, expected) << c.name;
    }
    // Sets the shared modes back, so later tests queue by appending.
    g_queuedModes[0] = g_queuedModes[1] = kRedrawAppend;
}

// The red element covers x 40 to 60; the back buffer is green and the screen black. One blit
// carries the red to the screen at x 50, while x 10, outside the redrawn rectangle, stays 0 even
// though the back buffer there is green.
TEST(RedrawQueue, AtOnceComposesAndPresentsBeforeTheFlush) {
    TestHost t(100, 20);
    TestElement e(0xFFFF0000);
    e.Make(t.window, kRects[1]);
    DrainQueue();
    t.FillBackBuffer(0xFF00FF00);
    t.FillScreen(0);
    PresentCounter counter(t.host.HP_WINDOWDC);
    t.host.QueueRedraw(&kRects[1], kRedrawAtOnce);
    EXPECT_EQ(g_screenBlits, 1);
    EXPECT_EQ(t.ScreenPixel(50, 10), 0xFFFF0000u);
    EXPECT_EQ(t.ScreenPixel(10, 10), 0u);
}

// Each change shows the window once: a move its old and new rectangles together, an at-once
// redraw with the flush after it, a transition its first frame (its start composes only).
TEST(RedrawQueue, EachChangeIsPresentedOnce) {
    using Change = void (*)(TestHost& t, TestElement& e);
    const Change move = [](TestHost&, TestElement& e) { e.Move(50, 0); };
    const Change atOnce = [](TestHost& t, TestElement&) { t.host.QueueRedraw(&kRects[0], kRedrawAtOnce); };
    const Change start = [](TestHost&, TestElement& e) {
        e.Transition(4);
        e.colour = 0xFF0000FF;
        e.Repaint();
    };
    const Change startAndTick = [](TestHost& t, TestElement& e) {
        e.Transition(4);
        e.colour = 0xFF0000FF;
        e.Repaint();
        // Calls the timer routine by hand with the element's handle plus one as the timer id,
        // which produces the transition's first frame.
        Element::TransitionTimerProc(t.window, WM_TIMER, e.Self() + 1, 0);
    };
    struct Case {
        const char* name;
        int backAlpha;
        Change change;
        int layeredPresents, screenBlits;
    };
    // A move shows its old and new rectangles in one layered present or in two blits; a transition
    // start composes but presents nothing.
    const Case cases[] = {
        {"move, layered", 255, move, 1, 0},
        {"move", -1, move, 0, 2},
        {"at once, layered", 255, atOnce, 1, 0},
        {"at once", -1, atOnce, 0, 1},
        {"transition start, layered", 255, start, 0, 0},
        {"transition start", -1, start, 0, 0},
        {"transition frame, layered", 255, startAndTick, 1, 0},
        {"transition frame", -1, startAndTick, 0, 1},
    };
    for (const Case& c : cases) {
        TestHost t(100, 20, c.backAlpha);
        TestElement e(0xFFFF0000);
        // Long enough that the real timer never fires while the case runs.
        e.Create(t.window, kRects[0], kKindButton, 1, {.transitionInterval = 100000});
        DrainQueue();
        PresentCounter counter(t.host.HP_WINDOWDC);
        ASSERT_TRUE(counter.Installed());
        c.change(t, e);
        EXPECT_EQ(g_layeredPresents, c.layeredPresents) << c.name;
        EXPECT_EQ(g_screenBlits, c.screenBlits) << c.name;
    }
}

TEST(RedrawQueue, ALayeredHostShowsWhatChangedSinceItWasLastShown) {
    TestHost t(100, 20, 255);
    TestElement e(0xFFFF0000);
    // The element covers x 40 to 60 of a 100 x 20 layered host.
    e.Make(t.window, kRects[1]);
    DrainQueue();
    PresentCounter counter(t.host.HP_WINDOWDC);
    ASSERT_TRUE(counter.Installed());
    const auto expectPresent = [&](const char* step, RECT dirty) {
        EXPECT_EQ(g_layeredPresents, 1) << step;
        EXPECT_TRUE(EqualRect(&g_lastDirty, &dirty)) << step << ": " << g_lastDirty.left << "," << g_lastDirty.top
                                                     << "," << g_lastDirty.right << "," << g_lastDirty.bottom;
        g_layeredPresents = 0;
    };
    e.Repaint();
    expectPresent("repaint", RECT{40, 0, 60, 20});
    e.Move(70, 0);
    // The old rectangle, 40 to 60, and the new one, 70 to 90, are joined into 40 to 90.
    expectPresent("move: old and new rectangle", RECT{40, 0, 90, 20});
    // An area composed without being shown joins the next present.
    PaintElementArea(t.window, kRects[0], t.host, t.host.HP_GRAPHICS, 0);
    e.Repaint();
    // The unshown 0 to 20 joined with the element's 70 to 90 gives 0 to 90.
    expectPresent("repaint after a composition", RECT{0, 0, 90, 20});
    // A present request shows the whole window, and what it showed is not shown again.
    PaintElementArea(t.window, kRects[0], t.host, t.host.HP_GRAPHICS, 0);
    t.host.WindowProc(EM_PRESENT, 0, 0);
    expectPresent("present request", RECT{});
    e.Repaint();
    // Only the element's 70 to 90, because the present request already showed the area composed at
    // x 0 to 20.
    expectPresent("repaint after a present request", RECT{70, 0, 90, 20});
    // The whole window is shown whole.
    PaintElementArea(t.window, {0, 0, 100, 20}, t.host, t.host.HP_GRAPHICS, 1);
    expectPresent("whole", RECT{});
    // A flush with nothing composed since shows the whole window, as before there was a part.
    t.host.HP_REDRAWQUEUE.Flush();
    expectPresent("nothing known", RECT{});
}

// The red element covers kRects[0] and the back buffer is filled green, so a green pixel at (10,
// 10) means the element was not composed.
TEST(RedrawQueue, AFlushWhileBusyPresentsNothing) {
    TestHost t(100, 20, 255);
    TestElement e(0xFFFF0000);
    e.Make(t.window, kRects[0]);
    DrainQueue();
    t.FillBackBuffer(0xFF00FF00);
    PresentCounter counter(t.host.HP_WINDOWDC);
    t.host.HP_BUSY = 1;
    t.host.QueueRedraw(&kRects[0], kRedrawAppend);
    // While busy, the flush still reports 1, yet nothing is composed or presented.
    EXPECT_EQ(t.host.HP_REDRAWQUEUE.Flush(), 1);
    // A present request while busy also shows nothing.
    t.host.WindowProc(EM_PRESENT, 0, 0);
    EXPECT_EQ(g_layeredPresents, 0);
    EXPECT_EQ(t.Pixel(10, 10), 0xFF00FF00u);
    // The entries were consumed: the next flush after the busy phase has nothing left over.
    t.host.HP_BUSY = 0;
    // The flush after the busy phase finds nothing queued. Its one layered present is the whole
    // window, as for a flush with nothing composed since.
    EXPECT_EQ(t.host.HP_REDRAWQUEUE.Flush(), 0);
    EXPECT_EQ(t.Pixel(10, 10), 0xFF00FF00u);
    EXPECT_EQ(g_layeredPresents, 1);
}

}  // namespace
