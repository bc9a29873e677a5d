#include "toolkit/base/TextMeasurer.h"

namespace toolkit {

bool MeasureString(GpGraphics* graphics, const wchar_t* text, GpFont* font, GpStringFormat* format,
                   const RectF* layout, RectF& bounds) {
    const Gdiplus::RectF area = layout ? ToGdip(*layout) : Gdiplus::RectF();
    Gdiplus::RectF measured;
    if (gdip::GdipMeasureString(graphics, text, -1, font, &area, format, &measured, nullptr, nullptr) != Gdiplus::Ok)
        return false;
    bounds = FromGdip(measured);
    return true;
}

bool GdiplusTextMeasurer::MeasureText(const std::wstring& text, const RectF& layout, RectF& bounds) const {
    return MeasureString(graphics_, text.c_str(), font_, format_, &layout, bounds);
}

}  // namespace toolkit
