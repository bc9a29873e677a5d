#include <gtest/gtest.h>

#include "tests/support/DrawTestSupport.h"
#include "toolkit/draw/LayoutIconAndText.h"

namespace toolkit {
namespace {

// A 16 x 12 icon and a text measured 30.6 x 15.2 in a 100 x 41 box, offset (2, 3), spacing 5.
constexpr RectF kBox{7, 9, 100, 41};  // only the size counts
constexpr RectF kTextSize{0, 0, 30.6f, 15.2f};
constexpr float kOffsetX = 2, kOffsetY = 3, kSpacing = 5;

struct LayoutCase {
    int placement;
    bool withIcon;
    RectF text, icon;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "placement " << c.placement << (c.withIcon ? "" : " no icon"); }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesIconAndTextInWholePixels) {
    const ImagePtr icon = testing_support::MakeBitmap(16, 12, 0xFF102030);
    RectF text{-1, -1, -1, -1}, iconRect{-1, -1, -1, -1};
    LayoutIconAndText(GetParam().withIcon ? icon.get() : nullptr, GetParam().placement, kBox, kTextSize, kOffsetX,
                      kOffsetY, kSpacing, text, iconRect);
    EXPECT_EQ(text, GetParam().text);
    EXPECT_EQ(iconRect, GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, Layout,
    ::testing::Values(
        // Icon left of the text, the pair (16 + 5 + 30.6) centred: x = 2 + 24.2.
        LayoutCase{0, true, {47, 15, 32, 17}, {26, 17, 16, 12}},
        // Text left of the icon; the icon follows the unrounded text width.
        LayoutCase{1, true, {26, 15, 32, 17}, {61, 17, 16, 12}},
        // Icon above the text, the pair (12 + 5 + 15.2) centred vertically: y = 3 + 4.4.
        LayoutCase{2, true, {36, 24, 32, 17}, {44, 7, 16, 12}},
        LayoutCase{3, true, {36, 15, 32, 17}, {44, 17, 16, 12}},
        // Icon at the left edge, the text takes the rest of the width.
        LayoutCase{4, true, {23, 15, 77, 17}, {2, 17, 16, 12}},
        LayoutCase{5, true, {2, 15, 77, 17}, {84, 17, 16, 12}},
        // Icon at the top, the text below it, three pixels wider than elsewhere.
        LayoutCase{6, true, {36, 20, 35, 17}, {44, 3, 16, 12}},
        // Without an image the icon is 0 x 0 and only the spacing stays between them.
        LayoutCase{0, false, {39, 15, 32, 17}, {34, 23, 0, 0}}));

TEST(LayoutIconAndText, UnknownPlacementLeavesBothRectanglesAlone) {
    const ImagePtr icon = testing_support::MakeBitmap(16, 12, 0xFF102030);
    for (const int placement : {7, -1}) {
        RectF text{1.5f, 2, 3, 4}, iconRect{5, 6, 7, 8.5f};
        LayoutIconAndText(icon.get(), placement, kBox, kTextSize, kOffsetX, kOffsetY, kSpacing, text, iconRect);
        EXPECT_EQ(text, (RectF{1.5f, 2, 3, 4}));
        EXPECT_EQ(iconRect, (RectF{5, 6, 7, 8.5f}));
    }
}

}  // namespace
}  // namespace toolkit
