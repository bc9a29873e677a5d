/*
 * Helpers for drawing tests: a pixel-unit font from the first listed family GDI+ can make, and
 * solid bitmaps written pixel by pixel. They also find bounding boxes of canvas pixels that pass a
 * test. InkBox is BoxWhere with any nonzero pixel counted as ink.
 */
#include "tests/support/DrawTestSupport.h"

namespace testing_support {

using namespace toolkit;

FontPtr MakeTestFont(float pixels) {
    const wchar_t* const families[] = {L"宋体", L"WenQuanYi Micro Hei", L"Arial", L"Tahoma"};
    for (const wchar_t* name : families) {
        GpFontFamily* family = nullptr;
        // A family GDI+ cannot make is skipped. owner frees each family at the end of its pass,
        // whether or not a font was made.
        if (gdip::GdipCreateFontFamilyFromName(name, nullptr, &family) != Gdiplus::Ok) continue;
        const FontFamilyPtr owner(family);
        GpFont* font = nullptr;
        if (gdip::GdipCreateFont(family, pixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel, &font) == Gdiplus::Ok)
            return FontPtr(font);
    }
    // Returns null only when none of the four families yields a font.
    return nullptr;
}

ImagePtr MakeBitmap(int width, int height, std::uint32_t argb, Gdiplus::PixelFormat format) {
    GpBitmap* bitmap = nullptr;
    // A stride of 0 with a null scan0 lets GDI+ allocate the pixel memory itself.
    if (gdip::GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &bitmap) != Gdiplus::Ok) return nullptr;
    ImagePtr image(bitmap);
    PaintBitmapArea(bitmap, 0, 0, width, height, argb);
    return image;
}

void PaintBitmapArea(GpImage* bitmap, int x, int y, int width, int height, std::uint32_t argb) {
    // GdipBitmapSetPixel writes each value as given, so nothing blends with what was there.
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            gdip::GdipBitmapSetPixel(static_cast<GpBitmap*>(bitmap), column, row, argb);
}

PixelBox BoxWhere(const testing_support::DibCanvas& canvas, const std::function<bool(int x, int y)>& test) {
    // The box starts inverted, with left = width and right = -1, so the first hit sets all four
    // edges. With no hit, right < left and Empty() is true. Hits at (3, 5) and (7, 2) give left 3,
    // top 2, right 7, bottom 5.
    PixelBox box{canvas.Width(), canvas.Height(), -1, -1};
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (test(x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

PixelBox InkBox(const testing_support::DibCanvas& canvas) {
    // Pixel flushes on every call, so this does one flush per canvas pixel.
    return BoxWhere(canvas, [&](int x, int y) { return canvas.Pixel(x, y) != 0; });
}

}  // namespace testing_support
