/*
 * Checks the scroll bar's pure geometry functions on plain ScrollBarValues, with no window
 * involved. Bar builds a laid-out bar at its minimum, and At reads the thumb offset for another
 * position from a copy, so the cases never change each other's bars. The tests cover the part
 * rectangles, the thumb length, the mapping from positions to thumb offsets and from points back
 * to values, and how setting the range pulls the position in. Every bar built through Bar has its
 * track starting at 10, and the expected offsets depend on that.
 */
#include <gtest/gtest.h>

#include "toolkit/controls/ScrollBarGeometry.h"

namespace toolkit {
namespace {

// A ScrollBarValues that is only default-constructed is laid out horizontally, as the first test
// below shows.
constexpr int kHorizontal = 1;
constexpr int kVertical = 2;

// A bar of the given length along its orientation (the default thickness across), laid out with
// its range, at its minimum.
ScrollBarValues Bar(int orientation, float length, int minimum, int maximum) {
    ScrollBarValues bar;
    bar.orientation = orientation;
    bar.minimum = minimum;
    bar.maximum = maximum;
    bar.position = minimum;
    // The length runs along the bar and 10 across it, so the same length gives both orientations
    // the same track and the same thumb.
    if (orientation == kHorizontal) LayoutParts(bar, length, 10);
    else LayoutParts(bar, 10, length);
    return bar;
}

// The bar is taken by value, so setting the position here never touches the caller's bar.
int At(ScrollBarValues bar, int position) {
    bar.position = position;
    return ThumbOffset(bar);
}

TEST(ScrollBarGeometry, PartsKeepTheirThicknessWhateverTheElementSize) {
    ScrollBarValues horizontal;
    // The fraction of 200.7 is dropped, so the second arrow starts at 191, which is 9 short of
    // 200. The 30-pixel height still gives arrows 10 high and a track 8 high starting at 1.
    LayoutParts(horizontal, 200.7f, 30);
    EXPECT_EQ(horizontal.firstArrow, (RectF{0, 0, 9, 10}));
    EXPECT_EQ(horizontal.secondArrow, (RectF{191, 0, 9, 10}));
    EXPECT_EQ(horizontal.track, (RectF{10, 1, 180, 8}));

    ScrollBarValues vertical;
    vertical.orientation = kVertical;
    LayoutParts(vertical, 30, 120);
    EXPECT_EQ(vertical.firstArrow, (RectF{0, 0, 10, 9}));
    EXPECT_EQ(vertical.secondArrow, (RectF{0, 111, 10, 9}));
    EXPECT_EQ(vertical.track, (RectF{1, 10, 8, 100}));
}

TEST(ScrollBarGeometry, ThumbLengths) {
    struct Case {
        const char* what;
        int orientation;
        float length;
        int maximum;
        int thumb;
    };
    // The expected lengths are track * track / (track + maximum), rounded down and never below 30.
    // For example, 100 * 100 / 200 = 50, 180 * 180 / 181 = 179, and 180 * 180 / 10180 is about 3,
    // which becomes 30. A maximum of 0 or less gives no thumb at all, and that includes -180,
    // where track + maximum is 0.
    const Case cases[] = {
        {"defaults on 200 pixels: 180 * 180 / 280", kHorizontal, 200, 100, 115},
        {"vertical, track 100", kVertical, 120, 100, 50},
        {"large maximum stops at the shortest thumb", kHorizontal, 200, 10000, 30},
        {"tiny range", kHorizontal, 200, 1, 179},
        {"track shorter than the shortest thumb", kHorizontal, 40, 100, 30},
        {"no track at all", kHorizontal, 20, 5, 30},
        {"negative track length", kHorizontal, 10, 11, 30},
        {"maximum 0: no thumb", kHorizontal, 200, 0, 0},
        {"maximum minus the track length", kHorizontal, 200, -180, 0},
        {"negative maximum", kVertical, 120, -7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScrollBarValues bar = Bar(c.orientation, c.length, 0, c.maximum);
        EXPECT_EQ(bar.thumbLength, c.thumb);
        // The length that LayoutParts stored must match a fresh ThumbLength computed from the same
        // values.
        EXPECT_EQ(ThumbLength(bar), c.thumb);
    }

    // Setting the maximum recomputes the thumb both ways.
    ScrollBarValues bar = Bar(kHorizontal, 200, 0, 100);
    SetMaximum(bar, 0);
    EXPECT_EQ(bar.thumbLength, 0);
    SetMaximum(bar, 10000);
    EXPECT_EQ(bar.thumbLength, 30);
}

TEST(ScrollBarGeometry, OffsetsAndValuesAtChosenPoints) {
    struct Case {
        const char* what;
        ScrollBarValues bar;
        int position;
        int offset;
        float point;
        int value;
    };
    // Track from 10, 180 long; thumbs 115 (0..100), 140 (-50..50), 175 (5..5), 30 on a 20-pixel
    // track (room -10), 30 on a 30-pixel track (room 0).
    const Case cases[] = {
        {"start", Bar(kHorizontal, 200, 0, 100), 0, 10, 10, 0},
        {"before the track", Bar(kHorizontal, 200, 0, 100), 0, 10, -4, 0},
        {"middle", Bar(kHorizontal, 200, 0, 100), 50, 42, 42.5f, 50},
        {"just short of the end", Bar(kHorizontal, 200, 0, 100), 99, 74, 74.99f, 99},
        {"end", Bar(kHorizontal, 200, 0, 100), 100, 75, 75, 100},
        {"past the end", Bar(kHorizontal, 200, 0, 100), 100, 75, 190, 100},
        {"negative minimum at its minimum", Bar(kHorizontal, 200, -50, 50), -50, 10, 10, -50},
        {"negative minimum at 0", Bar(kHorizontal, 200, -50, 50), 0, 30, 30, 0},
        {"negative minimum below 0", Bar(kHorizontal, 200, -50, 50), -25, 20, 20, -25},
        {"negative minimum at its maximum", Bar(kHorizontal, 200, -50, 50), 50, 50, 50, 50},
        {"vertical", Bar(kVertical, 120, 0, 100), 100, 60, 35, 50},
        {"zero range", Bar(kHorizontal, 200, 5, 5), 5, 10, 12, 5},
        {"zero range at 0", Bar(kHorizontal, 200, 0, 0), 0, 10, 100, 0},
        {"thumb longer than the track", Bar(kHorizontal, 40, 0, 100), 100, 10, 15, 0},
        {"thumb as long as the track", Bar(kHorizontal, 50, 0, 100), 100, 10, 11, 0},
    };
    // Offsets are 10 + (position - minimum) * room / range, rounded down. With 65 pixels of room,
    // 50 gives 10 + 32.5, which is 42. Values are rounded down too: 74.99 gives 64.99 * 100 / 65 =
    // 99.98, which is 99. Points outside the track clamp to the range ends. A room of 0 or less
    // keeps the thumb at 10 and maps every point to the minimum.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(At(c.bar, c.position), c.offset);
        EXPECT_EQ(ValueFromPoint(c.bar, c.point), c.value);
    }
}

TEST(ScrollBarGeometry, RangesTurnedAroundGiveTheMinimumAndTheTrackStart) {
    ScrollBarValues bar = Bar(kHorizontal, 200, 10, 100);
    // This drops the maximum below the minimum of 10. The position stays at the minimum, and every
    // point maps to it, even 300, which is past the track.
    SetMaximum(bar, 5);
    EXPECT_EQ(bar.position, 10);
    EXPECT_EQ(ThumbOffset(bar), 10);
    for (float point : {10.0f, 20.0f, 60.0f, 300.0f}) EXPECT_EQ(ValueFromPoint(bar, point), 10) << point;
}

// Bars whose range is a whole multiple of the thumb's room: every pixel of the room stands for a
// value, and the thumb of that value starts at that pixel.
TEST(ScrollBarGeometry, PointsAndPositionsRoundTrip) {
    struct Case {
        const char* what;
        ScrollBarValues bar;
        int room;
        int valuesPerPixel;
    };
    const Case cases[] = {
        {"0..180 on 200 pixels", Bar(kHorizontal, 200, 0, 180), 90, 2},
        {"-50..1000", Bar(kHorizontal, 200, -50, 1000), 150, 7},
        {"vertical -100..400", Bar(kVertical, 200, -100, 400), 125, 4},
        {"five pixels of room", Bar(kHorizontal, 60, -50, 5), 5, 11},
        {"range of one", Bar(kHorizontal, 200, 0, 1), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollBarValues bar = c.bar;
        // The room is the truncated track length minus the thumb, for example 180 - 90 = 90 for
        // 0..180. Each range is exactly valuesPerPixel times its room (180 = 2 * 90, 1050 = 7 *
        // 150, 55 = 11 * 5), so both rounded-down mappings invert without loss.
        ASSERT_EQ(Trunc(IsHorizontal(bar) ? bar.track.width : bar.track.height) - bar.thumbLength, c.room);
        // Every bar here has its track starting at 10, whatever its orientation.
        const int start = 10;
        for (int pixel = 0; pixel <= c.room; ++pixel) {
            const int value = ValueFromPoint(bar, static_cast<float>(start + pixel));
            EXPECT_EQ(value, bar.minimum + pixel * c.valuesPerPixel) << pixel;
            bar.position = value;
            EXPECT_EQ(ThumbOffset(bar), start + pixel) << pixel;
        }
    }
}

// However the range lies, a larger position never puts the thumb further back, and a point further
// along never gives a smaller value.
TEST(ScrollBarGeometry, PositionsMapInOrder) {
    const ScrollBarValues bars[] = {
        Bar(kHorizontal, 200, -50, 50), Bar(kHorizontal, 200, -1000, -10), Bar(kVertical, 150, -3, 4),
        Bar(kHorizontal, 200, 0, 100),
    };
    for (ScrollBarValues bar : bars) {
        SCOPED_TRACE(bar.minimum);
        // previous is only compared from the second position on. The minimum's offset must be
        // exactly the track start.
        int previous = 0;
        for (int position = bar.minimum; position <= bar.maximum; ++position) {
            bar.position = position;
            const int offset = ThumbOffset(bar);
            if (position == bar.minimum) EXPECT_EQ(offset, 10);
            else EXPECT_GE(offset, previous) << position;
            previous = offset;
        }
        // After the loop, previous holds the maximum's offset, which must sit at the far end of
        // the room.
        EXPECT_EQ(previous, 10 + Trunc(IsHorizontal(bar) ? bar.track.width : bar.track.height) - bar.thumbLength);
        int previousValue = bar.minimum;
        // The points start at 0 and step by half a pixel, so they pass both ends of the track and
        // exercise the clamping on each side. previousValue starts at the minimum, the lowest
        // value any point may give.
        for (float point = 0; point < 200; point += 0.5f) {
            const int value = ValueFromPoint(bar, point);
            EXPECT_GE(value, previousValue) << point;
            EXPECT_LE(value, bar.maximum) << point;
            previousValue = value;
        }
    }
}

TEST(ScrollBarGeometry, RangeLimitsThePosition) {
    enum Operation { kPosition, kMinimum, kMaximum };
    struct Step {
        Operation operation;
        int value;
        int position;
        bool changed;  // for kPosition: whether the bar repaints
    };
    const Step steps[] = {
        {kPosition, 150, 100, true},  {kPosition, 100, 100, false}, {kPosition, 40, 40, true},
        {kPosition, 40, 40, false},   {kPosition, -5, 0, true},     {kMinimum, 20, 20, false},
        {kPosition, 10, 20, false},   {kMinimum, -10, 20, false},   {kPosition, -10, -10, true},
        {kMaximum, 60, -10, false},   {kPosition, 70, 60, true},    {kMaximum, 30, 30, false},
        {kMaximum, -5, -5, false},    {kMaximum, -20, -10, false},  {kPosition, 0, -10, false},
    };
    // The steps run in order on one bar, each from the state the last one left. SetMinimum(20)
    // pulls the position from 0 up to 20, so a later SetPosition(10) clamps back to 20 and reports
    // no change. SetMaximum(-20), below the minimum of -10, puts the position at the minimum, and
    // the final SetPosition(0) stays there.
    ScrollBarValues bar = Bar(kHorizontal, 200, 0, 100);
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        switch (step.operation) {
            case kPosition: EXPECT_EQ(SetPosition(bar, step.value), step.changed); break;
            case kMinimum: SetMinimum(bar, step.value); break;
            case kMaximum: SetMaximum(bar, step.value); break;
        }
        EXPECT_EQ(bar.position, step.position);
    }
    EXPECT_EQ(bar.minimum, -10);
    EXPECT_EQ(bar.maximum, -20);
    // With the maximum below the minimum the thumb is 0, as it is for the non-positive maxima in
    // ThumbLengths.
    EXPECT_EQ(bar.thumbLength, 0);
}

}  // namespace
}  // namespace toolkit
