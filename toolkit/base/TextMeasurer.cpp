#include "toolkit/base/TextMeasurer.h"

#include <algorithm>
#include <cwctype>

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

bool TextMeasurer::MeasureLineEnds(const std::wstring&, float, std::vector<size_t>&) const { return false; }

bool GdiplusTextMeasurer::MeasureText(const std::wstring& text, const RectF& layout, RectF& bounds) const {
    return MeasureString(graphics_, text.c_str(), font_, format_, &layout, bounds);
}

bool GdiplusTextMeasurer::MeasureLineEnds(const std::wstring& text, float width, std::vector<size_t>& ends) const {
    // Each line is measured from where it starts, in a layout one pixel high: GDI+ then lays out
    // only the line that begins inside it and counts its units. The "\n" breaks are found here,
    // since Wine's GDI+ gives an empty line no height and counts it with the line below.
    const Gdiplus::RectF firstLine(0, 0, width, 1);
    std::vector<size_t> found;
    size_t start = 0;
    for (;;) {
        const size_t paragraphEnd = std::min(text.find(L'\n', start), text.size());
        do {
            size_t end = paragraphEnd;
            if (width > 0 && start < paragraphEnd) {
                Gdiplus::RectF measured;
                INT fitted = 0;
                if (gdip::GdipMeasureString(graphics_, text.c_str() + start, static_cast<INT>(paragraphEnd - start),
                                            font_, &firstLine, format_, &measured, &fitted, nullptr) != Gdiplus::Ok)
                    return false;
                // A format that lays out whole lines only fits none in one pixel: nothing tells
                // where the line ends. Each line holds at least one unit, so the walk ends.
                if (fitted <= 0) return false;
                end = start + std::min(static_cast<size_t>(fitted), paragraphEnd - start);
            }
            found.push_back(end);
            start = end;
            while (start < paragraphEnd && std::iswspace(text[start])) ++start;
        } while (start < paragraphEnd);
        if (paragraphEnd == text.size()) break;
        start = paragraphEnd + 1;
    }
    ends = std::move(found);
    return true;
}

}  // namespace toolkit
