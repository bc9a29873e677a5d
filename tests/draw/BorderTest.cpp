/*
 * Tests DrawBorder on a small canvas that has no antialiasing, reading single pixels to check
 * where each border style puts its ink and in what colour. Each case draws the border of one box
 * and reads its edge, corner and centre pixels. Expected colours are premultiplied, since the
 * canvas stores them that way. Styles are tested as constants, as plain colour values, or as a
 * dashed or a bevelled line.
 */
#include <gtest/gtest.h>

#include "tests/support/DrawTestSupport.h"
#include "toolkit/base/Colour.h"
#include "toolkit/draw/Border.h"

namespace toolkit {
namespace {

using testing_support::InkBox;
using testing_support::SharpCanvas;

// The border of (10, 6, 20, 12): its edges are columns 10 and 29, rows 6 and 17.
constexpr RectF kBox{10, 6, 20, 12};

// Both calls must leave the canvas without ink: the named none style with a colour given, and the
// two-argument form with a style of all zero bits.
TEST(DrawBorder, NoneAndTransparentBlackDrawNothing) {
    SharpCanvas canvas(40, 30);
    DrawBorder(canvas.Graphics(), kBox, kBorderNone, ColourToArgb(0x0000FF));
    DrawBorder(canvas.Graphics(), kBox, 0x00000000);
    EXPECT_TRUE(InkBox(canvas).Empty());
}

struct OutlineCase {
    const char* name;
    Argb style;
    std::optional<Argb> colour;
    ArgbParts expected;  // premultiplied, as stored in the canvas
};

class SolidOutline : public ::testing::TestWithParam<OutlineCase> {};

// The ink box spans the outline exactly: columns 10 to 10 + 20 - 1 = 29 and rows 6 to 6 + 12 - 1 =
// 17.
TEST_P(SolidOutline, RunsAlongAllFourEdgesInItsColour) {
    SharpCanvas canvas(40, 30);
    DrawBorder(canvas.Graphics(), kBox, GetParam().style, GetParam().colour);
    const auto box = InkBox(canvas);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.right, 29);
    EXPECT_EQ(box.bottom, 17);
    // Points on every edge plus two corners; colour channels may differ by 1 from rounding.
    for (const auto& [x, y] : {std::pair{10, 6}, {20, 6}, {29, 12}, {20, 17}, {10, 12}, {29, 17}}) {
        const ArgbParts p = SplitArgb(canvas.Pixel(x, y));
        EXPECT_EQ(p.alpha, GetParam().expected.alpha) << x << "," << y;
        EXPECT_NEAR(p.red, GetParam().expected.red, 1) << x << "," << y;
        EXPECT_NEAR(p.green, GetParam().expected.green, 1) << x << "," << y;
        EXPECT_NEAR(p.blue, GetParam().expected.blue, 1) << x << "," << y;
    }
    EXPECT_EQ(canvas.Pixel(20, 12), 0u) << "the inside stays empty";
}

// Per these expectations, ColourToArgb(0x0000FF) fills the red channel. Alpha 128 over red gives
// the premultiplied red 255 * 128 / 255 = 128.
INSTANTIATE_TEST_SUITE_P(
    Colours, SolidOutline,
    ::testing::Values(
        OutlineCase{"PlainDefaultsToGrey", kBorderPlain, std::nullopt, {254, 100, 100, 100}},
        OutlineCase{"PlainInTheGivenColour", kBorderPlain, ColourToArgb(0x00FF00), {254, 0, 254, 0}},
        OutlineCase{"ColourValueIsItsOwnOutline", ColourToArgb(0xFF0000), std::nullopt, {254, 0, 0, 254}},
        OutlineCase{"TranslucentColourValue", ColourToArgb(0x0000FF, 128), std::nullopt, {128, 128, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only columns 10 to 69 of the top row are read, which keeps out the corners.
TEST(DrawBorder, DashedOutlineLeavesGaps) {
    SharpCanvas canvas(80, 30);
    DrawBorder(canvas.Graphics(), {5, 5, 70, 20}, kBorderDashed);
    int painted = 0;
    for (int x = 10; x < 70; ++x) {
        const std::uint32_t pixel = canvas.Pixel(x, 5);
        if (pixel == 0) continue;
        ++painted;
        // The dashes are black at alpha 120, so their colour bits are all zero.
        EXPECT_EQ(SplitArgb(pixel).alpha, 120) << x;
        EXPECT_EQ(pixel & 0xFFFFFF, 0u) << x;
    }
    // Of the 60 columns, more than 10 but fewer than 55 may be inked, so there are both dashes and
    // gaps.
    EXPECT_GT(painted, 10);
    EXPECT_LT(painted, 55);
}

struct BevelCase {
    const char* name;
    Argb style;
    bool topLeftLight;
};

class Bevel : public ::testing::TestWithParam<BevelCase> {};

// Sunken: dark above and left, light below and right; raised the other way round.
TEST_P(Bevel, ShadesOppositeEdgesInOppositeTones) {
    SharpCanvas canvas(40, 30);
    DrawBorder(canvas.Graphics(), kBox, GetParam().style, ColourToArgb(0x0000FF));
    const bool light = GetParam().topLeftLight;
    // Light means a red channel above 200. Dark means clearly opaque black.
    auto isLight = [&](int x, int y) { return SplitArgb(canvas.Pixel(x, y)).red > 200; };
    auto isDark = [&](int x, int y) {
        const ArgbParts p = SplitArgb(canvas.Pixel(x, y));
        return p.alpha > 100 && p.red == 0 && p.green == 0 && p.blue == 0;
    };
    EXPECT_TRUE(light ? isLight(20, 6) : isDark(20, 6)) << "top";
    EXPECT_TRUE(light ? isLight(10, 12) : isDark(10, 12)) << "left";
    EXPECT_TRUE(light ? isDark(20, 17) : isLight(20, 17)) << "bottom";
    EXPECT_TRUE(light ? isDark(29, 12) : isLight(29, 12)) << "right";
    // A bevel, like the plain outline, leaves the centre empty.
    EXPECT_EQ(canvas.Pixel(20, 12), 0u);
}

INSTANTIATE_TEST_SUITE_P(Styles, Bevel,
                         ::testing::Values(BevelCase{"Sunken", kBorderSunken, false},
                                           BevelCase{"Raised", kBorderRaised, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toolkit
