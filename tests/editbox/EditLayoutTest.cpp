// The edit box's arithmetic without a window: positions and bytes, hit tests, caret placement and
// scrolling, caret keys, selection runs, word selection and the input-mode filters.
#include <gtest/gtest.h>

#include <string>

#include "tests/editbox/EditBoxFixture.h"
#include "tests/editbox/EditFakes.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/controls/EditLayout.h"

using namespace toolkit;
using edit_testing::FakeMeasurer;

namespace {

// The single-line box of 200 x 26 and the multi-line box of 200 x 100 with both bars, as their
// paint lays them out for a 14-pixel font.
constexpr RectF kSingleLayout{2, 5, 196, 17};
constexpr RectF kMultiLayout{2, 3, 186, 85};

// A text buffer holding the text, measured as the box measures it.
struct Measured : TextBuffer {
    Measured(const std::string& text, int multiLine, const RectF& layout, int scrollBars) {
        SetText(text, multiLine, 0, "*");
        MeasureWith(FakeMeasurer(), layout, scrollBars);
    }
};

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + std::string("line");
    return text;
}

TEST(EditLayout, OffsetsCountDoubleByteCharactersByTheirLeadBytes) {
    // "中" is two GBK bytes; 0x80 is a character of its own in code page 936; a lead byte at the
    // end of a line stands alone.
    TextBuffer buffer;
    buffer.SetText("a中b\r\n\x80x\r\nz\xD6", 1, 0, "*");
    struct Case {
        int line, column, offset;
    } const cases[] = {
        {1, 0, 1}, {1, 1, 2}, {1, 2, 4}, {1, 3, 5},  // after the double-byte character: 2 bytes on
        {2, 1, 8}, {2, 2, 9},                          // 0x80 alone
        {3, 1, 12}, {3, 2, 13},                        // the lone lead byte
        {4, 0, 0},                                     // no such line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << "," << c.column);
        EXPECT_EQ(OffsetFromLineColumn(buffer, c.line, c.column), c.offset);
    }
    EXPECT_EQ(CharacterCount(buffer, 1), 3);
    EXPECT_EQ(CharacterCount(buffer, 3), 2);
}

TEST(EditLayout, LineFromPointSearchesFromTheStartLine) {
    const Measured buffer(Lines(4), 1, kMultiLayout, 3);  // lines 15 high
    EXPECT_EQ(LineFromPoint(buffer, 20, 1), 2);
    EXPECT_EQ(LineFromPoint(buffer, 5, 4), 1);
    EXPECT_EQ(LineFromPoint(buffer, 59, 9), 4);  // a start line that does not exist counts as 1
    EXPECT_EQ(LineFromPoint(buffer, 200, 1), 4);  // below the text: the last line
    EXPECT_EQ(LineFromPoint(buffer, -5, 2), 0);
}

struct HitCase {
    float textX;  // text coordinates of the click on line 1 of "ab中c"
    int column;
};

class EditHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(EditHitTest, AClickGivesTheColumnOfTheNearerEdge) {
    // a 0-6, b 6-12, 中 12-24, c 24-30.
    const Measured buffer("ab中c", 0, kSingleLayout, 0);
    const RectF element{10, 10, 200, 26};
    EditView view{kSingleLayout, 0, 0, 0, 0, 1};
    int line = 0;
    const float x = element.x + kSingleLayout.x + GetParam().textX;
    EXPECT_EQ(PositionFromPoint(buffer, FakeMeasurer(), view, element, x, 20, line), GetParam().column);
    EXPECT_EQ(line, 1);
}

INSTANTIATE_TEST_SUITE_P(Halves, EditHitTest,
                         testing::Values(HitCase{2, 0}, HitCase{4, 1}, HitCase{14, 2}, HitCase{20, 3},
                                         HitCase{28, 4}, HitCase{100, 4}, HitCase{-20, 0}));

TEST(EditLayout, AClickBelowTheLastLineLandsOnIt) {
    const Measured buffer("ab\r\ncd", 1, kMultiLayout, 3);
    const RectF element{10, 10, 200, 100};
    EditView view{kMultiLayout, 0, 0, 3, 1, 1};
    int line = 0;
    EXPECT_EQ(PositionFromPoint(buffer, FakeMeasurer(), view, element, 10 + 2 + 8, 10 + 3 + 80, line), 1);
    EXPECT_EQ(line, 2);
}

