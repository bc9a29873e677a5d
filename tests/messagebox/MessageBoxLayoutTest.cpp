// The message box's arithmetic without a window: the caller's limits, the growth to the text, the
// text's limit on a narrow screen, the box kept on its monitor's work area, the cut of a text too
// high for it, and the places of the buttons, the icon cell and the bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/Worker.h"
#include "toolkit/controls/MessageBoxLayout.h"

using namespace toolkit;

namespace {

// MessageBoxKindOrDefault maps kinds outside the button table (here -1, 6 and 1000) and a missing
// kind to 0, while 5 passes through. MessageBoxButtons then gives such a kind kind 0's one button
// with code 0.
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

    // Given texts never add buttons past the kind's code count: five texts make 3 buttons for kind
    // 2 and 1 for kind 0. An empty text list makes no buttons at all rather than the kind's own.
    const std::vector<std::string> five{"a", "b", "c", "d", "e"};
    EXPECT_EQ(MessageBoxButtons(2, five).size(), 3u);
    EXPECT_EQ(MessageBoxButtons(0, five).size(), 1u);
    EXPECT_TRUE(MessageBoxButtons(1, std::vector<std::string>{}).empty());

    struct Case {
        std::optional<int> requested;
        int count, index;
    };
    // MessageBoxDefaultButton returns a 1-based index. A request within 1..count stands; an
    // absent, zero, negative or too large one becomes 1, and so does any request when the count is
    // 0.
    const Case defaults[] = {{std::nullopt, 3, 1}, {2, 3, 2}, {3, 3, 3}, {4, 3, 1}, {0, 3, 1}, {-2, 2, 1}, {1, 0, 1}};
    for (const Case& c : defaults)
        EXPECT_EQ(MessageBoxDefaultButton(c.requested, c.count), c.index) << c.requested.value_or(-99) << " of " << c.count;
}

TEST(MessageBoxLayout, TheBoxGrowsToItsTextKeepingItsMarginsAndStaysCentred) {
    // The box is centred on this reference: x = 100 + (1000 - 320) / 2 = 440 and y = 50 + (700 -
    // 150) / 2 = 325.
    const MessageBoxReference screen{100, 50, 1000, 700};
    struct Case {
        const char* name;
        bool icon;
        RectF measured;
        RectF box, text;
    };
    // The text starts at 260 by 50 (x 30, or 85 beside an icon). A wider measure sets the box to
    // measure + 60 (+ 120 with an icon) and the text to measure + 10, e.g. 300 gives 360 and 310.
    // A measure over 50 high sets the box to measure + 100 and the text to measure + 5. The text
    // moves up to y 43 once the measure is 30 or more high. The box recentres, e.g. x = 100 +
    // (1000 - 360) / 2 = 420.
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
    // The limit is the screen width less the horizontal margin: 800 - 60 = 740, or 800 - 120 = 680
    // with an icon. A width that leaves nothing after the margin, such as 0 or 60, gives no limit.
    EXPECT_EQ(MessageBoxTextLimit(InitialMessageBoxGeometry(false, screen), 800), 740.f);
    EXPECT_EQ(MessageBoxTextLimit(InitialMessageBoxGeometry(true, screen), 800), 680.f);
    EXPECT_EQ(MessageBoxTextLimit(InitialMessageBoxGeometry(true, screen), 0), std::nullopt);
    EXPECT_EQ(MessageBoxTextLimit(InitialMessageBoxGeometry(false, screen), 60), std::nullopt);

    // A text wrapped at the limit makes a box as wide as the screen, no wider.
    MessageBoxGeometry geometry = InitialMessageBoxGeometry(false, screen);
    // 740 + 60 = 800, so the recentred box starts at 0 + (800 - 800) / 2 = 0.
    GrowMessageBoxToText(geometry, {0, 0, 740, 90}, screen);
    EXPECT_EQ(geometry.box.x, 0);
    EXPECT_EQ(geometry.box.width, 800);
}

