/*
 * Holds the edit box's geometry and caret logic, working from a TextBuffer whose line rectangles
 * were measured beforehand and an EditView whose offsets these functions move. Columns count wide
 * characters of a line's ANSI text, and byte offsets come from converting them back. Points become
 * positions in two steps: LineFromPoint picks the line, then HitTest binary-searches its
 * characters. PlaceCaret measures the character before the caret, shifts its rectangle by the
 * offsets, and when asked moves the offsets, clamps them through LimitOffsets and places the caret
 * again. Everything is measured through an EditMeasurer, of which GdiplusEditMeasurer is the GDI+
 * version.
 */
#include "toolkit/controls/EditLayout.h"

#include <algorithm>
#include <memory>

#include "toolkit/base/TextConversion.h"
#include "toolkit/draw/MeasureCharRange.h"

namespace toolkit {
namespace {

// Lines inside a text are separated by CR LF; FilterForInputMode and CaretAfterInsert search for
// this pair.
constexpr char kLineBreak[] = "\r\n";
// How far a character's box reaches above and below its row for hit testing, so that a point in
// the gap between two rows still finds a character.
constexpr float kHitSlackAbove = 6;
// Six pixels above plus five below: a row at y 20 with height 14 tests as y 14 with height 25,
// reaching 39.
constexpr float kHitSlackHeight = 11;
// How far a wrapped row's box reaches up and down when a point is brought onto that row.
constexpr float kRowSlackAbove = 2;
// Two pixels above and two below the row.
constexpr float kRowSlackHeight = 4;

// Frees the identity matrix that the region scans are read with once its unique_ptr goes.
struct MatrixDeleter {
    void operator()(Gdiplus::GpMatrix* matrix) const { gdip::GdipDeleteMatrix(matrix); }
};

// The bounding box of every row; rows must not be empty, and callers use it only after a
// MeasureRange that returned true.
RectF Union(const std::vector<RectF>& rows) {
    RectF all = rows.front();
    for (const RectF& r : rows) {
        const float left = std::min(all.x, r.x), top = std::min(all.y, r.y);
        const float right = std::max(all.Right(), r.Right()), bottom = std::max(all.Bottom(), r.Bottom());
        all = {left, top, right - left, bottom - top};
    }
    return all;
}

bool NearlyZero(float value) { return value < kFloatTolerance && value > -kFloatTolerance; }

// Left and top edges inside, right and bottom edges outside.
bool Holds(const RectF& r, float x, float y) {
    return x - r.x > -kFloatTolerance && y - r.y > -kFloatTolerance && r.Right() - x > kFloatTolerance &&
           r.Bottom() - y > kFloatTolerance;
}

// The bytes of the line's character at `column`; empty past the line's end.
std::string CharacterAt(const TextBuffer& buffer, int line, int column) {
    // A negative column gives nothing, which ends SelectWord's walk at the line's start.
    if (column < 0) return {};
    const std::string text = buffer.GetLine(line);
    // Converts character counts to byte counts so that a double-byte character is cut out whole.
    const size_t from = static_cast<size_t>(ByteCountOfCharacters(text, column));
    const size_t to = static_cast<size_t>(ByteCountOfCharacters(text, column + 1));
    return text.substr(from, to - from);
}

// Only single-byte ASCII letters and digits count; punctuation, spaces and every double-byte
// character end a word.
bool IsWordCharacter(const std::string& character) {
    if (character.size() != 1) return false;
    const char c = character[0];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return (lower >= '0' && lower <= '9') || (lower >= 'a' && lower <= 'z');
}

}  // namespace

bool GdiplusEditMeasurer::MeasureText(const std::wstring& text, const RectF& layout, RectF& bounds) const {
    return MeasureString(graphics_, text.c_str(), font_, format_, &layout, bounds);
}

// Ranges outside the text are refused. The characters' region is read back as scans under an
// identity matrix, one rectangle per scan. `rows` is cleared only on success, so after a false
// return it still holds what an earlier call left.
bool GdiplusEditMeasurer::MeasureRange(const std::wstring& text, int first, int count, const RectF& layout,
                                       std::vector<RectF>& rows) const {
    if (first < 0 || count < 1 || static_cast<size_t>(first) + static_cast<size_t>(count) > text.size()) return false;
    RectF bounds;
    RegionPtr region;
    if (!MeasureCharRange(graphics_, text.c_str(), font_, format_, first, count, layout, bounds, &region)) return false;
    Gdiplus::GpMatrix* created = nullptr;
    if (gdip::GdipCreateMatrix(&created) != Gdiplus::Ok) return false;
    const std::unique_ptr<Gdiplus::GpMatrix, MatrixDeleter> identity(created);
    UINT scans = 0;
    if (gdip::GdipGetRegionScansCount(region.get(), &scans, identity.get()) != Gdiplus::Ok || scans == 0) return false;
    std::vector<Gdiplus::RectF> found(scans);
    INT filled = 0;
    if (gdip::GdipGetRegionScans(region.get(), found.data(), &filled, identity.get()) != Gdiplus::Ok || filled < 1)
        return false;
    rows.clear();
    for (INT i = 0; i < filled; ++i) rows.push_back(FromGdip(found[static_cast<size_t>(i)]));
    return true;
}

// Zero when the font or the graphics is missing.
float GdiplusEditMeasurer::FontHeight() const {
    float height = 0;
    if (font_ && graphics_) gdip::GdipGetFontHeight(font_, graphics_, &height);
    return height;
}

// In place: the line may be a password's, and no copy of it is left behind.
int CharacterCount(const TextBuffer& buffer, int line) { return WideCount(buffer.LineBytes(line)); }

// A negative column counts as 0: for a line starting at byte 10 whose first three characters
// include one double-byte character, column 3 gives 10 + 4 = 14.
int OffsetFromLineColumn(const TextBuffer& buffer, int line, int column) {
    return buffer.GetLineStart(line) + ByteCountOfCharacters(buffer.LineBytes(line), std::max(column, 0));
}

EditPosition EndOfText(const TextBuffer& buffer) {
    const int last = std::max(buffer.LineCount(), 1);
    return {last, CharacterCount(buffer, last)};
}

int LineFromPoint(const TextBuffer& buffer, float y, int start) {
    const auto holds = [&](int line) {
        const RectF r = buffer.GetLineRect(line);
        return r.y - kFloatTolerance <= y && y <= r.Bottom() + kFloatTolerance;
    };
    if (!buffer.IsValidLine(start)) start = 1;
    if (holds(start)) return start;
    // Above the hint line's top the search goes upward, otherwise downward.
    if (y < buffer.GetLineRect(start).y) {
        for (int line = start; line >= 1; --line)
            if (holds(line)) return line;
    } else {
        for (int line = start; line <= buffer.LineCount(); ++line)
            if (holds(line)) return line;
    }
    // No line holds y: a point above the text gives 0, which PositionFromPoint raises to 1, and
    // any other gives the last line.
    return y <= 0 ? 0 : buffer.LineCount();
}

RectF TextAreaFor(const RectF& paintRect, bool multiLine, float fontHeight) {
    RectF r = paintRect;
    AdjustRectF(2, 2, -4, -4, r);
    if (!multiLine) {
        // A single-line box keeps one row of the font's height plus 3, truncated and centred:
        // after the inset a height of 30 with a font height of 14.6 gives a 17-pixel row moved
        // down by 6.
        const int lineBox = Trunc(fontHeight + 3);
        r.y += static_cast<float>(Trunc((r.height - static_cast<float>(lineBox)) / 2));
        r.height = static_cast<float>(lineBox);
    }
    r.y += 1;
    if (multiLine) r.height -= 1;
    return r;
}

// The vertical bar is taken off first, so when both bars exist it stops short by one thickness and
// the horizontal bar spans only the narrowed layout. The bars' rectangles add the element's
// position to the layout's.
EditBarPlaces PlaceScrollBars(RectF& layout, const RectF& element, int scrollBars) {
    EditBarPlaces places;
    const float thickness = static_cast<float>(kEditBarThickness);
    if (scrollBars & kEditVerticalBar) {
        layout.width -= thickness;
        const float height = (scrollBars & kEditHorizontalBar) ? layout.height - thickness : layout.height;
        places.vertical = MakeTruncatedRectF(element.x + layout.x + layout.width, element.y + layout.y, thickness, height);
    }
    if (scrollBars & kEditHorizontalBar) {
        layout.height -= thickness;
        places.horizontal =
            MakeTruncatedRectF(element.x + layout.x, element.y + layout.y + layout.height, layout.width, thickness);
    }
    return places;
}

// With a horizontal bar the measuring rectangle has no size, so GDI+ does not wrap lines. With
// only a vertical bar lines wrap at the layout's width and have unbounded height. Without bars the
// rectangle is empty.
RectF MeasuringLayout(const RectF& layout, int scrollBars) {
    if (scrollBars & kEditHorizontalBar) return {layout.x, layout.y, 0, 0};
    if (scrollBars == kEditVerticalBar) return {layout.x, layout.y, layout.width, 0};
    return {};
}

// Offsets are zero or negative. Scrolling past the text's end snaps the text's bottom to the
// layout's bottom: with text 300 high, a layout 100 high and offset -250, the offset becomes -200.
// The final clamp to 0 handles text shorter than the layout.
void LimitOffsets(EditView& view, const TextBuffer& buffer) {
    const float textHeight = static_cast<float>(buffer.TextHeight());
    const float textWidth = static_cast<float>(buffer.TextWidth());
    if (-static_cast<float>(view.verticalOffset) - (textHeight - view.layout.height) > kFloatTolerance)
        view.verticalOffset = Trunc(view.layout.height - textHeight);
    if (-static_cast<float>(view.horizontalOffset) - (textWidth - view.layout.width) > kFloatTolerance)
        view.horizontalOffset = Trunc(view.layout.width - textWidth);
    view.verticalOffset = std::min(view.verticalOffset, 0);
    view.horizontalOffset = std::min(view.horizontalOffset, 0);
}

// `before` indexes the character whose right edge the caret stands at, within the line as GetLine
// gives it with its third argument true. Before measuring, an index at or past the line's end is
// moved back by one through the reference.
RectF PlaceCaret(const TextBuffer& buffer, const EditMeasurer& measurer, EditView& view, int line, int& before,
                 bool scroll, int extra) {
    const RectF lineRect = buffer.GetLineRect(line);
    const std::wstring shown = AnsiToWide(buffer.GetLine(line, std::nullopt, true));
    if (before >= static_cast<int>(shown.size())) before -= 1;

    // With a negative index or failed measures the caret falls back to the line rectangle's left
    // edge.
    RectF c = lineRect;
    c.width = 1;
    std::vector<RectF> rows;
    if (before >= 0 && measurer.MeasureRange(shown, before, 1, lineRect, rows)) {
        c = Union(rows);
        // A character that measures as nothing (a trailing tab of pasted text): measured with a
        // space after it.
        if (NearlyZero(c.width) && NearlyZero(c.height) && measurer.MeasureRange(shown + L" ", before, 1, lineRect, rows)) {
            c = Union(rows);
            c.x -= static_cast<float>(buffer.GetMeasuredWidth()) / 2;
        }
    } else if (before >= 0 && measurer.MeasureRange(shown, 0, before + 1, lineRect, rows)) {
        // Wine's GDI+ gives a line's last character no region of its own; the row that the
        // characters up to it end on has the same right edge.
        c = rows.back();
    }
    // The caret stands at the right edge of the character before it.
    c.x += static_cast<float>(Trunc(c.width + view.layout.x));
    c.y += static_cast<float>(Trunc(view.layout.y - 2));
    c.x += static_cast<float>(view.horizontalOffset);
    c.y += static_cast<float>(view.verticalOffset);
    // One pixel taller in a multi-line box.
    c.height = static_cast<float>(buffer.LineHeight() + (view.multiLine ? 1 : 0));
    c.width = 1;

    // The offsets move by at most one adjustment per direction. After LimitOffsets, a second pass
    // without scrolling computes the rectangle under the new offsets, so the recursion is one
    // level deep.
    if (scroll) {
        const RectF& l = view.layout;
        int& v = view.verticalOffset;
        int& h = view.horizontalOffset;
        if ((l.y - 2) - c.y > kFloatTolerance) v = Trunc(static_cast<float>(v) - c.y + c.height);
        // Below the layout the view moves up by the caret's height plus `extra`.
        if (c.Bottom() - (l.y + l.height - 2) > kFloatTolerance)
            v = Trunc(static_cast<float>(v) - c.height - static_cast<float>(extra));
        if (c.x - (l.x + l.width) > kFloatTolerance) h = Trunc(static_cast<float>(h) - c.x + l.width);
        // A fifth of the width more comes into view on the left.
        if (c.x < l.x) h = Trunc(static_cast<float>(h) + l.x - c.x + l.width / 5);
    }
    LimitOffsets(view, buffer);
    if (scroll) return PlaceCaret(buffer, measurer, view, line, before, false, 0);
    return c;
}

// Visible when the truncated caret point, two pixels below its top, lies in the layout and the
// caret's top plus lastHeight does not pass the layout's bottom.
bool CaretIsVisible(const RectF& layout, const RectF& caret, float lastHeight) {
    const float x = static_cast<float>(Trunc(caret.x)), y = static_cast<float>(Trunc(caret.y + 2));
    return Holds(layout, x, y) && caret.y + lastHeight - layout.Bottom() <= kFloatTolerance;
}

// Binary search that relies on characters running top to bottom, then left to right within a row.
// It measures one character per step, widened by the slack. A hit in the character's right half
// gives the next index. For "abc" with 10-pixel characters from x 0, px 25 lands in 'c' (20 to 30)
// at its centre and gives 2, while px 27 gives 3.
int HitTest(const EditMeasurer& measurer, const std::wstring& text, const RectF& lineBox, float px, float py) {
    int low = 0, high = static_cast<int>(text.size());
    int result = 0;
    std::vector<RectF> rows;
    while (low <= high) {
        const int mid = (low + high) / 2;
        result = mid;
        // Past the last character nothing measures: the point lies beyond the line's end.
        if (!measurer.MeasureRange(text, mid, 1, lineBox, rows)) break;
        RectF b = Union(rows);
        b.y -= kHitSlackAbove;
        b.height += kHitSlackHeight;
        if (Holds(b, px, py)) {
            if (px - (b.x + b.width / 2) > kFloatTolerance) result = mid + 1;
            break;
        }
        if (b.y > py) high = mid - 1;
        else if (b.Bottom() < py) low = mid + 1;
        else if (b.x > px) high = mid - 1;
        else low = mid + 1;
    }
    // Without a hit this is the last index tried, or the text's length once measuring past the end
    // fails.
    return result;
}

int PositionFromPoint(const TextBuffer& buffer, const EditMeasurer& measurer, const EditView& view,
                      const RectF& element, float x, float y, int& line) {
    // Layout-relative, truncated point; the line is found on the unscrolled y (py minus the
    // vertical offset) and written to `line`, and the column is returned.
    float px = static_cast<float>(Trunc(x - element.x - view.layout.x));
    float py = static_cast<float>(Trunc(y - element.y - view.layout.y));
    const float v = static_cast<float>(view.verticalOffset);
    const float h = static_cast<float>(view.horizontalOffset);
    line = std::max(LineFromPoint(buffer, static_cast<float>(Trunc(py - v)), view.firstVisibleLine), 1);
    px = std::max(px, 0.0f);
    const float textHeight = static_cast<float>(buffer.TextHeight());
    // Clamps y into the text's vertical extent in scrolled coordinates.
    if (py - v <= kFloatTolerance) py = v;
    else if (py - v - textHeight > kFloatTolerance) py = static_cast<float>(Trunc(textHeight + v));

    // The line as drawn: moved by the offsets and grown by them, so that it still reaches the text's end.
    RectF box = buffer.GetLineRect(line);
    box.x += h;
    box.y += v;
    box.width -= h;
    box.height -= v;
    // With only a vertical bar the line is measured with unbounded height, as MeasuringLayout
    // does.
    if (view.scrollBars == kEditVerticalBar) box.height = 0;

    std::string shown = buffer.GetLine(line, std::nullopt, true);
    // Counted before the tab is added, so an empty line reports column 0.
    const int characters = static_cast<int>(AnsiToWide(shown).size());
    // An empty line gets a tab so that there is a range to measure.
    if (shown.empty()) shown.push_back('\t');
    const std::wstring wide = AnsiToWide(shown);

    // A point left or right of a wrapped row is brought onto that row.
    std::vector<RectF> rows;
    if (measurer.MeasureRange(wide, 0, static_cast<int>(wide.size()), box, rows)) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const RectF& row = rows[i];
            const float top = row.y - kRowSlackAbove, bottom = top + row.height + kRowSlackHeight;
            if (py - top > -kFloatTolerance && bottom - py > -kFloatTolerance) {
                // Right of the line's last row is the line's end, whether or not the last
                // character measures on its own (Wine's GDI+ gives it no region).
                if (i + 1 == rows.size() && px - row.Right() > -kFloatTolerance) return characters;
                if (px < row.x) px = static_cast<float>(Trunc(row.x));
                if (px > row.Right()) px = static_cast<float>(Trunc(row.Right()));
                break;
            }
        }
    }
    return HitTest(measurer, wide, box, px, py);
}

