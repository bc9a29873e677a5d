// Composition of the back buffer from the background and the element tree.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/HostFixture.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/ElementPainting.h"

using namespace toolkit;
using namespace testing_support;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kBlack = 0xFF000000;

TEST(ElementComposition, LaterSiblingsArePaintedOverEarlierOnes) {
    TestHost t(120, 60);
    TestElement a(kRed), b(kBlue);
    a.Make(t.window, {0, 0, 60, 40});
    b.Make(t.window, {30, 0, 60, 40});
    t.ComposeAll();
    EXPECT_EQ(t.Pixel(10, 20), kRed);
    EXPECT_EQ(t.Pixel(45, 20), kBlue);
    EXPECT_EQ(t.Pixel(80, 20), kBlue);
    EXPECT_EQ(t.Pixel(100, 50), kBlack);
    b.SetZOrder(2);
    t.ComposeAll();
    EXPECT_EQ(t.Pixel(45, 20), kRed);
}

TEST(ElementComposition, AlphaAndTheDisabledLook) {
    struct Case {
        int alpha;
        bool disabled;
        std::optional<LRESULT> lookAnswer;
        int expected;
    };
    const Case cases[] = {
        {255, false, std::nullopt, 255}, {100, false, std::nullopt, 100}, {255, true, std::nullopt, 127},
        {100, true, std::nullopt, 50},   {255, true, 0, 255},
    };
    for (const Case& c : cases) {
        TestHost t(60, 60, -1, 0);  // transparent background: the pixel's alpha is the element's
        TestElement e(0xFFFFFFFF);
        e.Make(t.window, {10, 10, 30, 30});
        if (c.lookAnswer) e.answers[EM_QUERYDISABLEDLOOK] = *c.lookAnswer;
        e.Alpha(c.alpha, 0);
        e.EP_DISABLED = c.disabled ? 1 : 0;
        t.ComposeAll();
        EXPECT_NEAR(AlphaOf(t.Pixel(25, 25)), c.expected, 1) << c.alpha << " " << c.disabled;
        EXPECT_EQ(AlphaOf(t.Pixel(5, 5)), 0);
        if (c.disabled) {
            EXPECT_EQ(e.Count(EM_QUERYDISABLEDLOOK), 1);
        }
    }
}

TEST(ElementComposition, ChildrenAreClippedToTheirParent) {
    TestHost t(100, 100);
    TestElement parent(kGreen), child(kRed), sibling(kBlue);
    parent.Make(t.window, {10, 10, 40, 40});
    child.Create(parent, {30, 30, 40, 40}, 2, 1);
    sibling.Make(t.window, {70, 0, 20, 20});
    t.ComposeAll();
    EXPECT_EQ(t.Pixel(20, 20), kGreen);
    EXPECT_EQ(t.Pixel(40, 40), kRed);
    EXPECT_EQ(t.Pixel(60, 60), kBlack);  // the child's part outside its parent
    EXPECT_EQ(t.Pixel(40, 60), kBlack);
    // The clip is back to the whole area for the siblings after the parent.
    EXPECT_EQ(t.Pixel(80, 10), kBlue);
}

TEST(ElementComposition, OnlyVisibleOneIsComposed) {
    for (const int visible : {0, 2, 1}) {
        TestHost t(60, 60);
        TestElement e(kRed);
        e.Make(t.window, {10, 10, 30, 30}, visible);
        t.ComposeAll();
        EXPECT_EQ(t.Pixel(25, 25), visible == 1 ? kRed : kBlack) << visible;
    }
}

