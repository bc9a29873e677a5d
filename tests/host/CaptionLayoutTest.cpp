// Where the caption parts go and which glyph cell a caption button shows: arithmetic only.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "toolkit/controls/CaptionButton.h"
#include "toolkit/host/CaptionLayout.h"

using namespace toolkit;

namespace {

// Each case gives the caption width, the flag bits and the button count, and expects the buttons'
// x values from right to left plus the title rectangle. In "EverythingOn530" the close button (39
// wide) sits at 485 and each 28-wide button before it steps 28 left, to 457 and then 429. The
// title runs from 28 to 429, a width of 401.
struct LayoutCase {
    const char* name;
    int width;
    int flags;
    int buttons;
    std::vector<int> buttonX;
    bool hasTitle;
    RectF title;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class CaptionLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CaptionLayout, PlacesButtonsAndTitle) {
    const LayoutCase& c = GetParam();
    // The test passes the button count separately from the flags, so a case's count has to match
    // the button bits it sets.
    const CaptionPlaces places = LayoutCaptionPlaces(c.width, c.flags, c.buttons);
    EXPECT_EQ(places.buttonX, c.buttonX);
    ASSERT_EQ(places.hasTitle, c.hasTitle);
    // A case without a title leaves its rectangle zeroed, so checking the rectangle would compare
    // against nothing meaningful.
    if (!c.hasTitle) return;
    EXPECT_EQ(places.title.x, c.title.x);
    EXPECT_EQ(places.title.y, c.title.y);
    EXPECT_EQ(places.title.width, c.title.width);
    EXPECT_EQ(places.title.height, c.title.height);
}

// Dropping bit 1 moves the title's left edge from 28 to 11 and widens it by 17. The case without
// bit 2 has no title. At width 60 the second button lands at -13 and the title's width stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionLayout,
    ::testing::Values(
        LayoutCase{"EverythingOn530", 530, 1 | 2 | 4 | 8 | 16, 3, {485, 457, 429}, true, {28, 10, 401, 20}},
        LayoutCase{"NoIcon", 530, 2 | 4 | 8 | 16, 3, {485, 457, 429}, true, {11, 10, 418, 20}},
        LayoutCase{"NoCloseButton", 530, 8 | 16, 2, {497, 469}, false, {}},
        LayoutCase{"CloseOnlyOn500", 500, 2 | 4, 1, {455}, true, {11, 10, 444, 20}},
        LayoutCase{"TooNarrowForTheTitle", 60, 1 | 2 | 4 | 8, 2, {15, -13}, true, {28, 10, 0, 20}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(CaptionButtonsAtCreation, StandRightToLeftInKindOrderFromTwelvePixelsInside) {
    // For 500 pixels the close button starts at 449, so that 449 + 39 = 488, twelve short of 500.
    // Each later button is 28 further left: 421, then 393.
    const std::vector<CaptionButtonPlace> places = CaptionButtonsAtCreation(500, 4 | 8 | 16);
    ASSERT_EQ(places.size(), 3u);
    const CaptionButtonPlace expected[] = {{4, 449, 39}, {8, 421, 28}, {16, 393, 28}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(places[i].kind, expected[i].kind);
        EXPECT_EQ(places[i].x, expected[i].x);
        EXPECT_EQ(places[i].width, expected[i].width);
    }
    // Only the button bits count, in the order 4 ... 256, whatever else the flags hold.
    std::vector<int> kinds;
    for (const CaptionButtonPlace& p : CaptionButtonsAtCreation(800, 1 | 2 | 512 | 1024 | 256 | 32 | 4 | 128 | 64))
        kinds.push_back(p.kind);
    // Bits 1, 2, 512 and 1024 make no button, and 8 and 16 are not set. The kinds still come out
    // in ascending bit order, not in the order the bits were written.
    EXPECT_EQ(kinds, (std::vector<int>{4, 32, 64, 128, 256}));
}

TEST(CaptionGlyphCell, EachKindAndStateHasItsCell) {
    struct Case {
        int kind;
        bool maximised;
        int normal, hot, pressed, width;
    };
    // Cells lie side by side with a one-pixel gap. The close button's 39 wide cells step 40, and
    // every other kind's 28 wide cells step 29. Kind 8's maximised cells follow its normal ones,
    // from 207.
    const Case cases[] = {{4, false, 0, 40, 80, 39},      {8, false, 120, 149, 178, 28}, {8, true, 207, 236, 265, 28},
                          {16, false, 294, 323, 352, 28}, {32, false, 381, 410, 439, 28}, {64, false, 468, 497, 526, 28},
                          {128, false, 555, 584, 613, 28}, {256, false, 642, 671, 700, 28},
                          {16, true, 294, 323, 352, 28}};  // only kind 8 changes when maximised
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << (c.maximised ? " maximised" : ""));
        // States 0, 3 and -1 all fall back to the normal cell; only 1 (hot) and 2 (pressed) pick
        // other cells.
        const int expected[][2] = {{0, c.normal}, {3, c.normal}, {-1, c.normal}, {1, c.hot}, {2, c.pressed}};
        for (const auto& [state, x] : expected) {
            const RectF cell = CaptionGlyphCell(c.kind, state, c.maximised);
            EXPECT_EQ(cell.x, x) << "state " << state;
            EXPECT_EQ(cell.y, 2);
            EXPECT_EQ(cell.width, c.width);
            EXPECT_EQ(cell.height, 19);
        }
    }
    EXPECT_EQ(CaptionGlyphCell(4, 4, false).width, 0);  // no such state
    EXPECT_EQ(CaptionGlyphCell(2, 0, false).width, 0);  // no such kind
    EXPECT_EQ(CaptionGlyphCell(0, 0, false).width, 0);  // a destroyed button
}

}  // namespace