std::optional<CharacterRun> SelectedRunOfLine(EditPosition anchor, EditPosition caret, int line, int characters) {
    if (anchor == caret) return std::nullopt;
    const auto run = [characters](int from, int to) -> std::optional<CharacterRun> {
        from = std::clamp(from, 0, characters);
        to = std::clamp(to, 0, characters);
        // Either end may come first; the run is never of negative width.
        if (from > to) std::swap(from, to);
        if (from == to) return std::nullopt;
        return CharacterRun{from, to - from};
    };
    if (anchor.line == caret.line) {
        if (line != anchor.line) return std::nullopt;
        return run(anchor.column, caret.column);
    }
    const EditPosition& top = anchor.line < caret.line ? anchor : caret;
    const EditPosition& bottom = anchor.line < caret.line ? caret : anchor;
    if (line == top.line) return run(top.column, characters);
    if (line == bottom.line) return run(0, bottom.column);
    if (line > top.line && line < bottom.line) return run(0, characters);
    return std::nullopt;
}

EditPosition MoveCaret(const TextBuffer& buffer, EditPosition caret, UINT key, bool multiLine) {
    const int lines = std::max(buffer.LineCount(), 1);
    const int characters = CharacterCount(buffer, caret.line);
    switch (key) {
    case VK_HOME:
        caret.column = 0;
        break;
    case VK_END:
        caret.column = characters;
        break;
    case VK_LEFT:
        if (caret.column > 0) {
            --caret.column;
        } else if (multiLine && caret.line > 1) {
            --caret.line;
            caret.column = CharacterCount(buffer, caret.line);
        }
        break;
    case VK_RIGHT:
        if (caret.column < characters) {
            ++caret.column;
        } else if (multiLine && caret.line < lines) {
            ++caret.line;
            caret.column = 0;
        }
        break;
    case VK_UP:
    case VK_DOWN:
        if (!multiLine) break;
        // The first line has no line above it: the caret stays on it.
        caret.line = key == VK_UP ? std::max(caret.line - 1, 1) : std::min(caret.line + 1, lines);
        caret.column = std::min(caret.column, CharacterCount(buffer, caret.line));
        break;
    default:
        break;
    }
    return caret;
}

