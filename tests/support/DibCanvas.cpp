/*
 * Backs a test canvas with a 32-bpp DIB section selected into a memory DC, plus a GDI+ graphics
 * made on that DC, so drawing through either reaches bits_. Pixel and Clear call Flush first, so
 * pending GDI+ and GDI work has landed before the bits are read or overwritten.
 */
#include "tests/support/DibCanvas.h"

namespace testing_support {

DibCanvas::DibCanvas(int width, int height, std::uint32_t fill) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row y begins at bits_ + y * width.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    // The previous bitmap is kept so the destructor can select it back before deleting the DIB.
    oldBitmap_ = SelectObject(dc_, bitmap_);
    Clear(fill);
    toolkit::gdip::GdipCreateFromHDC(dc_, &graphics_);
}

DibCanvas::~DibCanvas() {
    // Teardown runs in reverse: graphics first, then the DC gives back the DIB before both are
    // deleted.
    if (graphics_) toolkit::gdip::GdipDeleteGraphics(graphics_);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

std::uint32_t DibCanvas::Pixel(int x, int y) const {
    Flush();
    // A point off the canvas, or a DIB that was never created, reads as 0, the same as a clear
    // pixel.
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return bits_[static_cast<size_t>(y) * width_ + x];
}

void DibCanvas::Clear(std::uint32_t value) {
    Flush();
    if (bits_)
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = value;
}

void DibCanvas::Flush() const {
    if (graphics_) toolkit::gdip::GdipFlush(graphics_, Gdiplus::FlushIntentionSync);
    GdiFlush();
}

}  // namespace testing_support
