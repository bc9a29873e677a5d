#pragma once
// The arithmetic of an edit box, apart from its messages and its painting: text positions and
// their byte offsets, where lines and characters lie, which column a point stands for, where the
// caret goes and how far the text scrolls to show it, what a key does to the caret, which part of
// a line is selected, and what the input modes let through. Nothing here draws or needs a window:
// every size comes from an EditMeasurer, which the box backs with GDI+ and tests with a fake.
//
// Positions are (line, column): lines count from 1, a column counts the characters of the line
// before the position as UTF-16 units of the ANSI text (a double-byte character counts once).
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/RectF.h"
#include "toolkit/base/TextMeasurer.h"
#include "toolkit/controls/TextBuffer.h"

namespace toolkit {

enum EditInputMode : int {
    kEditNormal = 0,
    kEditReadOnly = 1,
    kEditPassword = kPasswordDisplay,
    kEditInteger = 3,
    kEditDecimal = 4,
};

// Bits of the scroll-bar flags.
inline constexpr int kEditHorizontalBar = 1;
inline constexpr int kEditVerticalBar = 2;
// Room a visible scroll bar takes from the layout.
inline constexpr int kEditBarThickness = 10;

struct EditPosition {
    int line = 1;
    int column = 0;
    friend bool operator==(const EditPosition&, const EditPosition&) = default;
};

// Sizes of laid-out text for the edit box: whole texts (the text buffer's lines), runs of
// characters and the font's height.
class EditMeasurer : public TextMeasurer {
public:
    // The row rectangles covered by characters first..first+count-1 of the text laid out in
    // `layout` (several rows for a wrapped run). False when the run lies outside the text or the
    // text cannot be measured.
    virtual bool MeasureRange(const std::wstring& text, int first, int count, const RectF& layout,
                              std::vector<RectF>& rows) const = 0;
    virtual float FontHeight() const = 0;
};

// Measures with GDI+ in one graphics, font and string format, none of which it owns.
class GdiplusEditMeasurer final : public EditMeasurer {
public:
    GdiplusEditMeasurer(GpGraphics* graphics, GpFont* font, GpStringFormat* format)
        : graphics_(graphics), font_(font), format_(format) {}

    bool MeasureText(const std::wstring& text, const RectF& layout, RectF& bounds) const override;
    bool MeasureRange(const std::wstring& text, int first, int count, const RectF& layout,
                      std::vector<RectF>& rows) const override;
    float FontHeight() const override;

private:
    GpGraphics* graphics_;
    GpFont* font_;
    GpStringFormat* format_;
};

// What the box's scrolling and layout state is, for the arithmetic below.
struct EditView {
    RectF layout;              // in element coordinates
    int verticalOffset = 0;    // 0 or negative
    int horizontalOffset = 0;  // 0 or negative
    int scrollBars = 0;        // kEditHorizontalBar | kEditVerticalBar
    int multiLine = 0;
    int firstVisibleLine = 1;
};

// Number of characters of a line (0 for a line that does not exist).
int CharacterCount(const TextBuffer& buffer, int line);
// The byte position of a text position: the line's start plus the bytes of its first `column`
// characters, double-byte characters told by the code page's lead bytes.
int OffsetFromLineColumn(const TextBuffer& buffer, int line, int column);
// The last line and its character count.
EditPosition EndOfText(const TextBuffer& buffer);

// The line whose rectangle holds y (text coordinates), searched from `start` towards y; 0 when
// none does and y is at or above 0, else the line count.
int LineFromPoint(const TextBuffer& buffer, float y, int start);

// The inside of the box where the text goes, for the paint rectangle: inset by 2, and in a
// single-line box one line (font height + 3) high, centred.
RectF TextAreaFor(const RectF& paintRect, bool multiLine, float fontHeight);
// Takes the room of the visible scroll bars from the layout and gives where each bar goes, in
// window coordinates (`element` is the box's rectangle).
struct EditBarPlaces {
    std::optional<RectF> vertical;
    std::optional<RectF> horizontal;
};
EditBarPlaces PlaceScrollBars(RectF& layout, const RectF& element, int scrollBars);
// The layout the text buffer measures in for the scroll-bar flags.
RectF MeasuringLayout(const RectF& layout, int scrollBars);

// Keeps the offsets within the text: never scrolled past the end, never positive.
void LimitOffsets(EditView& view, const TextBuffer& buffer);

// The caret rectangle (element coordinates) for the caret after character `before` of the line
// (-1: the line's start). `before` at or past the line's character count steps back by one. With
// scroll the offsets change so that the caret comes into view, `extra` more pixels upward for text
// just inserted. The offsets are limited either way.
RectF PlaceCaret(const TextBuffer& buffer, const EditMeasurer& measurer, EditView& view, int line, int& before,
                 bool scroll = false, int extra = 0);

// Whether the caret is drawn: its top lies in the layout and its bottom (by the height of the last
// placement) does not reach below it.
bool CaretIsVisible(const RectF& layout, const RectF& caret, float lastHeight);

// The column whose character holds the point, found by halving the run of characters: a point on
// a character's right half gives the column after it. (px, py) are relative to `lineBox`.
int HitTest(const EditMeasurer& measurer, const std::wstring& text, const RectF& lineBox, float px, float py);
// The position under a window point; `element` is the box's rectangle. The line is set too.
int PositionFromPoint(const TextBuffer& buffer, const EditMeasurer& measurer, const EditView& view,
                      const RectF& element, float x, float y, int& line);

// The selected characters of a line as (first, count); none when the line holds no selected
// character. Anchor and caret may stand in either order, on one line or on several.
struct CharacterRun {
    int first;
    int count;
    friend bool operator==(const CharacterRun&, const CharacterRun&) = default;
};
std::optional<CharacterRun> SelectedRunOfLine(EditPosition anchor, EditPosition caret, int line, int characters);

// Where a caret key takes the caret; Home, End, Left, Right, Up and Down. Up on the first line
// and Down on the last keep the line; Up and Down keep the column where the other line is long
// enough. A single-line box moves only within its line.
EditPosition MoveCaret(const TextBuffer& buffer, EditPosition caret, UINT key, bool multiLine);

// Widens an empty selection at the caret to the word around it (letters and digits); a caret on
// any other character selects that one character; at a line's end nothing.
void SelectWord(const TextBuffer& buffer, EditPosition& anchor, EditPosition& caret);

// What the input mode lets through of a text about to be inserted: integer mode keeps digits and
// '-', decimal mode the characters '-' to '9' with at most one '.' in the box (`kept` is the text
// that stays around the insertion), and in a multi-line box both keep the line breaks (CR LF);
// the other modes keep everything.
std::string FilterForInputMode(int inputMode, std::string_view text, std::string_view kept, bool multiLine);

// Where the caret stands after `text` was inserted at `caret`, in a buffer that now holds it.
EditPosition CaretAfterInsert(const TextBuffer& buffer, EditPosition caret, std::string_view text, bool multiLine);

// The offset after a wheel turn: three lines per notch, towards the start for a positive turn,
// limited to the text.
int WheelOffset(int verticalOffset, int delta, int lineHeight, int textHeight, float layoutHeight);

}  // namespace toolkit