TEST(MessageBoxLayout, ABoxIsKeptOnTheWorkAreaOfItsMonitor) {
    // A second monitor right of the primary and lower down.
    const MessageBoxReference area{1280, 100, 1024, 700};
    struct Case {
        const char* name;
        RectF box;
        RectF kept;
        bool cut;
    };
    // The area ends at x 2304 and y 800. A box past the right and bottom is pulled back to 2304 -
    // 320 = 1984 and 800 - 150 = 650. A box higher than 700 is pinned to the top at height 700,
    // and only this returns true. A box wider than the area is pinned left but keeps its width.
    const Case cases[] = {
        {"inside", {1500, 300, 320, 150}, {1500, 300, 320, 150}, false},
        {"past the left and the top", {1200, 50, 320, 150}, {1280, 100, 320, 150}, false},
        {"past the right and the bottom", {2100, 700, 320, 150}, {1984, 650, 320, 150}, false},
        {"higher than the area", {1500, 0, 320, 900}, {1500, 100, 320, 700}, true},
        {"wider than the area", {1200, 300, 1100, 150}, {1280, 300, 1100, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text gets the same 100 pixel vertical margin, so the check below shows that a cut
        // shrinks the text by as much as the box.
        MessageBoxGeometry geometry{c.box, {30, 43, c.box.width - 60, c.box.height - 100}};
        EXPECT_EQ(FitMessageBoxToWorkArea(geometry, area), c.cut);
        EXPECT_EQ(geometry.box, c.kept);
        EXPECT_EQ(geometry.text.height, c.kept.height - 100);
    }
    // An unknown work area leaves the box where it is.
    MessageBoxGeometry geometry{{-500, -500, 320, 150}, {30, 43, 260, 50}};
    // A default-constructed reference is treated as unknown: the box keeps its place and the call
    // returns false.
    EXPECT_FALSE(FitMessageBoxToWorkArea(geometry, MessageBoxReference{}));
    EXPECT_EQ(geometry.box, (RectF{-500, -500, 320, 150}));
}

// Every unit 10 pixels wide, lines 20 high, wrapped at any unit where the width ends; "\n" breaks.
class FixedWidthMeasurer : public TextMeasurer {
public:
    // Each line's width is the distance between consecutive ends. The '\n' that ends a line is
    // skipped so the next line doesn't count it. "abc\ndef" at width 100 has ends {3, 7} and
    // measures 30 by 40.
    bool MeasureText(const std::wstring& text, const RectF& layout, RectF& bounds) const override {
        size_t widest = 0, start = 0;
        const std::vector<size_t> ends = LineEnds(text, layout.width);
        for (const size_t end : ends) {
            widest = std::max(widest, end - start);
            start = end < text.size() && text[end] == L'\n' ? end + 1 : end;
        }
        bounds = {0, 0, static_cast<float>(widest * 10), static_cast<float>(ends.size() * 20)};
        return true;
    }
    // The cut reads these ends to learn where each wrapped or broken line stops.
    bool MeasureLineEnds(const std::wstring& text, float width, std::vector<size_t>& ends) const override {
        ends = LineEnds(text, width);
        return true;
    }

private:
    // perLine is width / 10 units, at least 1; a width of 0 or less never wraps. Each
    // '\n'-separated segment is split into perLine chunks, and each chunk's end is pushed. Because
    // the do loop runs once even for an empty segment, "" yields {0}: one line, 20 high.
    static std::vector<size_t> LineEnds(const std::wstring& text, float width) {
        const size_t perLine = width > 0 ? std::max<size_t>(1, static_cast<size_t>(width) / 10) : SIZE_MAX;
        std::vector<size_t> ends;
        size_t start = 0;
        for (;;) {
            const size_t end = std::min(text.find(L'\n', start), text.size());
            do {
                start += std::min(end - start, perLine);
                ends.push_back(start);
            } while (start < end);
            if (end == text.size()) return ends;
            start = end + 1;
        }
    }
};

TEST(MessageBoxLayout, ATextTooHighIsCutWhereAWrappedLineEndsWithTheEllipsisLineLast) {
    const std::wstring pairs = [] {
        std::wstring text;
        for (int i = 0; i < 50; ++i) text += L"\U0001F600";
        return text;
    }();
    struct Case {
        const char* name;
        std::wstring message;
        float width, height;
        std::wstring shown;
    };
    // At width 100 a line holds 10 units and a height of 100 holds 5 lines, so 200 x's keep 4
    // lines (40 x's) plus the ellipsis line. Height 60 keeps 2 lines plus the ellipsis, and 30
    // keeps only the ellipsis. The paired text holds 5 units a line and 4 lines fit, but a cut at
    // 15 would split a pair, so it stops at 14.
    const Case cases[] = {
        {"fitting whole", L"abc\ndef", 100, 100, L"abc\ndef"},
        {"one long line", std::wstring(200, L'x'), 100, 100, std::wstring(40, L'x') + L"\n\u2026"},
        {"short lines", L"l1\nl2\nl3\nl4\nl5\nl6\nl7", 100, 100, L"l1\nl2\nl3\nl4\n\u2026"},
        {"a first line higher than the area", std::wstring(100, L'y') + L"\nshort", 100, 60,
         std::wstring(20, L'y') + L"\n\u2026"},
        {"no line above the ellipsis", std::wstring(100, L'z'), 100, 30, L"\u2026"},
        {"never half a surrogate pair", pairs, 50, 80, pairs.substr(0, 14) + L"\n\u2026"},
    };
    const FixedWidthMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring shown = CutMessageToHeight(measurer, c.message, c.width, c.height);
        EXPECT_EQ(shown, c.shown);
        RectF measured{};
        measurer.MeasureText(shown, {0, 0, c.width, 0}, measured);
        // The cut text, measured again at the same width, must fit the height it was cut to.
        EXPECT_LE(measured.height, c.height);
    }
}

// An empty message has nothing to cut, even in an area lower than the one line it measures.
TEST(MessageBoxLayout, AnEmptyMessageInAnAreaLowerThanALineIsShownAsItIs) {
    const FixedWidthMeasurer measurer;
    // Both heights are below the 20 that one empty line measures, so there isn't room even for the
    // ellipsis line.
    for (const float height : {10.f, 0.f}) {
        SCOPED_TRACE(height);
        std::wstring shown = L"not cut";
        // On a worker: a cut that never ends fails after the hang bound instead of holding the suite.
        testing_support::BackgroundWork([&] { shown = CutMessageToHeight(measurer, L"", 100, height); },
                                        "the cut of an empty message")
            .Finish();
        EXPECT_EQ(shown, L"");
    }
}

TEST(MessageBoxLayout, ButtonsStandRightToLeftAndMoveTwoPixelsLeftOnAResize) {
    for (const int index : {1, 2, 3}) {
        SCOPED_TRACE(index);
        // A button's x is width - index × 75 - 8 and its y is height - 35, e.g. 200 - 35 = 165.
        EXPECT_EQ(MessageBoxButtonRect(index, 400, 200, false),
                  (RectF{static_cast<float>(400 - index * 75 - 8), 165, 70, 24}));
        EXPECT_EQ(MessageBoxButtonRect(index, 400, 200, true).height, 26);
        // A resize relays each button 2 pixels further left, width - index × 75 - 10, at the same
        // y.
        const POINT relaid = MessageBoxRelaidButtonPlace(index, 400, 200);
        EXPECT_EQ(relaid.x, 400 - index * 75 - 10);
        EXPECT_EQ(relaid.y, 165);
    }
    EXPECT_EQ(MessageBoxButtonRect(1, 320, 150, false), (RectF{237, 115, 70, 24}));
}

TEST(MessageBoxLayout, IconsTakeTheirCellsAndAnUnknownOneTheErrorCell) {
    // The cells lie 40 pixels apart; 1 and -5 are not among the listed values and take cell 0.
    const std::pair<int, int> cells[] = {{MB_ICONHAND, 0},       {MB_ICONEXCLAMATION, 40}, {MB_ICONQUESTION, 80},
                                         {MB_ICONASTERISK, 120}, {128, 160},               {1, 0},
                                         {-5, 0}};
    for (const auto& [icon, x] : cells) EXPECT_EQ(MessageBoxIconCellX(icon), x) << icon;
}

TEST(MessageBoxLayout, ThePanelBandsCoverTheBoxFromTopToBottom) {
    // The destinations sit 7 pixels inside the box, 320 - 14 = 306 wide, and follow one another
    // without gaps: 7 + 96 = 103, 103 + 5 = 108 and 108 + 35 = 143 = 150 - 7. Each source is one
    // pixel wide.
    const auto bands = MessageBoxPanelBands(320, 150);
    EXPECT_EQ(bands[0].destination, (RectF{7, 7, 306, 96}));
    EXPECT_EQ(bands[0].source, (RectF{0, 0, 1, 96}));
    EXPECT_EQ(bands[1].destination, (RectF{7, 103, 306, 5}));
    EXPECT_EQ(bands[1].source, (RectF{0, 97, 1, -21}));
    EXPECT_EQ(bands[2].destination, (RectF{7, 108, 306, 35}));
    EXPECT_EQ(bands[2].source, (RectF{0, 129, 1, 31}));
}

}  // namespace
