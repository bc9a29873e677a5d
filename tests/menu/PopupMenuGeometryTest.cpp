// The arithmetic of a shown menu, without a window: size, placement and the item elements' places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/controls/PopupMenuGeometry.h"
#include "toolkit/host/HostAnimation.h"

namespace {

using namespace toolkit;

// Ten pixels a character, and a count of what was measured.
struct FakeWidths {
    // Each caption passed to the width function is recorded in call order, so a test can tell
    // which items were measured and how many.
    std::vector<std::wstring> measured;
    // The lambda captures this, so the FakeWidths must outlive every call of the returned
    // function. Each character is 10 pixels wide: "Copy(&C)" measures 80.
    CaptionWidth Function() {
        return [this](const std::wstring& caption) {
            measured.push_back(caption);
            return static_cast<int>(caption.size()) * 10;
        };
    }
};

// Builds one record for each text and type pair, leaving the other fields at their defaults.
// leftOutIndex marks that one item kMenuItemLeftOut; -1 marks none. The index is not checked
// against the list's size.
std::vector<MenuItemRecord> Items(std::initializer_list<std::pair<const wchar_t*, int>> textAndType,
                                  int leftOutIndex = -1) {
    std::vector<MenuItemRecord> items;
    for (const auto& [text, type] : textAndType) {
        MenuItemRecord item;
        item.text = text;
        item.type = type;
        items.push_back(item);
    }
    if (leftOutIndex >= 0) items[static_cast<std::size_t>(leftOutIndex)].state = kMenuItemLeftOut;
    return items;
}

// The edit box's context menu: four commands and a separator.
std::vector<MenuItemRecord> EditMenu() {
    return Items({{L"Cut(&T)", kMenuItemCommand},
                  {L"Copy(&C)", kMenuItemCommand},
                  {L"Paste(&P)", kMenuItemCommand},
                  {L"", kMenuItemSeparator},
                  {L"Select all(&A)", kMenuItemCommand}});
}

// The edit menu's height is 16 for the two 8-pixel margins, plus 22 for each of the four commands,
// plus 3 for the separator, which gives 107. Its width is the widest caption plus 50: "Select
// all(&A)" has 14 characters, so 140 + 50 = 190.
TEST(MenuSize, TheEditMenuIs107HighAndItsWidestCaptionPlus50Wide) {
    FakeWidths widths;
    EXPECT_EQ(MenuHeight(EditMenu()), 16 + 4 * 22 + 3);
    EXPECT_EQ(MenuWidth(EditMenu(), 0, widths.Function()), 14 * 10 + 50);
    // Four captions are measured for five items, because the separator's empty caption is never
    // passed to the width function.
    EXPECT_EQ(widths.measured.size(), 4u) << "separators are not measured";
}

// given is the width passed to MenuWidth, expected is what MenuWidth returns, and measures says
// whether any caption reached the width function.
struct WidthCase {
    int given;
    int expected;
    bool measures;
};

class MenuWidthRule : public testing::TestWithParam<WidthCase> {};

TEST_P(MenuWidthRule, AGivenWidthIsAtLeast50AndMeasuresNothing) {
    const WidthCase c = GetParam();
    FakeWidths widths;
    // A submenu item too: its arrow room is added only to a measured width.
    const std::vector<MenuItemRecord> items = Items({{L"Open", kMenuItemCommand}, {L"More", kMenuItemSubmenu}});
    // Two 4-character captions measure 40 each. The widest is 40, so a measured width is 40 + 50 +
    // 15, where 15 is the room for the submenu arrow.
    EXPECT_EQ(MenuWidth(items, c.given, widths.Function()), c.expected);
    EXPECT_EQ(!widths.measured.empty(), c.measures);
}

// A given width below 50, here 30 and -5, becomes 50, while 50 and 200 are kept. Only a given 0
// measures the captions: 40 + 50 + 15 = 105.
INSTANTIATE_TEST_SUITE_P(Widths, MenuWidthRule,
                         testing::Values(WidthCase{30, 50, false}, WidthCase{200, 200, false},
                                         WidthCase{-5, 50, false}, WidthCase{50, 50, false},
                                         WidthCase{0, 40 + 50 + 15, true}));

TEST(MenuSize, ALeftOutItemTakesNoRoomAndIsNotMeasured) {
    FakeWidths widths;
    const std::vector<MenuItemRecord> with =
        Items({{L"A", kMenuItemCommand}, {L"Very long caption", kMenuItemSubmenu}, {L"BB", kMenuItemCommand}}, 1);
    const std::vector<MenuItemRecord> without = Items({{L"A", kMenuItemCommand}, {L"BB", kMenuItemCommand}});
    EXPECT_EQ(MenuHeight(with), MenuHeight(without));
    // Only "A" (10) and "BB" (20) are measured, so the width is 20 + 50 = 70. The left-out item's
    // 17 characters and its submenu arrow room add nothing.
    EXPECT_EQ(MenuWidth(with, 0, widths.Function()), 20 + 50) << "no arrow room for a left-out submenu item";
    // Slots are made only for items that are shown. Each slot keeps the index of its record in the
    // full list, so slot 1 points at record 2.
    const std::vector<MenuItemSlot> slots = LayOutMenuItems(with, 100);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].index, 0u);
    EXPECT_EQ(slots[1].index, 2u);
    // The second shown slot begins at the 8-pixel top margin plus the first item's 22 pixels, 8 +
    // 22 = 30.
    EXPECT_EQ(slots[1].rect.y, 30.0f) << "the item after the left-out one takes its place";
}

TEST(MenuSize, NoItemsMakeTheSmallestMenu) {
    FakeWidths widths;
    // With no items, the height is only the two 8-pixel margins and the width is only the fixed
    // 50.
    EXPECT_EQ(MenuHeight({}), 16);
    EXPECT_EQ(MenuWidth({}, 0, widths.Function()), 50);
}

