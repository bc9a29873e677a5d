/*
 * Checks that FillGlowSpot paints a white, premultiplied disc centred on the given point, with
 * alpha above 200 at the centre and falling toward the rim, while the square's corners and points
 * beyond the radius stay fully transparent.
 */
#include <gtest/gtest.h>

#include "tests/support/DrawTestSupport.h"
#include "toolkit/base/Colour.h"
#include "toolkit/draw/GlowSpot.h"

namespace toolkit {
namespace {

TEST(FillGlowSpot, WhiteCircleFadingFromItsCentre) {
    testing_support::DibCanvas canvas(80, 80);
    FillGlowSpot(canvas.Graphics(), 40, 40);
    const ArgbParts centre = SplitArgb(canvas.Pixel(40, 40));
    // (40, 24) is 16 pixels above the centre, inside the radius of 18, so it must still be
    // painted, though much fainter.
    const ArgbParts nearRim = SplitArgb(canvas.Pixel(40, 24));
    EXPECT_GT(centre.alpha, 200);
    EXPECT_GT(nearRim.alpha, 0);
    EXPECT_LT(nearRim.alpha, centre.alpha - 60);
    for (const ArgbParts& p : {centre, nearRim}) {
        EXPECT_NEAR(p.red, p.alpha, 2) << "white, premultiplied";
        EXPECT_EQ(p.red, p.green);
        EXPECT_EQ(p.green, p.blue);
    }
    // Only the circle of diameter 36 is painted, not the square around it.
    for (const auto& [x, y] : {std::pair{23, 23}, {57, 23}, {23, 57}, {57, 57}, {40, 20}, {60, 40}})
        EXPECT_EQ(canvas.Pixel(x, y), 0u) << x << "," << y;
}

}  // namespace
}  // namespace toolkit