// The anchor walks left and the caret walks right over word characters, each on its own line. When
// neither moves and a character follows, that one character is selected.
void SelectWord(const TextBuffer& buffer, EditPosition& anchor, EditPosition& caret) {
    while (anchor.column > 0 && IsWordCharacter(CharacterAt(buffer, anchor.line, anchor.column - 1))) --anchor.column;
    const int characters = CharacterCount(buffer, caret.line);
    while (caret.column < characters && IsWordCharacter(CharacterAt(buffer, caret.line, caret.column))) ++caret.column;
    if (anchor == caret && caret.column < characters) ++caret.column;
}

// Other modes pass the text unchanged. `kept` is the text staying in the box, so a decimal point
// there blocks any new one. Integer mode keeps digits and '-' wherever they stand.
std::string FilterForInputMode(int inputMode, std::string_view text, std::string_view kept, bool multiLine) {
    if (inputMode != kEditInteger && inputMode != kEditDecimal) return std::string(text);
    bool hasPoint = kept.find('.') != std::string_view::npos;
    std::string passed;
    for (size_t i = 0; i < text.size();) {
        // A multi-line box of numbers still has lines.
        if (multiLine && text.substr(i, 2) == kLineBreak) {
            passed += kLineBreak;
            i += 2;
            continue;
        }
        const size_t length = CharacterByteLength(text, i);
        const char c = text[i];
        i += length;
        if (length != 1) continue;  // a double-byte character is never a digit
        if (inputMode == kEditInteger) {
            if ((c >= '0' && c <= '9') || c == '-') passed.push_back(c);
            continue;
        }
        // Decimal mode keeps single-byte characters from '-' to '9', with at most one '.'.
        if (c < '-' || c > '9') continue;
        if (c == '.') {
            if (hasPoint) continue;
            hasPoint = true;
        }
        passed.push_back(c);
    }
    return passed;
}

