/*
 * Tests the fill, pen and rounded-rectangle helpers on a canvas without antialiasing. A
 * rectangle's ink must stay within its x..x+w-1 and y..y+h-1 pixels, for fills, paths and outlines
 * alike. Further tests cover rounded corners, dashes, the direction of gradients, and the default
 * line width. The colour 0xFEFF0000 is stored premultiplied as 0xFEFE0000, since 255 * 254 / 255 =
 * 254.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/DrawTestSupport.h"
#include "toolkit/base/Colour.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/Pen.h"
#include "toolkit/draw/RoundRect.h"

namespace toolkit {
namespace {

using testing_support::SharpCanvas;

constexpr Argb kRed = 0xFEFF0000;

struct FillCase {
    const char* name;
    // Draws into the given rectangle. The gradient case uses the same colour at both ends, so it
    // paints a flat red.
    std::function<void(GpGraphics*, const RectF&)> fill;
};

class FillExtent : public ::testing::TestWithParam<FillCase> {};

// A fill of (x, y, w, h) never reaches past x + w - 1 or y + h - 1, nor before x or y, and covers
// the whole inside. (Whether the last column and row get antialiased coverage is the platform's.)
TEST_P(FillExtent, StaysInsideItsRectangleAndCoversIt) {
    SharpCanvas canvas(40, 30);
    // The last column is 10 + 12 - 1 = 21 and the last row 8 + 9 - 1 = 16; columns 9 and 22 and
    // rows 7 and 17 must stay empty.
    const RectF rect{10, 8, 12, 9};
    GetParam().fill(canvas.Graphics(), rect);
    for (int x = 9; x <= 22; ++x) {
        EXPECT_EQ(canvas.Pixel(x, 7), 0u) << "above, x=" << x;
        EXPECT_EQ(canvas.Pixel(x, 17), 0u) << "below, x=" << x;
    }
    for (int y = 7; y <= 17; ++y) {
        EXPECT_EQ(canvas.Pixel(9, y), 0u) << "left, y=" << y;
        EXPECT_EQ(canvas.Pixel(22, y), 0u) << "right, y=" << y;
    }
    // The inside, without its outermost ring, must be fully covered in the premultiplied colour.
    for (int y = 9; y <= 15; ++y)
        for (int x = 11; x <= 20; ++x) ASSERT_EQ(canvas.Pixel(x, y), 0xFEFE0000u) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Fills, FillExtent,
    ::testing::Values(
        FillCase{"Gradient", [](GpGraphics* g, const RectF& r) { FillGradientRect(g, r, kRed, kRed); }},
        FillCase{"SquareRoundRect", [](GpGraphics* g, const RectF& r) { FillRoundRect(g, r, 1, kRed); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillRoundRect, CornerPixelsStayClear) {
    SharpCanvas canvas(60, 40);
    // With a corner size of 12 the four corner pixels, at 5 and 44 across and 5 and 28 down, fall
    // outside the curve.
    FillRoundRect(canvas.Graphics(), {5, 5, 40, 24}, 12, kRed);
    for (const auto& [x, y] : {std::pair{5, 5}, {44, 5}, {5, 28}, {44, 28}}) EXPECT_EQ(canvas.Pixel(x, y), 0u) << x << "," << y;
    // The edges between the corners are painted.
    for (const auto& [x, y] : {std::pair{25, 5}, {5, 16}, {25, 27}, {43, 16}}) EXPECT_NE(canvas.Pixel(x, y), 0u) << x << "," << y;
}

TEST(FillRoundRect, CornerSizeBelowOneGivesSquareCorners) {
    SharpCanvas square(40, 30), zero(40, 30);
    FillRoundRect(square.Graphics(), {5, 5, 20, 10}, 1, kRed);
    // A corner size of 0.5 must draw pixel for pixel what size 1 draws, the square case.
    FillRoundRect(zero.Graphics(), {5, 5, 20, 10}, 0.5f, kRed);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(zero.Pixel(x, y), square.Pixel(x, y)) << x << "," << y;
    EXPECT_NE(zero.Pixel(15, 10), 0u);
}

class RoundRectBounds : public ::testing::TestWithParam<int> {};

TEST_P(RoundRectBounds, SpanFromOriginToWidthAndHeightLessOne) {
    // Corner sizes 0 and 30 are included, the second as large as the height.
    const PathPtr path = RoundRectPath({0, 0, 100, 30}, GetParam(), Gdiplus::FillModeAlternate);
    ASSERT_TRUE(path);
    Gdiplus::RectF bounds;
    ASSERT_EQ(gdip::GdipGetPathWorldBounds(path.get(), &bounds, nullptr, nullptr), Gdiplus::Ok);
    EXPECT_NEAR(bounds.X, 0, 0.01);
    EXPECT_NEAR(bounds.Y, 0, 0.01);
    // The path runs from 0 to 99 across and 0 to 29 down, one less than the width and height.
    EXPECT_NEAR(bounds.X + bounds.Width, 99, 0.01);
    EXPECT_NEAR(bounds.Y + bounds.Height, 29, 0.01);
}

INSTANTIATE_TEST_SUITE_P(CornerSizes, RoundRectBounds, ::testing::Values(0, 1, 2, 9, 30));

TEST(DrawRoundRect, OutlinesAlongTheLastColumnAndRow) {
    SharpCanvas canvas(60, 40);
    DrawRoundRect(canvas.Graphics(), {5, 5, 40, 24}, 8, kRed);
    // The outline lies on rows 5 and 28 and columns 5 and 44, which are 5 + 24 - 1 and 5 + 40 - 1.
    EXPECT_NE(canvas.Pixel(25, 5), 0u);
    EXPECT_NE(canvas.Pixel(25, 28), 0u);
    EXPECT_NE(canvas.Pixel(5, 16), 0u);
    EXPECT_NE(canvas.Pixel(44, 16), 0u);
    EXPECT_EQ(canvas.Pixel(25, 16), 0u) << "the inside stays empty";
    EXPECT_EQ(canvas.Pixel(5, 5), 0u) << "the corner is rounded off";
    // Nothing is drawn one step past the last row or column.
    EXPECT_EQ(canvas.Pixel(25, 29), 0u);
    EXPECT_EQ(canvas.Pixel(45, 16), 0u);
}

TEST(DrawRoundRect, DashStyleLeavesGapsAlongAnEdge) {
    SharpCanvas solid(80, 20), dashed(80, 20);
    DrawRoundRect(solid.Graphics(), {2, 2, 70, 12}, 4, kRed);
    DrawRoundRect(dashed.Graphics(), {2, 2, 70, 12}, 4, kRed, Gdiplus::DashStyleDash);
    int solidPainted = 0, dashedPainted = 0;
    // Columns 10 to 59 of the top edge, 50 in all, which keeps the rounded corners out.
    for (int x = 10; x < 60; ++x) {
        solidPainted += solid.Pixel(x, 2) != 0;
        dashedPainted += dashed.Pixel(x, 2) != 0;
    }
    EXPECT_EQ(solidPainted, 50);
    EXPECT_GT(dashedPainted, 10);
    EXPECT_LT(dashedPainted, 45);
}

struct GradientCase {
    const char* name;
    std::optional<Gdiplus::LinearGradientMode> mode;
    std::pair<int, int> startPoint, endPoint;
};

class GradientDirection : public ::testing::TestWithParam<GradientCase> {};

// Red blends to blue: near the start the red part dominates, near the end the blue part.
TEST_P(GradientDirection, RunsFromStartToEndColour) {
    SharpCanvas canvas(50, 50);
    // The rectangle is 41 wide and high; with no mode given, the gradient is expected to run top
    // to bottom.
    FillGradientRect(canvas.Graphics(), {0, 0, 41, 41}, 0xFEFF0000, 0xFE0000FF, GetParam().mode);
    const auto [sx, sy] = GetParam().startPoint;
    const auto [ex, ey] = GetParam().endPoint;
    const ArgbParts start = SplitArgb(canvas.Pixel(sx, sy));
    const ArgbParts end = SplitArgb(canvas.Pixel(ex, ey));
    EXPECT_GT(start.red, 200);
    EXPECT_LT(start.blue, 50);
    EXPECT_LT(end.red, 50);
    EXPECT_GT(end.blue, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GradientDirection,
    ::testing::Values(GradientCase{"VerticalByDefault", std::nullopt, {20, 0}, {20, 39}},
                      GradientCase{"Vertical", Gdiplus::LinearGradientModeVertical, {5, 1}, {5, 38}},
                      GradientCase{"Horizontal", Gdiplus::LinearGradientModeHorizontal, {0, 20}, {39, 20}},
                      GradientCase{"ForwardDiagonal", Gdiplus::LinearGradientModeForwardDiagonal, {1, 1}, {38, 38}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrokeLine, WidthDefaultsToOnePixel) {
    SharpCanvas thin(40, 20), wide(40, 20);
    // The line runs along row 10. A width of 5 reaches rows 8 and 12, two either side, while the
    // default width inks row 10 alone.
    StrokeLine(thin.Graphics(), kRed, 2, 10, 35, 10);
    StrokeLine(wide.Graphics(), kRed, 2, 10, 35, 10, 5);
    EXPECT_NE(thin.Pixel(20, 10), 0u);
    EXPECT_EQ(thin.Pixel(20, 9), 0u);
    EXPECT_EQ(thin.Pixel(20, 11), 0u);
    EXPECT_NE(wide.Pixel(20, 8), 0u);
    EXPECT_NE(wide.Pixel(20, 12), 0u);
}

}  // namespace
}  // namespace toolkit