TEST(MenuLayout, ItemsFollowEachOtherBelowTheTopMargin) {
    const std::vector<MenuItemSlot> slots = LayOutMenuItems(EditMenu(), 120);
    // Items start at x 8 and are 104 wide, which is 120 less 8 on each side. The separator is
    // inset to x 33, is 80 wide and only 3 high. The y values run 8, 30, 52, 74, then 74 + 3 = 77.
    const std::vector<RectF> expected = {
        {8, 8, 104, 22}, {8, 30, 104, 22}, {8, 52, 104, 22}, {33, 74, 80, 3}, {8, 77, 104, 22}};
    ASSERT_EQ(slots.size(), expected.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].index, i);
        EXPECT_EQ(slots[i].rect, expected[i]) << i;
    }
    // The last item ends at 77 + 22 = 99, and the 8-pixel bottom margin brings this to 107, the
    // menu's height.
    EXPECT_EQ(slots.back().rect.Bottom() + 8, MenuHeight(EditMenu())) << "8 pixels below the last item";
}

// A work area that does not start at (0, 0), as with a task bar at the left or top.
constexpr WorkArea kArea{100, 50, 800, 600};  // right edge 900, bottom edge 650
// The edit menu's own size: 120 wide and 107 high, as the layout and size tests above compute.
constexpr SIZE kSize{120, 107};

struct PlacementCase {
    const char* name;
    POINT given;
    POINT cursor;
    POINT expected;
};

class TopLevelPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(TopLevelPlacement, OpensAtTheCursorFlippedAtTheEdgesOrAtTheGivenPoint) {
    const PlacementCase c = GetParam();
    // The rule is applied per edge. When x + width - 5 passes the work area's right edge, the menu
    // opens at x - width. When y + height passes the bottom, it opens at y - height + 5. A given
    // point that is not (0, 0) is used unchanged, even past the edges.
    const POINT at = PlaceTopLevelMenu(c.given, c.cursor, kSize, kArea);
    EXPECT_EQ(at.x, c.expected.x) << c.name;
    EXPECT_EQ(at.y, c.expected.y) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Points, TopLevelPlacement,
    testing::Values(PlacementCase{"inside", {0, 0}, {300, 200}, {300, 200}},
                    // 785 + 120 - 5 = 900 is not past the edge; 786 is.
                    PlacementCase{"right edge reached", {0, 0}, {785, 200}, {785, 200}},
                    PlacementCase{"right edge passed", {0, 0}, {786, 200}, {786 - 120, 200}},
                    // 543 + 107 = 650 is not past the bottom; 544 opens above, its bottom 5 below.
                    PlacementCase{"bottom reached", {0, 0}, {300, 543}, {300, 543}},
                    PlacementCase{"bottom passed", {0, 0}, {300, 544}, {300, 544 - 107 + 5}},
                    PlacementCase{"corner", {0, 0}, {880, 640}, {760, 538}},
                    PlacementCase{"given point", {880, 640}, {10, 10}, {880, 640}},
                    PlacementCase{"given x only", {880, 0}, {10, 10}, {880, 0}},
                    PlacementCase{"given y only", {0, 640}, {10, 10}, {0, 640}}),
    [](const testing::TestParamInfo<PlacementCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so each space in the case
        // name becomes an underscore.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(SubmenuPlacement, OpensRightOfTheOwnerLevelWithTheItem) {
    const RECT owner{200, 100, 320, 207};
    // The submenu starts 10 pixels inside the owner's right edge, 320 - 10 = 310. Its top is the
    // owner's top plus the item's y less 7: 100 + 30 - 7 = 123.
    const SubmenuPlacement placement = PlaceSubmenu(owner, {8, 30, 104, 22}, kSize, kArea);
    EXPECT_EQ(placement.position.x, 310);
    EXPECT_EQ(placement.position.y, 123);
    EXPECT_EQ(placement.showEffect, kEffectLeft);
    EXPECT_EQ(placement.closeEffect, kEffectRight);
}

TEST(SubmenuPlacement, NearTheRightEdgeOpensOnTheLeftWithTheEffectsSwapped) {
    // 790 - 10 + 120 - 5 = 895 fits; an owner 10 pixels further right does not.
    const RectF item{8, 30, 104, 22};
    // An owner ending at 790 places the submenu at 780, and 780 + 120 - 5 = 895 stays within 900.
    // An owner ending at 810 would give 800 + 115 = 915, so the submenu opens on the left instead,
    // at the owner's left - 120 + 10 = 580.
    EXPECT_EQ(PlaceSubmenu(RECT{670, 100, 790, 207}, item, kSize, kArea).position.x, 780);
    const SubmenuPlacement flipped = PlaceSubmenu(RECT{690, 100, 810, 207}, item, kSize, kArea);
    EXPECT_EQ(flipped.position.x, 690 - 120 + 10);
    EXPECT_EQ(flipped.showEffect, kEffectRight);
    EXPECT_EQ(flipped.closeEffect, kEffectLeft);
}

TEST(SubmenuPlacement, NearTheBottomEndsLevelWithTheItemsBottom) {
    const RectF item{8, 52, 104, 22};
    const SubmenuPlacement placement = PlaceSubmenu(RECT{200, 560, 320, 667}, item, kSize, kArea);
    // The usual top, 560 + 52 - 7 = 605, would end at 712, past the 650 bottom edge. The menu is
    // raised instead so that it ends level with the item's bottom: 560 + 74 - 107 + 7 = 534.
    EXPECT_EQ(placement.position.y, 560 + 52 + 22 - 107 + 7);
    EXPECT_EQ(placement.position.x, 310);
}

}  // namespace
