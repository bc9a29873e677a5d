/*
 * Tests the clip helpers. Each case sets a clip on a fresh 40 by 40 canvas, and then a fill of the
 * whole canvas must colour the chosen points inside the clip and leave the others empty.
 * Rectangles, an intersection, a path, a region taken from GDI, and a cleared clip are covered. A
 * last test checks that missing inputs produce nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/DrawTestSupport.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/PathsAndRegions.h"

namespace toolkit {
namespace {

using testing_support::SharpCanvas;

struct ClipCase {
    const char* name;
    // Runs against the canvas's graphics before the fill. ASSERT/EXPECT inside it report on the
    // running test.
    std::function<void(GpGraphics*)> clip;
    std::vector<std::pair<int, int>> painted, clear;
};

class Clipping : public ::testing::TestWithParam<ClipCase> {};

// After clipping, a fill of the whole canvas paints only inside the clip.
TEST_P(Clipping, LimitsLaterDrawing) {
    SharpCanvas canvas(40, 40);
    GetParam().clip(canvas.Graphics());
    const BrushPtr brush = MakeSolidBrush(0xFEFF0000);
    // Fills the whole canvas, so any pixel still zero afterwards was kept out by the clip.
    gdip::GdipFillRectangle(canvas.Graphics(), brush.get(), 0, 0, 40, 40);
    for (const auto& [x, y] : GetParam().painted) EXPECT_NE(canvas.Pixel(x, y), 0u) << x << "," << y;
    for (const auto& [x, y] : GetParam().clear) EXPECT_EQ(canvas.Pixel(x, y), 0u) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Clipping,
    ::testing::Values(
        ClipCase{"Rect",
                 [](GpGraphics* g) { ClipToRect(g, {10, 10, 10, 10}, Gdiplus::CombineModeReplace); },
                 {{10, 10}, {19, 19}},
                 {{9, 10}, {20, 15}, {15, 20}, {30, 30}}},
        ClipCase{"RectIntersected",
                 [](GpGraphics* g) {
                     // The intersection of 0..19 and 10..29 is 10..19 on both axes, so (12, 12)
                     // and (19, 19) are inside it while (5, 15) and (15, 5) are not.
                     ClipToRect(g, {0, 0, 20, 20}, Gdiplus::CombineModeReplace);
                     ClipToRect(g, {10, 10, 20, 20}, Gdiplus::CombineModeIntersect);
                 },
                 {{12, 12}, {19, 19}},
                 {{5, 5}, {25, 25}, {5, 15}, {15, 5}}},
        ClipCase{"Path",
                 [](GpGraphics* g) {
                     PathPtr circle = MakePath(Gdiplus::FillModeAlternate);
                     // The circle's centre is (20, 20) and its radius 15. (20, 6) is 14 from the
                     // centre and lies inside; (6, 6) is about 19.8 away and (2, 20) is 18 away,
                     // so both lie outside.
                     ASSERT_TRUE(AddEllipseToPath(circle.get(), 5, 5, 30, 30));
                     ClipToPath(g, circle.get(), Gdiplus::CombineModeReplace);
                     // The path is deleted once the clip is set, which shows the clip does not
                     // depend on it; DeletePath also empties the pointer.
                     DeletePath(circle);
                     EXPECT_FALSE(circle);
                 },
                 {{20, 20}, {20, 6}, {6, 20}},
                 {{6, 6}, {33, 33}, {2, 20}}},
        ClipCase{"RegionFromGdi",
                 [](GpGraphics* g) {
                     // GDI region edges exclude right and bottom, so this covers 25..34 by 5..14.
                     // That is why (34, 14) is painted and (35, 10) and (30, 15) are not.
                     HRGN gdiRegion = CreateRectRgn(25, 5, 35, 15);
                     RegionPtr region = RegionFromHrgn(gdiRegion);
                     ASSERT_TRUE(region);
                     ClipToRegion(g, region.get(), Gdiplus::CombineModeReplace);
                     DeleteRegion(region);
                     // Deleting the converted region also empties its pointer.
                     EXPECT_FALSE(region);
                     RECT box{};
                     EXPECT_EQ(GetRgnBox(gdiRegion, &box), SIMPLEREGION) << "the GDI region stays usable";
                     DeleteObject(gdiRegion);
                 },
                 {{25, 5}, {34, 14}},
                 {{24, 5}, {35, 10}, {30, 15}, {10, 10}}},
        ClipCase{"Cleared",
                 [](GpGraphics* g) {
                     ClipToRect(g, {10, 10, 5, 5}, Gdiplus::CombineModeReplace);
                     // After clearing, the whole canvas is painted, corners included.
                     ClearClip(g);
                 },
                 {{0, 0}, {39, 39}, {12, 12}},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A null GDI region gives no region, and a null path makes the ellipse call fail.
TEST(PathsAndRegions, MissingInputsGiveNothing) {
    EXPECT_FALSE(RegionFromHrgn(nullptr));
    EXPECT_FALSE(AddEllipseToPath(nullptr, 0, 0, 10, 10));
}

}  // namespace
}  // namespace toolkit
