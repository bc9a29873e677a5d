// Transitions driven by calling the element's transition timer routine by hand.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/ElementTransition.h"

using namespace toolkit;
using namespace testing_support;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kBlack = 0xFF000000;
constexpr int kFrames = 4;
// Long enough that the real timer never fires while a test runs.
constexpr int kInterval = 100000;

// A red element at (20, 20, 40, 30) whose next paint turns it blue through a transition.
struct TransitionSetup {
    explicit TransitionSetup(int effect) : t(120, 90) {
        e.Create(t.window, {20, 20, 40, 30}, kKindButton, 1, {.transitionInterval = kInterval});
        DrainQueue();
        e.TransitionEffect(effect);
        e.Transition(kFrames);
        e.colour = kBlue;
        e.ClearLog();
        e.Repaint();
    }
    void Tick() { Element::TransitionTimerProc(t.window, WM_TIMER, e.Self() + 1, 0); }

    TestHost t;
    TestElement e{kRed};
};

TEST(ElementTransition, APaintWithATransitionStartsFromTheOldLook) {
    TransitionSetup s(0);
    EXPECT_EQ(s.e.Count(EM_TRANSITIONSTART), 1);
    EXPECT_NE(s.e.EP_TRANSITION_SNAPSHOT, nullptr);
    EXPECT_EQ(s.e.GetTransitionFrame(), 0);
    // Frame 0: the old look stays, also when the area is composed again.
    EXPECT_EQ(s.t.Pixel(40, 35), kRed);
    s.t.ComposeAll();
    EXPECT_EQ(s.t.Pixel(40, 35), kRed);
}

TEST(ElementTransition, ACrossFadeBlendsTheNewLookInByFrame) {
    TransitionSetup s(0);
    for (int frame = 1; frame < kFrames; ++frame) {
        s.Tick();
        const int constantAlpha = 255 * frame / kFrames;  // 63, 127, 191
        const std::uint32_t p = s.t.Pixel(40, 35);
        EXPECT_NEAR(BlueOf(p), constantAlpha, 2) << frame;
        EXPECT_NEAR(RedOf(p), 255 - constantAlpha, 2) << frame;
        EXPECT_EQ(s.e.Count(EM_TRANSITIONEND), 0);
        EXPECT_EQ(s.t.Pixel(10, 10), kBlack);
    }
    s.Tick();
    EXPECT_EQ(s.t.Pixel(40, 35), kBlue);
    EXPECT_EQ(s.t.ScreenPixel(40, 35), kBlue);
    EXPECT_EQ(s.e.Count(EM_TRANSITIONEND), 1);
    EXPECT_EQ(s.e.EP_TRANSITION_SNAPSHOT, nullptr);
    EXPECT_EQ(s.e.GetTransitionFrame(), 0);
}

TEST(ElementTransition, SlidesMoveByTheStepPerFrame) {
    // Element (20, 20, 40, 30), four frames: vertical steps of 7 (trunc(30 / 4)), horizontal of 10.
    struct Case {
        const char* name;
        int effect;
        bool vertical;
        int (*boundary)(int frame);  // first row or column past the dividing line
        std::uint32_t before, after;
    };
    const Case cases[] = {
        {"down", 1, true, [](int f) { return 20 + 7 * f; }, kBlue, kRed},
        {"up", 2, true, [](int f) { return 50 - 7 * f; }, kRed, kBlue},
        {"right", 3, false, [](int f) { return 20 + 10 * f; }, kBlue, kRed},
        {"left", 4, false, [](int f) { return 60 - 10 * f; }, kRed, kBlue},
    };
    for (const Case& c : cases) {
        TransitionSetup s(c.effect);
        for (int frame = 1; frame < kFrames; ++frame) {
            s.Tick();
            const int b = c.boundary(frame);
            const auto at = [&](int offset) { return c.vertical ? s.t.Pixel(40, b + offset) : s.t.Pixel(b + offset, 35); };
            EXPECT_EQ(at(-1), c.before) << c.name << " frame " << frame;
            EXPECT_EQ(at(0), c.after) << c.name << " frame " << frame;
            // Nothing is drawn outside the element while its rectangle is composed.
            EXPECT_EQ(s.t.Pixel(40, 15), kBlack) << c.name;
            EXPECT_EQ(s.t.Pixel(65, 35), kBlack) << c.name;
        }
        s.Tick();
        EXPECT_EQ(s.t.Pixel(40, 21), kBlue) << c.name;
        EXPECT_EQ(s.t.Pixel(58, 48), kBlue) << c.name;
        EXPECT_EQ(s.e.Count(EM_TRANSITIONEND), 1) << c.name;
    }
}

