/*
 * Exercises MeasureCharRange on a 200 x 40 canvas with a 16-pixel test font and a default string
 * format. Each test measures character ranges of a fixed string inside one layout rectangle. The
 * checks cover the order of the ranges, the optional region output and failure when an input is
 * missing.
 */
#include <gtest/gtest.h>

#include "tests/support/DrawTestSupport.h"
#include "toolkit/draw/MeasureCharRange.h"

namespace toolkit {
namespace {

class MeasureCharRangeTest : public ::testing::Test {
protected:
    // The test stops here if the font could not be made, before any format is created; reset hands
    // the created format to format.
    void SetUp() override {
        ASSERT_TRUE(font) << "no font family can be made";
        GpStringFormat* created = nullptr;
        ASSERT_EQ(gdip::GdipCreateStringFormat(0, LANG_NEUTRAL, &created), Gdiplus::Ok);
        format.reset(created);
    }
    testing_support::DibCanvas canvas{200, 40};
    FontPtr font = testing_support::MakeTestFont(16);
    StringFormatPtr format;
    const RectF layout{10, 5, 180, 30};
};

TEST_F(MeasureCharRangeTest, LaterCharactersLieFurtherRight) {
    RectF first, third;
    ASSERT_TRUE(MeasureCharRange(canvas.Graphics(), L"WWWW", font.get(), format.get(), 0, 1, layout, first));
    ASSERT_TRUE(MeasureCharRange(canvas.Graphics(), L"WWWW", font.get(), format.get(), 2, 2, layout, third));
    EXPECT_GE(first.x, layout.x);
    EXPECT_GT(first.width, 0);
    // Ranges are given as start and count: (0, 1) is the first W and (2, 2) the third and fourth.
    // The one-pixel slack lets the later box begin exactly where antialiasing ends the first.
    EXPECT_GT(third.x, first.x + first.width - 1);
    EXPECT_GT(third.width, first.width * 1.5f) << "two characters are wider than one";
    EXPECT_GE(third.y, layout.y - 1);
}

TEST_F(MeasureCharRangeTest, KeptRegionHoldsTheMeasuredArea) {
    RectF bounds;
    RegionPtr region;
    ASSERT_TRUE(MeasureCharRange(canvas.Graphics(), L"WWWW", font.get(), format.get(), 1, 2, layout, bounds, &region));
    ASSERT_TRUE(region);
    Gdiplus::RectF regionBounds;
    ASSERT_EQ(gdip::GdipGetRegionBounds(region.get(), canvas.Graphics(), &regionBounds), Gdiplus::Ok);
    // FromGdip converts the region's GDI+ bounds so they can be compared exactly with the
    // rectangle the call reported.
    EXPECT_EQ(FromGdip(regionBounds), bounds);
}

// A failed measurement must not hand out the bounds of a region it never filled.
TEST_F(MeasureCharRangeTest, FailureLeavesTheResultAlone) {
    RectF bounds{1, 2, 3, 4};
    RegionPtr region;
    // Each call lacks one input, in turn the font, the text and the format; every one must return
    // false without writing bounds or creating a region.
    EXPECT_FALSE(MeasureCharRange(canvas.Graphics(), L"WWWW", nullptr, format.get(), 0, 1, layout, bounds, &region));
    EXPECT_FALSE(MeasureCharRange(canvas.Graphics(), nullptr, font.get(), format.get(), 0, 1, layout, bounds, &region));
    EXPECT_FALSE(MeasureCharRange(canvas.Graphics(), L"WWWW", font.get(), nullptr, 0, 1, layout, bounds, &region));
    EXPECT_EQ(bounds, (RectF{1, 2, 3, 4}));
    EXPECT_FALSE(region);
}

}  // namespace
}  // namespace toolkit
