/*
 * Measures where one character range lands. It sets the range on the format, creates a region and
 * lets GDI+ measure into it. It then reads the region's bounds and hands the region over on
 * request.
 */
#include "toolkit/draw/MeasureCharRange.h"

namespace toolkit {

bool MeasureCharRange(GpGraphics* graphics, const wchar_t* text, GpFont* font, GpStringFormat* format, int first,
                      int count, const RectF& layout, RectF& bounds, RegionPtr* keptRegion) {
    if (!graphics || !text || !font || !format) return false;
    const Gdiplus::CharacterRange range(first, count);
    // This replaces any ranges the format had. One range means exactly one region is filled below.
    if (gdip::GdipSetStringFormatMeasurableCharacterRanges(format, 1, &range) != Gdiplus::Ok) return false;
    GpRegion* created = nullptr;
    if (gdip::GdipCreateRegion(&created) != Gdiplus::Ok) return false;
    // Owning the region from here releases it on every early return.
    RegionPtr region(created);
    const Gdiplus::RectF area = ToGdip(layout);
    // A length of -1 measures up to the text's terminating null.
    if (gdip::GdipMeasureCharacterRanges(graphics, text, -1, font, area, format, 1, &created) != Gdiplus::Ok)
        return false;
    // A new region is infinite; its bounds are only meaningful once the measurement has set it.
    Gdiplus::RectF measured;
    if (gdip::GdipGetRegionBounds(created, graphics, &measured) != Gdiplus::Ok) return false;
    bounds = FromGdip(measured);
    // Only a successful measurement hands the region over; otherwise it is released when `region`
    // goes out of scope.
    if (keptRegion) *keptRegion = std::move(region);
    return true;
}

}  // namespace toolkit
