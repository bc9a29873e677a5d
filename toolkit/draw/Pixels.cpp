#include "toolkit/draw/Pixels.h"

namespace toolkit {

Argb GetPixelArgb(GpBitmap* bitmap, int x, int y) {
    Gdiplus::ARGB argb = 0;
    // Returning 0 on failure cannot be told apart from a fully transparent black pixel.
    if (!bitmap || gdip::GdipBitmapGetPixel(bitmap, x, y, &argb) != Gdiplus::Ok) return 0;
    return argb;
}

// Reads single pixels and copies rectangular areas out of GDI+ bitmaps, returning 0 or an empty
// pointer whenever GDI+ reports failure.
ImagePtr CloneImageArea(GpImage* image, const RectF& area) {
    if (!image) return nullptr;
    Gdiplus::PixelFormat format = 0;
    if (gdip::GdipGetImagePixelFormat(image, &format) != Gdiplus::Ok) return nullptr;
    GpBitmap* clone = nullptr;
    if (gdip::GdipCloneBitmapArea(area.x, area.y, area.width, area.height, format, static_cast<GpBitmap*>(image),
                                  &clone) != Gdiplus::Ok)
        return nullptr;
    return ImagePtr(clone);
}

}  // namespace toolkit