TEST(ElementTransition, ASlideStaysInsideTheElementWhenALargerAreaIsComposed) {
    for (const int effect : {1, 2, 3, 4}) {
        TransitionSetup s(effect);
        s.Tick();  // composes the element's rectangle
        const POINT inside[] = {{20, 20}, {59, 49}, {40, 35}};
        std::uint32_t framed[3];
        for (int i = 0; i < 3; ++i) framed[i] = s.t.Pixel(inside[i].x, inside[i].y);
        s.t.ComposeAll();
        // Just outside each edge of (20, 20, 40, 30), where the moving looks would reach.
        for (const POINT p : {POINT{40, 19}, POINT{40, 50}, POINT{19, 35}, POINT{60, 35}})
            EXPECT_EQ(s.t.Pixel(p.x, p.y), kBlack) << "effect " << effect << " at " << p.x << "," << p.y;
        // Inside, the same frame as when only the element was composed.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.t.Pixel(inside[i].x, inside[i].y), framed[i]) << effect;
    }
}

class SelfDrawingElement : public TestElement {
public:
    SelfDrawingElement() : TestElement(kRed) {}
    TransitionPaintBlock block{};
    int blocks = 0;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == EM_PAINTTRANSITION) {
            block = *reinterpret_cast<const TransitionPaintBlock*>(lParam);
            ++blocks;
            return 1;
        }
        return TestElement::OnMessage(msg, wParam, lParam);
    }
};

TEST(ElementTransition, AClassMayDrawTheFrameItself) {
    TestHost t(120, 90);
    SelfDrawingElement e;
    e.Create(t.window, {20, 20, 40, 30}, kKindGlowButton, 1, {.transitionInterval = kInterval});
    DrainQueue();
    e.Transition(kFrames);
    e.colour = kBlue;
    e.Repaint();
    Element::TransitionTimerProc(t.window, WM_TIMER, e.Self() + 1, 0);
    ASSERT_EQ(e.blocks, 1);
    EXPECT_EQ(e.block.memDc, t.host.HP_MEMDC);
    EXPECT_EQ(e.block.graphics, t.host.HP_GRAPHICS);
    EXPECT_EQ(e.block.bitmap, e.EP_BITMAP);
    EXPECT_EQ(e.block.snapshot, e.EP_TRANSITION_SNAPSHOT);
    EXPECT_EQ(e.block.rect, e.EP_RECT);
    EXPECT_EQ(e.block.clipLeft, 20.0f);
    EXPECT_EQ(e.block.clipTop, 20.0f);
    // The toolkit drew nothing over the restored background.
    EXPECT_EQ(t.Pixel(40, 35), kBlack);
}

TEST(ElementTransition, ATimerForAnElementThatIsGoneDoesNothing) {
    TransitionSetup s(0);
    const Handle handle = s.e.Self();
    s.e.Destroy();
    DrainQueue();
    s.t.FillBackBuffer(kRed);
    Element::TransitionTimerProc(s.t.window, WM_TIMER, handle + 1, 0);
    EXPECT_EQ(s.t.Pixel(40, 35), kRed);
}

TEST(ElementTransition, AnElementDestroyedWhileItsFrameIsComposedIsToldNothingMore) {
    TransitionSetup s(0);
    // A class answering the frame's own message may go; so may any other element's.
    s.e.onMessage = [](TestElement& self, UINT msg) {
        if (msg == EM_PAINTTRANSITION) self.Destroy();
    };
    s.Tick();
    ASSERT_FALSE(s.e.IsCreated());
    EXPECT_EQ(s.e.Count(EM_TRANSITIONEND), 0) << "the transition of an element that went was ended on it";
    DrainQueue();
}

}  // namespace