TEST(EditLayout, TheCaretStandsAtTheRightEdgeOfTheCharacterBeforeIt) {
    const Measured buffer("ab中c", 0, kSingleLayout, 0);
    EditView view{kSingleLayout, 0, 0, 0, 0, 1};
    const struct {
        int before;
        float x;
    } cases[] = {{-1, 3}, {0, 8}, {2, 26}, {3, 32}, {4, 32}};  // at the line's end: the last character
    for (const auto& c : cases) {
        int before = c.before;
        const RectF caret = PlaceCaret(buffer, FakeMeasurer(), view, 1, before);
        EXPECT_EQ(caret, (RectF{c.x, 3, 1, 15})) << c.before;
    }
}

class EditSpaces : public testing::TestWithParam<bool> {};

// A path must show each of its spaces: "C:\Program Files" and "C:\ProgramFiles" may not look alike.
TEST_P(EditSpaces, ShowWithTheFontsWidthAndMoveTheCaret) {
    FakeMeasurer measurer;
    measurer.lastAloneFails = GetParam();  // as under Wine's GDI+
    const std::string path = edit_testing::kDirectory;
    std::string joined = path;
    joined.erase(joined.find(' '), 1);
    const float space = FakeMeasurer::WidthOf(L" ", 0, 1);
    ASSERT_GT(space, 0);

    const Measured withSpace(path, 0, kSingleLayout, 0), without(joined, 0, kSingleLayout, 0);
    EXPECT_EQ(withSpace.GetLine(1, std::nullopt, true), path);
    EXPECT_EQ(withSpace.GetLineRect(1).width, without.GetLineRect(1).width + space);

    // The caret after the space stands a space further right than the caret before it.
    EditView view{kSingleLayout, 0, 0, 0, 0, 1};
    const int column = static_cast<int>(path.find(' '));
    int before = column - 1, after = column;
    EXPECT_EQ(PlaceCaret(withSpace, measurer, view, 1, after).x - PlaceCaret(withSpace, measurer, view, 1, before).x,
              space);

    // A space typed at the end moves the caret by its width too.
    const Measured typed(path + " ", 0, kSingleLayout, 0);
    int lastBefore = CharacterCount(withSpace, 1) - 1, lastAfter = CharacterCount(typed, 1) - 1;
    EXPECT_EQ(PlaceCaret(typed, measurer, view, 1, lastAfter).x - PlaceCaret(withSpace, measurer, view, 1, lastBefore).x,
              space);
}

INSTANTIATE_TEST_SUITE_P(Measurers, EditSpaces, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "LastCharacterAloneFails" : "Whole"); });

TEST(EditLayout, TheLineEndIsFoundWhereTheLastCharacterDoesNotMeasureAlone) {
    const Measured buffer("ab中c", 0, kSingleLayout, 0);
    FakeMeasurer wineLike;
    wineLike.lastAloneFails = true;
    EditView view{kSingleLayout, 0, 0, 0, 0, 1};
    int before = 3;
    EXPECT_EQ(PlaceCaret(buffer, wineLike, view, 1, before).x, 32);
    int line = 0;
    const RectF element{10, 10, 200, 26};
    EXPECT_EQ(PositionFromPoint(buffer, wineLike, view, element, 10 + 2 + 31, 20, line), 4);
    EXPECT_EQ(PositionFromPoint(buffer, wineLike, view, element, 10 + 2 + 26, 20, line), 3);
}