TEST(ElementComposition, AnElementTouchingTheDamagedAreaIsNotComposed) {
    // The disabled element is asked for its look exactly when it is composed.
    TestHost t(200, 200);
    TestElement e;
    e.Make(t.window, {50, 50, 50, 50});
    e.EP_DISABLED = 1;
    struct Case {
        RectF area;
        int composed;
    };
    const Case cases[] = {
        {{100, 50, 50, 50}, 0}, {{0, 50, 50, 50}, 0},   {{50, 100, 50, 50}, 0}, {{50, 0, 50, 50}, 0},
        {{99, 50, 50, 50}, 1},  {{50, 99.5f, 10, 10}, 1}, {{60, 60, 5, 5}, 1},  {{0, 0, 200, 200}, 1},
    };
    for (const Case& c : cases) {
        e.ClearLog();
        PaintElementArea(t.window, c.area, t.host, t.host.HP_GRAPHICS, 0);
        EXPECT_EQ(e.Count(EM_QUERYDISABLEDLOOK), c.composed) << c.area.x << "," << c.area.y;
        EXPECT_EQ(RectsIntersect(c.area, e.EP_RECT), c.composed == 1);
    }
}

TEST(ElementComposition, ComposingRestoresTheBackgroundOnlyUnderTheArea) {
    TestHost t(100, 100, -1, kGreen);
    t.FillBackBuffer(kBlue);
    PaintElementArea(t.window, {10, 10, 20, 20}, t.host, t.host.HP_GRAPHICS, 1);
    EXPECT_EQ(t.Pixel(15, 15), kGreen);
    EXPECT_EQ(t.Pixel(35, 35), kBlue);
    // Presented to the window for the area only.
    EXPECT_EQ(t.ScreenPixel(15, 15), kGreen);
    EXPECT_EQ(t.ScreenPixel(35, 35), 0u);
    // Nothing at all while the host is busy.
    t.host.HP_BUSY = 1;
    t.FillBackBuffer(kBlue);
    PaintElementArea(t.window, {10, 10, 20, 20}, t.host, t.host.HP_GRAPHICS, 1);
    EXPECT_EQ(t.Pixel(15, 15), kBlue);
    t.host.HP_BUSY = 0;
}

TEST(ElementPaint, APaintComposesAndPresentsItsElement) {
    TestHost t(100, 60);
    TestElement e(kRed);
    e.Make(t.window, {10, 10, 30, 30});
    DrainQueue();
    EXPECT_EQ(t.Pixel(20, 20), kRed);
    EXPECT_EQ(t.ScreenPixel(20, 20), kRed);
    e.colour = kBlue;
    e.Repaint();
    EXPECT_EQ(t.ScreenPixel(20, 20), kBlue);
}

TEST(ElementPaint, WithRedrawDisabledOnlyTheBitmapChanges) {
    TestHost t(100, 60);
    TestElement e(kRed);
    e.Make(t.window, {10, 10, 30, 30});
    DrainQueue();
    e.DisableRedraw();
    e.colour = kBlue;
    e.Repaint();
    Gdiplus::ARGB bitmapPixel = 0;
    gdip::GdipBitmapGetPixel(e.EP_BITMAP, 5, 5, &bitmapPixel);
    EXPECT_EQ(bitmapPixel, kBlue);
    EXPECT_EQ(t.Pixel(20, 20), kRed);
    t.ComposeAll();
    EXPECT_EQ(t.Pixel(20, 20), kBlue);
}

// A paint of an element destroyed with a transition armed neither begins nor, ended anyway,
// starts the transition or asks its old window for a redraw.
TEST(ElementPaint, AnElementThatIsNotCreatedNeitherBeginsNorEndsAPaint) {
    TestHost t(100, 100);
    TestElement e;
    e.Make(t.window, {0, 0, 50, 50});
    e.Destroy();
    e.EP_TRANSITION_INTERVAL = 10;
    e.EP_TRANSITION_FRAMES = 5;
    e.EP_TRANSITION_FRAME = 3;
    e.ClearLog();
    t.FillScreen(kGreen);  // a redraw of the old place would present the black background here
    PaintContext context;
    EXPECT_FALSE(BeginElementPaint(e, context));
    EndElementPaint(e, context);
    EXPECT_TRUE(e.log.empty());
    EXPECT_EQ(e.EP_TRANSITION_FRAME, 3);
    EXPECT_EQ(t.ScreenPixel(10, 10), kGreen);
}

}  // namespace
