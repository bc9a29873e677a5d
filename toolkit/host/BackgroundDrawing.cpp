#include "toolkit/host/BackgroundDrawing.h"

#include <vector>

#include "toolkit/base/Colour.h"
#include "toolkit/base/WinOwners.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/RoundRect.h"

namespace toolkit {

void FadeImageEdges(GpGraphics* graphics, const RectF& rect, std::uint32_t colour, std::optional<int> depth,
                    bool top, bool left, bool bottom, bool right, std::optional<int> offset) {
    const int d = depth.value_or(100);
    const float o = static_cast<float>(offset.value_or(6));
    const float x = rect.x + o, y = rect.y + o, w = rect.width, h = rect.height;
    const float hd = w > static_cast<float>(d) ? static_cast<float>(d) : static_cast<float>(Trunc(w / 2));
    const float vd = h > static_cast<float>(d) ? static_cast<float>(d) : static_cast<float>(Trunc(h / 2));
    const Argb opaque = ColourToArgb(colour, 255);
    const Argb clear = ColourToArgb(colour, 0);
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
    for (int i = 0; i < 4; ++i) {
        if (i > 0) AdjustRectF(-1, -1, 2, 2, ring);
        DrawRoundRect(graphics, ring, rounded != 0 ? kRoundedCorners[i] : kSquareCorners[i],
                      ColourToArgb(colour, kAlphas[i]));
    }
}

std::uint32_t AverageImageColour(HDC dc, GpImage* image) {
    if (!image) return 0;
    GdiBitmap bitmap;
    if (gdip::GdipCreateHBITMAPFromBitmap(static_cast<GpBitmap*>(image), bitmap.Receive(), 0) != Gdiplus::Ok ||
        !bitmap)
        return 0;
    UINT width = 0, height = 0;
    gdip::GdipGetImageWidth(image, &width);
    gdip::GdipGetImageHeight(image, &height);
    std::uint32_t colour = 0;
    // GetDIBits wants a DC, but a bitmap that is not selected into one.
    const MemoryDc memory(CreateCompatibleDC(dc));
    if (memory && width > 0 && height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = static_cast<LONG>(width);
        info.bmiHeader.biHeight = static_cast<LONG>(height);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        if (GetDIBits(memory.Get(), bitmap.Get(), 0, height, pixels.data(), &info, DIB_RGB_COLORS) > 0) {
            // 64-bit sums: a large picture overflows 32 bits.
            std::uint64_t blue = 0, green = 0, red = 0;
            for (size_t i = 0; i < pixels.size(); i += 4) {
                blue += pixels[i];
                green += pixels[i + 1];
                red += pixels[i + 2];
            }
            const std::uint64_t count = static_cast<std::uint64_t>(width) * height;
            colour = static_cast<std::uint32_t>(red / count) | static_cast<std::uint32_t>(green / count) << 8 |
                     static_cast<std::uint32_t>(blue / count) << 16;
        }
    }
    return colour;
}

RectF NineGridRect(int left, int top, int right, int bottom) {
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
            static_cast<float>(bottom - top)};
}

}  // namespace toolkit
