/*
 * Creates and frees 32-bit DIB sections selected into memory DCs, optionally with a GDI+ graphics
 * on top, and keeps one grow-only scratch surface per thread. The caller owns the slots passed by
 * reference. Each create routine first frees what its slots held, or overwrites them. Each free
 * routine leaves them null, so a second free does nothing.
 */
#include "toolkit/host/DibSurface.h"

#include <algorithm>

namespace toolkit {

void* CreateDibSection(HDC compatible, int width, int height, HDC& dc, HBITMAP& dib, HGDIOBJ& oldBitmap) {
    dc = CreateCompatibleDC(compatible);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Four bytes per pixel over the absolute row count: width 200 with a top-down height of -100
    // gives 80000.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height < 0 ? -height : height) * 4;
    void* bits = nullptr;
    dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The old bitmap is recorded only when both objects exist, so that FreeDibSurface has
    // something to select back.
    if (dc && dib) oldBitmap = SelectObject(dc, dib);
    return dc && dib ? bits : nullptr;
}

void CreateDibSurface(HWND window, HDC compatible, int width, int height, HDC& dc, HBITMAP& dib,
                      HGDIOBJ& oldBitmap) {
    FreeDibSurface(window, dc, dib, oldBitmap);
    CreateDibSection(compatible, width, height, dc, dib, oldBitmap);
}

void FreeDibSurface(HWND, HDC& dc, HBITMAP& dib, HGDIOBJ& oldBitmap) {
    // The old bitmap goes back in first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    if (dc && oldBitmap) SelectObject(dc, oldBitmap);
    if (dib) DeleteObject(dib);
    if (dc) DeleteDC(dc);
    dc = nullptr;
    dib = nullptr;
    oldBitmap = nullptr;
}

void RebuildBackBuffer(HWND window, HDC compatible, int width, int height, HDC& dc, GpGraphics*& graphics,
                       HBITMAP& dib, HGDIOBJ& oldBitmap) {
    // The graphics draws through the old DC, so it is deleted before that DC is freed and
    // replaced.
    if (graphics) gdip::GdipDeleteGraphics(graphics);
    graphics = nullptr;
    CreateDibSurface(window, compatible, width, height, dc, dib, oldBitmap);
    if (dc && gdip::GdipCreateFromHDC(dc, &graphics) == Gdiplus::Ok) {
        gdip::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
        gdip::GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAliasGridFit);
    }
}

void FreeBackBuffer(HWND window, HDC& dc, GpGraphics*& graphics, HBITMAP& dib, HGDIOBJ& oldBitmap) {
    if (graphics) gdip::GdipDeleteGraphics(graphics);
    graphics = nullptr;
    FreeDibSurface(window, dc, dib, oldBitmap);
}

SharedSurface& GetSharedSurface() {
    // Each thread composes its own windows; a GDI+ graphics and a DC must not be drawn through by
    // two threads at once.
    thread_local SharedSurface surface;
    return surface;
}

void EnsureSharedSurface(int width, int height) {
    SharedSurface& surface = GetSharedSurface();
    if (surface.dib) {
        BITMAP info{};
        // When the current size cannot be read, the surface is left as it is.
        if (GetObjectW(surface.dib, sizeof info, &info) == 0) return;
        if (width <= info.bmWidth && height <= info.bmHeight) return;
        // The new surface covers both the old size and the asked size: 800x200 asked over 600x400
        // builds 800x400.
        width = std::max(width, static_cast<int>(info.bmWidth));
        height = std::max(height, static_cast<int>(info.bmHeight));
    }
    RebuildBackBuffer(nullptr, nullptr, width, height, surface.dc, surface.graphics, surface.dib, surface.oldBitmap);
}

}  // namespace toolkit
