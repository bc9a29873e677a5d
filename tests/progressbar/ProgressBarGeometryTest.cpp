#include <gtest/gtest.h>

#include <climits>

#include "tests/support/DrawTestSupport.h"
#include "toolkit/controls/ProgressBarGeometry.h"

using namespace toolkit;

namespace {

TEST(ProgressBarGeometry, LengthIsTheRoundedShareOfTheTrackAndStaysOnIt) {
    struct Case {
        int position, minimum, maximum;
        float track;
        int length;
    };
    const Case cases[] = {
        {0, 0, 100, 486, 0},
        {1, 0, 100, 486, 5},  // 4.86 rounds up
        {50, 0, 100, 486, 243},
        {100, 0, 100, 486, 486},
        {150, 0, 100, 486, 486},  // past the maximum: the whole track, not beyond it
        {-20, 0, 100, 486, 0},    // below the minimum: empty, not negative
        {3, 2, 6, 10, 3},         // 2.5 rounds away from zero
        {7, 7, 7, 486, 0},        // an empty range divides by nothing
        {0, 0, 0, 486, 0},
        {INT_MAX, INT_MIN, INT_MAX, 486, 486},  // the range's width does not overflow
        {INT_MIN, INT_MIN, INT_MAX, 486, 0},
        {80, 100, 0, 486, 97},  // a reversed range still gives a share
        {50, 0, 100, -3, 0},    // an element too small for a track
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " in " << c.minimum << ".." << c.maximum);
        EXPECT_EQ(BarLength(c.position, c.minimum, c.maximum, c.track), c.length);
    }
}

TEST(ProgressBarGeometry, BarGrowsRightwardsOrUpFromTheInnerBottomEdge) {
    const RectF outer{0, 0, 490, 20};
    const RectF inner = InnerRect(outer);
    EXPECT_EQ(inner, (RectF{2, 2, 486, 16}));
    EXPECT_EQ(BarRect(outer, inner, 243, false), (RectF{2, 2, 243, 16}));

    const RectF tall{0, 0, 20, 100};
    const RectF tallInner = InnerRect(tall);
    EXPECT_EQ(BarRect(tall, tallInner, 30, true), (RectF{2, 68, 16, 30}));
    EXPECT_EQ(BarRect(tall, tallInner, 96, true), tallInner);
}

}  // namespace