// The caret is clamped to the buffer's line lengths, so the buffer must already hold the text. In
// a multi-line box, caret (3,4) with "ab\r\ncd\r\nxyz" gives (5,3).
EditPosition CaretAfterInsert(const TextBuffer& buffer, EditPosition caret, std::string_view text, bool multiLine) {
    const size_t firstBreak = text.find(kLineBreak);
    if (!multiLine) {
        const int added = WideCount(text.substr(0, std::min(firstBreak, text.size())));
        return {1, std::min(caret.column + added, CharacterCount(buffer, 1))};
    }
    if (firstBreak == std::string_view::npos) {
        return {caret.line, std::min(caret.column + WideCount(text), CharacterCount(buffer, caret.line))};
    }
    int breaks = 0;
    size_t last = 0;
    for (size_t at = firstBreak; at != std::string_view::npos; at = text.find(kLineBreak, at + 2)) {
        ++breaks;
        last = at + 2;
    }
    return {caret.line + breaks, WideCount(text.substr(last))};
}

// Each call moves three lines whatever the delta's size; a positive delta scrolls toward 0. With
// 16-pixel lines, text 400 high, a layout 100 high and offset -290, a negative delta gives -338,
// which is limited to -300.
int WheelOffset(int verticalOffset, int delta, int lineHeight, int textHeight, float layoutHeight) {
    const int step = lineHeight * 3;
    int offset = delta > 0 ? verticalOffset + step : verticalOffset - step;
    const int lowest = Trunc(-(static_cast<float>(textHeight) - layoutHeight));
    offset = std::max(offset, lowest);
    return std::min(offset, 0);
}

}  // namespace toolkit
