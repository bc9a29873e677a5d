/*
 * Tests DrawNineGrid with a 30 x 30 picture split into nine differently coloured 10 x 10 cells and
 * a centre rectangle marking the middle cell, so the colour of any destination pixel shows which
 * source cell drew it. The fixture sets nearest-neighbour sampling with a half-pixel offset on a
 * 130 x 90 canvas before anything is drawn. The tests check that corners keep their size, that a
 * centre rectangle covering the whole picture scales all of it, that a missing picture or graphics
 * draws nothing, and that the optional alpha scales the picture.
 */
#include <gtest/gtest.h>

#include "tests/support/DrawTestSupport.h"
#include "toolkit/base/Colour.h"
#include "toolkit/draw/NineGrid.h"

namespace toolkit {
namespace {

using testing_support::MakeBitmap;
using testing_support::PaintBitmapArea;

// A 30 x 30 picture of nine 10 x 10 cells, each in its own opaque colour, row by row.
constexpr std::uint32_t kCellColours[9] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF,
                                           0xFFFF00FF, 0xFFFFFFFF, 0xFF800000, 0xFF008000};
constexpr RectF kCentreCell{10, 10, 10, 10};

ImagePtr NineCellPicture() {
    ImagePtr picture = MakeBitmap(30, 30, 0);
    // cell % 3 picks the column and cell / 3 the row, so cell 5 is painted at (20, 10).
    for (int cell = 0; cell < 9; ++cell) PaintBitmapArea(picture.get(), cell % 3 * 10, cell / 3 * 10, 10, 10, kCellColours[cell]);
    return picture;
}

// Nearest-neighbour sampling of pixel centres keeps every cell's edge exact. Wine may leave the
// first row or column of a strongly stretched cell empty, so stretched cells are probed inside.
class NineGrid : public ::testing::Test {
protected:
    NineGrid() : canvas(130, 90) {
        // Both modes are set once, in the constructor, so every draw in a test samples the same
        // way.
        gdip::GdipSetInterpolationMode(canvas.Graphics(), Gdiplus::InterpolationModeNearestNeighbor);
        gdip::GdipSetPixelOffsetMode(canvas.Graphics(), Gdiplus::PixelOffsetModeHalf);
    }
    testing_support::SharpCanvas canvas;
    ImagePtr picture = NineCellPicture();
};

TEST_F(NineGrid, CornersKeepTheirSizeWhateverTheDestination) {
    for (const auto& [width, height] : {std::pair{100, 60}, {40, 30}, {20, 20}, {120, 80}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        canvas.Clear(0);
        const int x = 5, y = 3;
        DrawNineGrid(canvas.Graphics(), picture.get(), {float(x), float(y), float(width), float(height)}, kCentreCell);
        const int right = x + width - 1, bottom = y + height - 1;
        // Each corner's 10 x 10 square is wholly its own colour, in the destination's corners.
        for (int i = 0; i < 10; ++i) {
            // Walking each corner square's anti-diagonal reaches all ten rows and columns in one
            // loop: with x = 5 and y = 3, the top-left check reads (5, 12) at i = 0 and (14, 3) at
            // i = 9.
            EXPECT_EQ(canvas.Pixel(x + i, y + 9 - i), kCellColours[0]);
            EXPECT_EQ(canvas.Pixel(right - i, y + 9 - i), kCellColours[2]);
            EXPECT_EQ(canvas.Pixel(x + i, bottom - 9 + i), kCellColours[6]);
            EXPECT_EQ(canvas.Pixel(right - i, bottom - 9 + i), kCellColours[8]);
        }
        // The pixels just past the right and bottom edges must stay clear, so the grid never
        // overruns the destination.
        EXPECT_EQ(canvas.Pixel(right + 1, bottom), 0u);
        EXPECT_EQ(canvas.Pixel(right, bottom + 1), 0u);
        // ... and no more than that.
        EXPECT_NE(canvas.Pixel(x + 10, y + 5), kCellColours[0]);
        EXPECT_NE(canvas.Pixel(x + 5, y + 10), kCellColours[0]);
        EXPECT_NE(canvas.Pixel(right - 10, bottom - 5), kCellColours[8]);
        EXPECT_NE(canvas.Pixel(right - 5, bottom - 10), kCellColours[8]);
        // Only destinations larger than 30 on both sides leave the stretched edges and centre wide
        // enough to probe. For 100 x 60 the top edge is read at (55, 5).
        if (width > 30 && height > 30) {
            EXPECT_EQ(canvas.Pixel(x + 12, y + 12), kCellColours[4]);
            EXPECT_EQ(canvas.Pixel(right - 12, bottom - 12), kCellColours[4]);
            EXPECT_EQ(canvas.Pixel(x + width / 2, y + 2), kCellColours[1]);
            EXPECT_EQ(canvas.Pixel(x + 2, y + height / 2), kCellColours[3]);
            EXPECT_EQ(canvas.Pixel(right - 2, y + height / 2), kCellColours[5]);
            EXPECT_EQ(canvas.Pixel(x + width / 2, bottom - 2), kCellColours[7]);
        }
    }
}

TEST_F(NineGrid, CentreCellOfTheWholePictureStretchesItAll) {
    DrawNineGrid(canvas.Graphics(), picture.get(), {0, 0, 90, 90}, {0, 0, 30, 30});
    // A 90 x 90 destination is three times the picture, so cell 0 spans 0 to 29, (35, 35) falls in
    // the centre cell and (89, 89) in the last cell.
    EXPECT_EQ(canvas.Pixel(25, 25), kCellColours[0]) << "the corner is stretched three times";
    EXPECT_EQ(canvas.Pixel(35, 35), kCellColours[4]);
    EXPECT_EQ(canvas.Pixel(89, 89), kCellColours[8]);
}

TEST_F(NineGrid, NoPictureDrawsNothing) {
    DrawNineGrid(canvas.Graphics(), nullptr, {0, 0, 90, 90}, kCentreCell);
    // A null picture and a null graphics are each tolerated, and neither call may paint.
    DrawNineGrid(nullptr, picture.get(), {0, 0, 90, 90}, kCentreCell);
    EXPECT_TRUE(testing_support::InkBox(canvas).Empty());
}

struct OpacityCase {
    // nullopt stands for no opacity given, which must behave like 255.
    std::optional<int> alpha;
    int expected;
};

class NineGridOpacity : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(NineGridOpacity, ScalesThePictureAlpha) {
    testing_support::SharpCanvas canvas(80, 60);
    const ImagePtr picture = MakeBitmap(30, 30, 0xFFFF0000);
    DrawNineGrid(canvas.Graphics(), picture.get(), {0, 0, 80, 60}, kCentreCell, GetParam().alpha);
    // The probes hit a corner, the centre and the opposite corner, so the alpha must apply to both
    // stretched and unstretched parts.
    for (const auto& [x, y] : {std::pair{3, 3}, {40, 30}, {76, 56}}) {
        const ArgbParts p = SplitArgb(canvas.Pixel(x, y));
        EXPECT_NEAR(p.alpha, GetParam().expected, 3) << x << "," << y;
        // The picture is pure red, so with premultiplied storage its red channel must equal the
        // resulting alpha.
        EXPECT_NEAR(p.red, GetParam().expected, 3) << "premultiplied red follows alpha";
    }
}

INSTANTIATE_TEST_SUITE_P(Alphas, NineGridOpacity,
                         ::testing::Values(OpacityCase{std::nullopt, 255}, OpacityCase{255, 255},
                                           OpacityCase{128, 128}, OpacityCase{0, 0}));

}  // namespace
}  // namespace toolkit