TEST(EditLayout, PlacingTheCaretScrollsItIntoView) {
    const Measured wide(std::string(50, 'a'), 0, kSingleLayout, 0);  // 300 wide
    const Measured tall(Lines(10), 1, kMultiLayout, 3);             // 150 high
    struct Case {
        const char* name;
        const TextBuffer& buffer;
        RectF layout;
        int line, before, vertical, horizontal;
        int expectedVertical, expectedHorizontal;
        float caretX, caretY;
    } const cases[] = {
        // Right past the visible width: the caret stands at x = layout width.
        {"right", wide, kSingleLayout, 1, 39, 0, 0, 0, -46, 196, 3},
        // Left of the visible area: back by the overflow and a fifth of the width.
        {"left", wide, kSingleLayout, 1, 9, 0, -100, 0, -20, 42, 3},
        // Down past the last visible line: up by one caret height.
        {"down", tall, kMultiLayout, 6, 0, 0, 0, -16, 0, 8, 60},
        // Up past the first visible line: the caret's top one caret height below the top.
        {"up", tall, kMultiLayout, 3, 0, -60, 0, -15, 0, 8, 16},
        // Never past the end of the text.
        {"limit", tall, kMultiLayout, 10, 0, -200, 0, -65, 0, 8, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditView view{c.layout, c.vertical, c.horizontal, c.layout.y == kMultiLayout.y ? 3 : 0,
                      c.layout.y == kMultiLayout.y ? 1 : 0, 1};
        int before = c.before;
        const RectF caret = PlaceCaret(c.buffer, FakeMeasurer(), view, c.line, before, true);
        EXPECT_EQ(view.verticalOffset, c.expectedVertical);
        EXPECT_EQ(view.horizontalOffset, c.expectedHorizontal);
        EXPECT_EQ(caret.x, c.caretX);
        EXPECT_EQ(caret.y, c.caretY);
    }
}

TEST(EditLayout, SelectedRunsOfEachLine) {
    const EditPosition a{1, 2}, b{3, 1};
    struct Case {
        EditPosition anchor, caret;
        int line, characters;
        std::optional<CharacterRun> run;
    } const cases[] = {
        {a, b, 1, 4, CharacterRun{2, 2}},  // the upper end to the line's end
        {a, b, 2, 1, CharacterRun{0, 1}},  // a middle line whole
        {a, b, 3, 4, CharacterRun{0, 1}},  // the lower end from the start
        {b, a, 1, 4, CharacterRun{2, 2}},  // either order
        {a, b, 4, 4, std::nullopt},
        {{1, 4}, {2, 0}, 1, 4, std::nullopt},  // at the end of the upper line: nothing there
        {{1, 3}, {1, 1}, 1, 4, CharacterRun{1, 2}},  // backwards on one line: never negative
        {{1, 9}, {1, 1}, 1, 4, CharacterRun{1, 3}},  // an end past the line's end is held to it
        {{1, 1}, {1, 1}, 1, 4, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SelectedRunOfLine(c.anchor, c.caret, c.line, c.characters), c.run);
}

TEST(EditLayout, CaretKeys) {
    TextBuffer buffer;
    buffer.SetText("abcd\r\nab\r\nabcd", 1, 0, "*");
    struct Case {
        EditPosition from;
        UINT key;
        bool multiLine;
        EditPosition to;
    } const cases[] = {
        {{1, 3}, VK_DOWN, true, {2, 2}},   // to the shorter line's end
        {{1, 1}, VK_DOWN, true, {2, 1}},   // the column kept
        {{3, 3}, VK_UP, true, {2, 2}},
        {{1, 2}, VK_UP, true, {1, 2}},     // the first line has nothing above it
        {{3, 2}, VK_DOWN, true, {3, 2}},
        {{1, 4}, VK_RIGHT, true, {2, 0}},
        {{3, 4}, VK_RIGHT, true, {3, 4}},
        {{2, 0}, VK_LEFT, true, {1, 4}},
        {{1, 0}, VK_LEFT, true, {1, 0}},
        {{1, 2}, VK_HOME, true, {1, 0}},
        {{2, 0}, VK_END, true, {2, 2}},
        {{1, 4}, VK_RIGHT, false, {1, 4}},  // a single-line box stays within its line
        {{1, 0}, VK_LEFT, false, {1, 0}},
        {{1, 2}, VK_DOWN, false, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.line << "," << c.from.column << " key " << c.key);
        EXPECT_EQ(MoveCaret(buffer, c.from, c.key, c.multiLine), c.to);
    }
}

TEST(EditLayout, WordSelection) {
    TextBuffer buffer;
    buffer.SetText("ab12 ,中文", 0, 0, "*");
    struct Case {
        int column;
        EditPosition anchor, caret;
    } const cases[] = {
        {1, {1, 0}, {1, 4}},  // letters and digits
        {5, {1, 5}, {1, 6}},  // punctuation: that one character
        {6, {1, 6}, {1, 7}},  // a double-byte character is never part of a word
        {8, {1, 8}, {1, 8}},  // the line's end: nothing
    };
    for (const Case& c : cases) {
        EditPosition anchor{1, c.column}, caret{1, c.column};
        SelectWord(buffer, anchor, caret);
        EXPECT_EQ(anchor, c.anchor) << c.column;
        EXPECT_EQ(caret, c.caret) << c.column;
    }
}

TEST(EditLayout, InputModeFilters) {
    struct Case {
        int mode;
        const char* text;
        const char* kept;
        bool multiLine;
        const char* passed;
    } const cases[] = {
        {kEditInteger, "a", "", false, ""},
        {kEditInteger, "-12x3", "", false, "-123"},
        {kEditInteger, "1中2\r\n3", "", false, "123"},  // nothing of a double-byte character passes
        {kEditDecimal, "1.5/", "", false, "1.5/"},
        {kEditDecimal, ".", "2.5", false, ""},           // one point in the box at most
        {kEditDecimal, "1.2.3", "", false, "1.23"},
        {kEditNormal, "a中\r\n", "", false, "a中\r\n"},
        {kEditReadOnly, "x", "", false, "x"},           // refused by the insertion, not here
        // A multi-line box keeps its line breaks, and only whole ones.
        {kEditInteger, "1\r\n2x\r\n", "", true, "1\r\n2\r\n"},
        {kEditInteger, "\r\n", "", true, "\r\n"},
        {kEditDecimal, "1.5\r\n2.5\r3\n", "", true, "1.5\r\n253"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterForInputMode(c.mode, c.text, c.kept, c.multiLine), c.passed) << c.text;
}

TEST(EditLayout, CaretAfterAnInsertion) {
    struct Case {
        const char* before;
        EditPosition at;
        const char* inserted;
        bool multiLine;
        EditPosition caret;
    } const cases[] = {
        {"ab", {1, 1}, "x中", true, {1, 3}},
        {"ab", {1, 1}, "\r\n", true, {2, 0}},
        {"ab", {1, 1}, "x\r\nyz", true, {2, 2}},
        {"ab", {1, 0}, "x\r\n", true, {2, 0}},
        {"ab", {1, 1}, "xy", false, {1, 3}},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        buffer.SetText(c.before, c.multiLine, 0, "*");
        buffer.InsertAt(OffsetFromLineColumn(buffer, c.at.line, c.at.column), c.inserted, c.multiLine);
        EXPECT_EQ(CaretAfterInsert(buffer, c.at, c.inserted, c.multiLine), c.caret) << c.inserted;
    }
}

TEST(EditLayout, TheWheelScrollsThreeLinesAndStaysInTheText) {
    // 150 pixels of text in 85.
    EXPECT_EQ(WheelOffset(0, -120, 15, 150, 85), -45);
    EXPECT_EQ(WheelOffset(-45, -120, 15, 150, 85), -65);
    EXPECT_EQ(WheelOffset(-65, 120, 15, 150, 85), -20);
    EXPECT_EQ(WheelOffset(-20, 120, 15, 150, 85), 0);
}

TEST(EditLayout, LayoutOfTheTextAreaAndTheBars) {
    // A single-line box 26 high centres one line of font height + 3.
    EXPECT_EQ(TextAreaFor(RectF{0, 0, 200, 26}, false, 14), kSingleLayout);
    RectF layout = TextAreaFor(RectF{0, 0, 200, 100}, true, 14);
    EXPECT_EQ(layout, (RectF{2, 3, 196, 95}));
    const EditBarPlaces places = PlaceScrollBars(layout, RectF{10, 10, 200, 100}, 3);
    EXPECT_EQ(layout, kMultiLayout);
    EXPECT_EQ(places.vertical, (RectF{198, 13, 10, 85}));
    EXPECT_EQ(places.horizontal, (RectF{12, 98, 186, 10}));
}

TEST(EditLayout, TheCaretShowsOnlyInsideTheLayout) {
    EXPECT_TRUE(CaretIsVisible(kSingleLayout, RectF{3, 3, 1, 15}, 15));
    EXPECT_FALSE(CaretIsVisible(kSingleLayout, RectF{1, 3, 1, 15}, 15));     // left of it
    EXPECT_FALSE(CaretIsVisible(kMultiLayout, RectF{8, 80, 1, 16}, 16));     // reaching below it
}

}  // namespace
