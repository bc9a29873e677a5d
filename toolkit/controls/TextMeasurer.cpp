/*
 * Measures wide text through GDI+ with the graphics, font and format the measurer holds.
 */
#include "toolkit/controls/TextMeasurer.h"

#include "toolkit/base/MeasureString.h"

namespace toolkit {

bool GdiplusTextMeasurer::MeasureText(const std::wstring& text, const RectF& layout, RectF& bounds) const {
    return MeasureString(graphics_, text.c_str(), font_, format_, &layout, bounds);
}

}  // namespace toolkit
