#include "toolkit/element/ElementSurface.h"

#include <algorithm>
#include <utility>

#include "toolkit/host/DibSurface.h"

namespace toolkit {

ElementSurface::ElementSurface(int width, int height) {
    if (width <= 0 || height <= 0) return;
    void* bits = CreateDibSection(nullptr, width, -height, dc_, dib_, oldBitmap_);
    // A new section is all zero: transparent, as a new GDI+ bitmap is.
    if (!bits || gdip::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB,
                                                 static_cast<BYTE*>(bits), &bitmap_) != Gdiplus::Ok) {
        bitmap_ = nullptr;
        Release();
        return;
    }
    if (gdip::GdipGetImageGraphicsContext(bitmap_, &graphics_) != Gdiplus::Ok) graphics_ = nullptr;
    width_ = width;
    height_ = height;
}

ElementSurface::~ElementSurface() { Release(); }

ElementSurface::ElementSurface(ElementSurface&& other) noexcept { *this = std::move(other); }

ElementSurface& ElementSurface::operator=(ElementSurface&& other) noexcept {
    if (this == &other) return *this;
    Release();
    dc_ = std::exchange(other.dc_, nullptr);
    dib_ = std::exchange(other.dib_, nullptr);
    oldBitmap_ = std::exchange(other.oldBitmap_, nullptr);
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    graphics_ = std::exchange(other.graphics_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    return *this;
}

void ElementSurface::Release() {
    // The GDI+ objects live on the section's bits: they go first.
    if (graphics_) gdip::GdipDeleteGraphics(graphics_);
    if (bitmap_) gdip::GdipDisposeImage(bitmap_);
    graphics_ = nullptr;
    bitmap_ = nullptr;
    FreeDibSurface(nullptr, dc_, dib_, oldBitmap_);
    width_ = height_ = 0;
}

ElementSurface CopySurfaceArea(const ElementSurface& source, int x, int y, int width, int height) {
    ElementSurface copy(width, height);
    if (copy.Empty() || source.Empty()) return copy;
    if (source.Graphics()) gdip::GdipFlush(source.Graphics(), Gdiplus::FlushIntentionSync);
    BitBlt(copy.Dc(), 0, 0, width, height, source.Dc(), x, y, SRCCOPY);
    GdiFlush();
    return copy;
}

void BlendSurface(HDC target, const ElementSurface& surface, POINT at, const RECT& clip, int alpha) {
    if (!target || surface.Empty() || alpha <= 0) return;
    const RECT whole{at.x, at.y, at.x + surface.Width(), at.y + surface.Height()};
    RECT part;
    if (!IntersectRect(&part, &whole, &clip)) return;
    if (surface.Graphics()) gdip::GdipFlush(surface.Graphics(), Gdiplus::FlushIntentionSync);
    const int w = part.right - part.left, h = part.bottom - part.top;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::min(alpha, 255)), AC_SRC_ALPHA};
    GdiAlphaBlend(target, part.left, part.top, w, h, surface.Dc(), part.left - at.x, part.top - at.y, w, h, blend);
}

}  // namespace toolkit
