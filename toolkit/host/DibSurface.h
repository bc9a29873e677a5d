#pragma once
// 32-bit DIB surfaces of the host: the back buffer, the saved background and the toolkit-wide
// scratch surface.
#include <windows.h>

#include <type_traits>

#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// A new memory DC (compatible with `compatible`, 0 = the screen) holding a new 32-bit DIB section
// of width x |height|, selected; a positive height runs the rows bottom-up, a negative one top-down.
// Gives the section's bits, or nullptr when either could not be made (what was made stays in
// its slot, for FreeDibSurface).
void* CreateDibSection(HDC compatible, int width, int height, HDC& dc, HBITMAP& dib, HGDIOBJ& oldBitmap);
// Frees what the slots hold, then fills them with a new memory DC (compatible with `compatible`,
// 0 = the screen) holding a new bottom-up 32-bit DIB section of width x height.
void CreateDibSurface(HWND window, HDC compatible, int width, int height, HDC& dc, HBITMAP& dib,
                      HGDIOBJ& oldBitmap);
// Selects the previous bitmap back, deletes the DIB and the DC; clears the slots.
void FreeDibSurface(HWND window, HDC& dc, HBITMAP& dib, HGDIOBJ& oldBitmap);
// A DIB surface with a GDI+ graphics on it (anti-aliased shapes, grid-fitted anti-aliased text).
void RebuildBackBuffer(HWND window, HDC compatible, int width, int height, HDC& dc, GpGraphics*& graphics,
                       HBITMAP& dib, HGDIOBJ& oldBitmap);
void FreeBackBuffer(HWND window, HDC& dc, GpGraphics*& graphics, HBITMAP& dib, HGDIOBJ& oldBitmap);

// The scratch surface that element painting shares (the cross-fade composes its new look there).
// One per thread, shared by the hosts of that thread: at least as large as every window attached
// or resized on it; it only grows.
struct SharedSurface {
    HDC dc = nullptr;
    HBITMAP dib = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    GpGraphics* graphics = nullptr;
};
// Nothing is freed when a thread or the program ends: a host or element with static storage may
// still compose through the surface while static objects go, whatever their order.
static_assert(std::is_trivially_destructible_v<SharedSurface>);
SharedSurface& GetSharedSurface();
void EnsureSharedSurface(int width, int height);

}  // namespace toolkit
