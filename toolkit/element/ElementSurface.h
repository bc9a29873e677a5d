#pragma once
// An element's pixels: a top-down 32-bit DIB section with premultiplied alpha in a memory DC of its
// own, a GDI+ bitmap over the same bits (PixelFormat32bppPARGB, the section's stride) and a graphics
// on that bitmap. Classes paint through the GDI+ side as on any bitmap; composition blends the
// premultiplied bits as they are, which under Wine is many times faster than GDI+ drawing a bitmap
// into a DC.
//
// The surface owns all of it and releases it together; it is moved, never copied. Used on the
// window's thread of the element it belongs to.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "toolkit/base/Gdiplus.h"

namespace toolkit {

class ElementSurface {
public:
    ElementSurface() = default;
    // A transparent surface of the size; empty for a size that is not positive or when GDI or GDI+
    // refuses it.
    ElementSurface(int width, int height);
    ~ElementSurface();
    ElementSurface(ElementSurface&& other) noexcept;
    ElementSurface& operator=(ElementSurface&& other) noexcept;
    ElementSurface(const ElementSurface&) = delete;
    ElementSurface& operator=(const ElementSurface&) = delete;

    bool Empty() const { return bitmap_ == nullptr; }
    HDC Dc() const { return dc_; }
    GpBitmap* Bitmap() const { return bitmap_; }
    GpGraphics* Graphics() const { return graphics_; }
    const std::uint32_t* Row(int y) const { return bits_ + static_cast<std::ptrdiff_t>(y) * width_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release();

    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    GpBitmap* bitmap_ = nullptr;
    GpGraphics* graphics_ = nullptr;
    std::uint32_t* bits_ = nullptr;  // top-down rows of width_ pixels
    int width_ = 0, height_ = 0;
};

// A new surface holding a copy of the part (x, y, width, height) of the source's pixels; empty when
// the part is empty.
ElementSurface CopySurfaceArea(const ElementSurface& source, int x, int y, int width, int height);

// A DC that surfaces are blended onto, with the clip region selected into it (nullptr: none) read
// once. Each blend draws a surface with its top-left at `at`, inside `clip` and that region only,
// each pixel by its own alpha scaled by alpha / 255 (taken within 0..255; 0 draws nothing): what
// GdiAlphaBlend does with AC_SRC_ALPHA and the alpha as constant alpha, and through GdiAlphaBlend
// when the DC holds no 32-bit DIB section whose bits can be blended directly. Made for one
// composition, while the region stays selected.
class BlendTarget {
public:
    BlendTarget(HDC dc, HRGN clipRegion);
    void Blend(const ElementSurface& surface, POINT at, const RECT& clip, int alpha) const;

private:
    HDC dc_;
    bool clipped_ = false;  // a clip region was given, as these rectangles
    std::vector<RECT> clipRects_;
};

// One blend onto a DC with that clip region (BlendTarget::Blend).
void BlendSurface(HDC target, HRGN clipRegion, const ElementSurface& surface, POINT at, const RECT& clip, int alpha);

}  // namespace toolkit
