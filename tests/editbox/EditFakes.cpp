/*
 * Implements the fake measurer's rules: each width is a sum of fixed per-unit amounts, every
 * measurement is a single row of kRowHeight, and a range can be refused only when it falls outside
 * the text or, with lastAloneFails, when it is the last character on its own.
 */
#include "tests/editbox/EditFakes.h"

using toolkit::RectF;

namespace edit_testing {

// Sums 0 for a tab, 6 below U+0080 and 12 otherwise over [from, from + count), stopping at the
// text's end; for L"ab中" the whole width is 6 + 6 + 12 = 24, and a count that runs past the end
// only adds the units that exist.
float FakeMeasurer::WidthOf(const std::wstring& text, size_t from, size_t count) {
    float width = 0;
    for (size_t i = from; i < from + count && i < text.size(); ++i)
        width += text[i] == L'\t' ? 0.0f : text[i] < 0x80 ? 6.0f : 12.0f;
    return width;
}

bool FakeMeasurer::MeasureText(const std::wstring& text, const RectF& layout, RectF& bounds) const {
    bounds = {layout.x, layout.y, WidthOf(text, 0, text.size()), kRowHeight};
    return true;
}

bool FakeMeasurer::MeasureRange(const std::wstring& text, int first, int count, const RectF& layout,
                                std::vector<RectF>& rows) const {
    // Refuses a negative start, an empty run and any run ending past the text; a run ending
    // exactly at the last unit (first + count == size) is accepted.
    if (first < 0 || count < 1 || static_cast<size_t>(first + count) > text.size()) return false;
    // Only a one-unit run at the very end is refused here; the same character measured together
    // with its neighbours still succeeds, which is what the caret code must work around.
    if (lastAloneFails && count == 1 && static_cast<size_t>(first) + 1 == text.size()) return false;
    const size_t from = static_cast<size_t>(first);
    // A run's left edge is the layout's x plus the width of everything before it, so "c" in "ab中c"
    // starts at layout.x + 24 and is 6 wide.
    rows = {RectF{layout.x + WidthOf(text, 0, from), layout.y, WidthOf(text, from, static_cast<size_t>(count)),
                  kRowHeight}};
    return true;
}

}  // namespace edit_testing
