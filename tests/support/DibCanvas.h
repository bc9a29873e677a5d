#pragma once
// A 32-bpp top-down DIB section with a GDI+ graphics on it, for checking drawing pixel by pixel.
#include <cstdint>

#include "toolkit/base/Gdiplus.h"

namespace testing_support {

class DibCanvas {
public:
    DibCanvas(int width, int height, std::uint32_t fill = 0);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    toolkit::GpGraphics* Graphics() const { return graphics_; }
    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Premultiplied 0xAARRGGBB as stored in the DIB; 0 outside the canvas.
    std::uint32_t Pixel(int x, int y) const;
    std::uint32_t Alpha(int x, int y) const { return Pixel(x, y) >> 24; }
    void Clear(std::uint32_t value);
    // Flushes pending GDI+ drawing into the bits.
    void Flush() const;

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    toolkit::GpGraphics* graphics_ = nullptr;
};

}  // namespace testing_support
