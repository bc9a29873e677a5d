/*
 * Gives each element a 32-bit premultiplied surface: a memory DC with a DIB section whose bits a
 * GDI+ bitmap and graphics share. A surface owns all of these and is empty when a size is not
 * positive or creation fails. CopySurfaceArea snapshots part of a surface. BlendTarget reads a
 * clip region's rectangles once, then blends surfaces into the target DC's section bits row by
 * row, or through GdiAlphaBlend when those bits cannot be read.
 */
#include "toolkit/element/ElementSurface.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "toolkit/draw/PremultipliedBlend.h"
#include "toolkit/host/DibSurface.h"

namespace toolkit {
namespace {

// The bits of the 32-bit DIB section selected into a DC, row by row whichever way they run.
struct DibPixels {
    std::uint8_t* bits = nullptr;
    std::ptrdiff_t stride = 0;  // bytes from one row to the next, negative for bottom-up rows
    int width = 0, height = 0;
    std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(bits + stride * y); }
};

// True only for a 32-bit uncompressed section with bits in memory; any other bitmap gives false.
bool TargetPixels(HDC dc, DibPixels& pixels) {
    DIBSECTION section{};
    if (GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof section, &section) != sizeof section) return false;
    const BITMAP& bitmap = section.dsBm;
    if (!bitmap.bmBits || bitmap.bmBitsPixel != 32 || section.dsBmih.biCompression != BI_RGB) return false;
    pixels.width = bitmap.bmWidth;
    pixels.height = bitmap.bmHeight;
    auto* bits = static_cast<std::uint8_t*>(bitmap.bmBits);
    // A positive DIB height stores rows bottom-up, so row 0 is the last in memory: height 100 with
    // 400-byte rows puts row 0 at byte 39600 with stride -400.
    if (section.dsBmih.biHeight > 0) {
        pixels.stride = -static_cast<std::ptrdiff_t>(bitmap.bmWidthBytes);
        pixels.bits = bits + static_cast<std::ptrdiff_t>(bitmap.bmWidthBytes) * (bitmap.bmHeight - 1);
    } else {
        pixels.stride = bitmap.bmWidthBytes;
        pixels.bits = bits;
    }
    return true;
}

// The rectangles of a region.
std::vector<RECT> RegionRects(HRGN region) {
    // Asked with no buffer, GetRegionData gives the size it needs; less than a header means
    // failure.
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER)) return {};
    std::vector<std::uint8_t> data(size);
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    if (GetRegionData(region, size, header) != size) return {};
    const auto* first = reinterpret_cast<const RECT*>(header->Buffer);
    return std::vector<RECT>(first, first + header->rdh.nCount);
}

}  // namespace

ElementSurface::ElementSurface(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // GDI+ reads these bits with a positive stride of four bytes a pixel, so its rows run
    // top-down, like those of the section asked for with a negative height.
    void* bits = CreateDibSection(nullptr, width, -height, dc_, dib_, oldBitmap_);
    // A new section is all zero: transparent, as a new GDI+ bitmap is.
    if (!bits || gdip::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB,
                                                 static_cast<BYTE*>(bits), &bitmap_) != Gdiplus::Ok) {
        // Nothing GDI+ made is left to dispose; Release frees only the section and the surface
        // stays empty.
        bitmap_ = nullptr;
        Release();
        return;
    }
    if (gdip::GdipGetImageGraphicsContext(bitmap_, &graphics_) != Gdiplus::Ok) graphics_ = nullptr;
    bits_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
}

ElementSurface::~ElementSurface() { Release(); }

ElementSurface::ElementSurface(ElementSurface&& other) noexcept { *this = std::move(other); }

ElementSurface& ElementSurface::operator=(ElementSurface&& other) noexcept {
    // Without this, Release would free the objects about to be taken.
    if (this == &other) return *this;
    Release();
    dc_ = std::exchange(other.dc_, nullptr);
    dib_ = std::exchange(other.dib_, nullptr);
    oldBitmap_ = std::exchange(other.oldBitmap_, nullptr);
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    graphics_ = std::exchange(other.graphics_, nullptr);
    bits_ = std::exchange(other.bits_, nullptr);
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
    bits_ = nullptr;
    width_ = height_ = 0;
}

// GDI+ drawing pending on the source is flushed before the copy, and GDI's output after it, so the
// copy's bits are complete before anything reads them; an empty source leaves the copy
// transparent.
ElementSurface CopySurfaceArea(const ElementSurface& source, int x, int y, int width, int height) {
    ElementSurface copy(width, height);
    if (copy.Empty() || source.Empty()) return copy;
    if (source.Graphics()) gdip::GdipFlush(source.Graphics(), Gdiplus::FlushIntentionSync);
    BitBlt(copy.Dc(), 0, 0, width, height, source.Dc(), x, y, SRCCOPY);
    GdiFlush();
    return copy;
}

BlendTarget::BlendTarget(HDC dc, HRGN clipRegion) : dc_(dc), clipped_(clipRegion != nullptr) {
    if (clipRegion) clipRects_ = RegionRects(clipRegion);
}

// A surface 50 by 20 at (10, 5) with clip (0, 0, 30, 100) gives whole (10, 5, 60, 25) and part
// (10, 5, 30, 25); target row 5, column 10 reads surface row 0, column 0.
void BlendTarget::Blend(const ElementSurface& surface, POINT at, const RECT& clip, int alpha) const {
    if (!dc_ || surface.Empty() || alpha <= 0) return;
    const RECT whole{at.x, at.y, at.x + surface.Width(), at.y + surface.Height()};
    RECT part;
    if (!IntersectRect(&part, &whole, &clip)) return;
    if (surface.Graphics()) gdip::GdipFlush(surface.Graphics(), Gdiplus::FlushIntentionSync);
    // Read for every blend: what was composed before may have replaced the DC's bitmap.
    DibPixels pixels;
    // The fallback blends with the surface's own alpha and a constant alpha capped at 255.
    if (!TargetPixels(dc_, pixels)) {
        const int w = part.right - part.left, h = part.bottom - part.top;
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::min(alpha, 255)), AC_SRC_ALPHA};
        GdiAlphaBlend(dc_, part.left, part.top, w, h, surface.Dc(), part.left - at.x, part.top - at.y, w, h, blend);
        return;
    }
    GdiFlush();  // GDI's pending output to either section lands first
    const RECT bounds{0, 0, pixels.width, pixels.height};
    // Cutting each rectangle to part and to the target's bounds keeps every row inside both
    // bitmaps.
    const auto blendRect = [&](RECT r) {
        if (!IntersectRect(&r, &r, &part) || !IntersectRect(&r, &r, &bounds)) return;
        for (int y = r.top; y < r.bottom; ++y)
            BlendPremultipliedRow(pixels.Row(y) + r.left, surface.Row(y - at.y) + (r.left - at.x), r.right - r.left,
                                  alpha);
    };
    // A region's rectangles do not overlap, so no pixel is blended twice.
    if (!clipped_) blendRect(part);
    else
        for (const RECT& r : clipRects_) blendRect(r);
}

// A one-shot target: the region's rectangles are read on each call.
void BlendSurface(HDC target, HRGN clipRegion, const ElementSurface& surface, POINT at, const RECT& clip, int alpha) {
    BlendTarget(target, clipRegion).Blend(surface, at, clip, alpha);
}

}  // namespace toolkit
