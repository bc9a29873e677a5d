// The message box's arithmetic without a window: the caller's limits, the growth to the text, the
// text's limit on a narrow screen and the places of the buttons, the icon cell and the bands.
#include <gtest/gtest.h>

#include "toolkit/controls/MessageBoxLayout.h"

using namespace toolkit;

namespace {

TEST(MessageBoxLayout, ALimitTheCallerOversteppedFallsBackInsteadOfReadingPastATable) {
    for (const int kind : {-1, 6, 1000}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(MessageBoxKindOrDefault(kind), 0);
        const auto buttons = MessageBoxButtons(kind, std::nullopt);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].code, 0);
    }
    EXPECT_EQ(MessageBoxKindOrDefault(std::nullopt), 0);
    EXPECT_EQ(MessageBoxKindOrDefault(5), 5);

    const std::vector<std::string> five{"a", "b", "c", "d", "e"};
    EXPECT_EQ(MessageBoxButtons(2, five).size(), 3u);
    EXPECT_EQ(MessageBoxButtons(0, five).size(), 1u);
    EXPECT_TRUE(MessageBoxButtons(1, std::vector<std::string>{}).empty());

    struct Case {
        std::optional<int> requested;
        int count, index;
    };
    const Case defaults[] = {{std::nullopt, 3, 1}, {2, 3, 2}, {3, 3, 3}, {4, 3, 1}, {0, 3, 1}, {-2, 2, 1}, {1, 0, 1}};
    for (const Case& c : defaults)
        EXPECT_EQ(MessageBoxDefaultButton(c.requested, c.count), c.index) << c.requested.value_or(-99) << " of " << c.count;
}

TEST(MessageBoxLayout, TheBoxGrowsToItsTextKeepingItsMarginsAndStaysCentred) {
    const MessageBoxReference screen{100, 50, 1000, 700};
    struct Case {
        const char* name;
        bool icon;
        RectF measured;
        RectF box, text;
    };
    const Case cases[] = {
        {"a short line", false, {0, 0, 120, 18}, {440, 325, 320, 150}, {30, 47, 260, 50}},
        {"300 wide", false, {0, 0, 300, 18}, {420, 325, 360, 150}, {30, 47, 310, 50}},
        {"300 wide with an icon", true, {0, 0, 300, 18}, {390, 325, 420, 150}, {85, 47, 310, 50}},
        {"three lines", false, {0, 0, 200, 60}, {440, 320, 320, 160}, {30, 43, 260, 65}},
        {"exactly one line high", false, {0, 0, 200, 30}, {440, 325, 320, 150}, {30, 43, 260, 50}},
        {"nothing", false, {0, 0, 0, 0}, {440, 325, 320, 150}, {30, 47, 260, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxGeometry geometry = InitialMessageBoxGeometry(c.icon, screen);
        GrowMessageBoxToText(geometry, c.measured, screen);
        EXPECT_EQ(geometry.box, c.box);
        EXPECT_EQ(geometry.text, c.text);
    }
}

TEST(MessageBoxLayout, TheTextLimitLeavesTheMarginsOnTheScreen) {
    const MessageBoxReference screen{0, 0, 800, 600};
    EXPECT_EQ(MessageBoxTextLimit(InitialMessageBoxGeometry(false, screen), 800), 740.f);
    EXPECT_EQ(MessageBoxTextLimit(InitialMessageBoxGeometry(true, screen), 800), 680.f);
    EXPECT_EQ(MessageBoxTextLimit(InitialMessageBoxGeometry(true, screen), 0), std::nullopt);
    EXPECT_EQ(MessageBoxTextLimit(InitialMessageBoxGeometry(false, screen), 60), std::nullopt);

    // A text wrapped at the limit makes a box as wide as the screen, no wider.
    MessageBoxGeometry geometry = InitialMessageBoxGeometry(false, screen);
    GrowMessageBoxToText(geometry, {0, 0, 740, 90}, screen);
    EXPECT_EQ(geometry.box.x, 0);
    EXPECT_EQ(geometry.box.width, 800);
}

TEST(MessageBoxLayout, ButtonsStandRightToLeftAndMoveTwoPixelsLeftOnAResize) {
    for (const int index : {1, 2, 3}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(MessageBoxButtonRect(index, 400, 200, false),
                  (RectF{static_cast<float>(400 - index * 75 - 8), 165, 70, 24}));
        EXPECT_EQ(MessageBoxButtonRect(index, 400, 200, true).height, 26);
        const POINT relaid = MessageBoxRelaidButtonPlace(index, 400, 200);
        EXPECT_EQ(relaid.x, 400 - index * 75 - 10);
        EXPECT_EQ(relaid.y, 165);
    }
    EXPECT_EQ(MessageBoxButtonRect(1, 320, 150, false), (RectF{237, 115, 70, 24}));
}

TEST(MessageBoxLayout, IconsTakeTheirCellsAndAnUnknownOneTheErrorCell) {
    const std::pair<int, int> cells[] = {{MB_ICONHAND, 0},       {MB_ICONEXCLAMATION, 40}, {MB_ICONQUESTION, 80},
                                         {MB_ICONASTERISK, 120}, {128, 160},               {1, 0},
                                         {-5, 0}};
    for (const auto& [icon, x] : cells) EXPECT_EQ(MessageBoxIconCellX(icon), x) << icon;
}

TEST(MessageBoxLayout, ThePanelBandsCoverTheBoxFromTopToBottom) {
    const auto bands = MessageBoxPanelBands(320, 150);
    EXPECT_EQ(bands[0].destination, (RectF{7, 7, 306, 96}));
    EXPECT_EQ(bands[0].source, (RectF{0, 0, 1, 96}));
    EXPECT_EQ(bands[1].destination, (RectF{7, 103, 306, 5}));
    EXPECT_EQ(bands[1].source, (RectF{0, 97, 1, -21}));
    EXPECT_EQ(bands[2].destination, (RectF{7, 108, 306, 35}));
    EXPECT_EQ(bands[2].source, (RectF{0, 129, 1, 31}));
}

}  // namespace
