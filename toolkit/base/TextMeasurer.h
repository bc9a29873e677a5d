#pragma once
// Measuring text: the GDI+ measurement itself, and the seam through which the text buffer's lines
// get their sizes and the message box learns where its wrapped lines end. The edit box measures
// with GDI+; anything else that can size and wrap UTF-16 text (a test's fixed-width fake) fits in
// its place.
#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/RectF.h"

namespace toolkit {

// Bounding box of the whole text; a missing or all-zero layout rectangle means no limit.
// False, with `bounds` unchanged, when GDI+ cannot measure.
bool MeasureString(GpGraphics* graphics, const wchar_t* text, GpFont* font, GpStringFormat* format,
                   const RectF* layout, RectF& bounds);

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Bounding box of the whole text laid out in `layout` (an all-zero layout means no limit; a
    // zero height with a width wraps at that width). False, with `bounds` unchanged, when the text
    // cannot be measured.
    virtual bool MeasureText(const std::wstring& text, const RectF& layout, RectF& bounds) const = 0;
    // Where each line of the text ends as `width` wraps it (0: lines end at "\n" only): for every
    // line in order, the offset in UTF-16 units just past its last unit. A "\n" and the blanks a
    // wrapped line breaks at belong to no line; an empty text is one empty line. False when the
    // text cannot be measured, and always from a measurer that does not override this.
    virtual bool MeasureLineEnds(const std::wstring& text, float width, std::vector<size_t>& ends) const;
};

// Measures with GDI+ in one graphics, font and string format, none of which it owns.
class GdiplusTextMeasurer final : public TextMeasurer {
public:
    GdiplusTextMeasurer(GpGraphics* graphics, GpFont* font, GpStringFormat* format)
        : graphics_(graphics), font_(font), format_(format) {}

    bool MeasureText(const std::wstring& text, const RectF& layout, RectF& bounds) const override;
    bool MeasureLineEnds(const std::wstring& text, float width, std::vector<size_t>& ends) const override;

private:
    GpGraphics* graphics_;
    GpFont* font_;
    GpStringFormat* format_;
};

}  // namespace toolkit
