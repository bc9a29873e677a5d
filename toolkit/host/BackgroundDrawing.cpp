/*
 * Background painting helpers: colour fades along a picture's edges, a soft window shadow, the
 * average colour of a picture and edge-to-rectangle conversion for nine-grid drawing.
 */
#include "toolkit/host/BackgroundDrawing.h"

#include "toolkit/base/Colour.h"
#include "toolkit/base/Image.h"
#include "toolkit/base/WinOwners.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/RoundRect.h"

namespace toolkit {

void FadeImageEdges(GpGraphics* graphics, const RectF& rect, std::uint32_t colour, std::optional<int> depth,
                    bool top, bool left, bool bottom, bool right, std::optional<int> offset) {
    const int d = depth.value_or(100);
    const float o = static_cast<float>(offset.value_or(6));
    const float x = rect.x + o, y = rect.y + o, w = rect.width, h = rect.height;
    // Each band is `d` deep, or half the extent (truncated) when the extent is not larger: width
    // 150 with d 100 gives 100, width 80 gives 40.
    const float hd = w > static_cast<float>(d) ? static_cast<float>(d) : static_cast<float>(Trunc(w / 2));
    const float vd = h > static_cast<float>(d) ? static_cast<float>(d) : static_cast<float>(Trunc(h / 2));
    const Argb opaque = ColourToArgb(colour, 255);
    const Argb clear = ColourToArgb(colour, 0);
    // Top and left bands start at the rectangle's own origin and fade from opaque at the edge to
    // clear inward. Bottom and right bands are placed from the origin shifted by the offset, fade
    // clear to opaque outward, and are one pixel thicker.
    if (top) FillGradientRect(graphics, {x - o, y - o, w, vd}, opaque, clear, Gdiplus::LinearGradientModeVertical);
    if (left)
        FillGradientRect(graphics, {x - o, y - o, hd, h}, opaque, clear, Gdiplus::LinearGradientModeHorizontal);
    if (bottom)
        FillGradientRect(graphics, {x, y + h - vd, w, vd + 1}, clear, opaque, Gdiplus::LinearGradientModeVertical);
    if (right)
        FillGradientRect(graphics, {x + w - hd, y, hd + 1, h}, clear, opaque, Gdiplus::LinearGradientModeHorizontal);
}

void DrawWindowShadow(GpGraphics* graphics, const RectF& rect, int rounded, std::uint32_t colour) {
    constexpr int kRoundedCorners[] = {10, 12, 15, 18};
    constexpr int kSquareCorners[] = {1, 4, 7, 11};
    constexpr int kAlphas[] = {45, 25, 10, 5};
    RectF ring = rect;
    // Four rings, each after the first adjusted by (-1, -1, 2, 2) from the one before, with alpha
    // falling 45, 25, 10, 5 and the corner value rising.
    for (int i = 0; i < 4; ++i) {
        if (i > 0) AdjustRectF(-1, -1, 2, 2, ring);
        DrawRoundRect(graphics, ring, rounded != 0 ? kRoundedCorners[i] : kSquareCorners[i],
                      ColourToArgb(colour, kAlphas[i]));
    }
}

std::uint32_t AverageImageColour(GpImage* image) {
    const int width = ImageWidth(image), height = ImageHeight(image);
    // Gives 0 for an empty picture or when its bits cannot be locked.
    if (width <= 0 || height <= 0) return 0;
    // Read in place, premultiplied as a picture drawn over black would be: a copy through a GDI
    // bitmap costs more than the sums themselves.
    const Gdiplus::GpRect whole{0, 0, width, height};
    Gdiplus::BitmapData data{};
    auto* bitmap = static_cast<GpBitmap*>(image);
    if (gdip::GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) !=
        Gdiplus::Ok)
        return 0;
    // 64-bit sums: a large picture overflows 32 bits.
    std::uint64_t blue = 0, green = 0, red = 0;
    const auto* row = static_cast<const std::uint8_t*>(data.Scan0);
    // Rows advance by the stride, since padding may follow each row's 4 * width bytes.
    for (int y = 0; y < height; ++y, row += data.Stride) {
        for (const std::uint8_t* pixel = row; pixel != row + 4 * width; pixel += 4) {
            blue += pixel[0];
            green += pixel[1];
            red += pixel[2];
        }
    }
    gdip::GdipBitmapUnlockBits(bitmap, &data);
    const std::uint64_t count = static_cast<std::uint64_t>(width) * height;
    // Packed red in the low byte, then green, then blue. Transparent pixels count as black: one
    // opaque pure red pixel and one clear pixel give red 127.
    return static_cast<std::uint32_t>(red / count) | static_cast<std::uint32_t>(green / count) << 8 |
           static_cast<std::uint32_t>(blue / count) << 16;
}

// Edges to origin and size: (10, 20, 50, 80) gives {10, 20, 40, 60}.
RectF NineGridRect(int left, int top, int right, int bottom) {
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
            static_cast<float>(bottom - top)};
}

}  // namespace toolkit
