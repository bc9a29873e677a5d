/*
 * Copies a screen rectangle into a DIB surface by a BitBlt from the screen DC, and reads its
 * pixels back. It compares chosen points with a back buffer, retaking the copy until they match or
 * the hang bound passes. Save hands the DIB to GDI+ to write a PNG.
 */
#include "tests/support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/Waits.h"
#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/WinOwners.h"
#include "toolkit/host/DibSurface.h"

namespace testing_support {

ScreenCapture::ScreenCapture(int left, int top, int width, int height)
    : left_(left), top_(top), width_(width), height_(height) {
    // The DIB, its DC and the object it displaced in that DC are kept together, so the destructor
    // can free them in one call.
    toolkit::CreateDibSurface(nullptr, nullptr, width, height, dc_, dib_, old_);
    Retake();
}

ScreenCapture::~ScreenCapture() { toolkit::FreeDibSurface(nullptr, dc_, dib_, old_); }

void ScreenCapture::Retake() {
    const toolkit::WindowDc screen;
    // The source offset maps pixel (0, 0) of the copy to screen point (left_, top_).
    BitBlt(dc_, 0, 0, width_, height_, screen.Get(), left_, top_, SRCCOPY);
    // Ends batched GDI drawing, so the blit has landed in the DIB's bits before Pixel reads them.
    GdiFlush();
}

// The mask drops the top byte, leaving 0x00RRGGBB.
std::uint32_t ScreenCapture::Pixel(int x, int y) const { return DibPixel(dib_, x, y) & 0xFFFFFF; }

bool ScreenCapture::ShowsBackBuffer(HBITMAP backBuffer, POINT origin, std::initializer_list<POINT> points) const {
    for (const POINT p : points) {
        const std::uint32_t back = DibPixel(backBuffer, p.x, p.y);
        const std::uint32_t screen = Pixel(origin.x + p.x, origin.y + p.y);
        // Shifts 0, 8 and 16 pick the three colour bytes; the fourth byte is never compared. For
        // example, a screen byte of 0x10 against a back-buffer byte of 0x14 differs by 4 and
        // passes, while 0x15 would fail.
        for (const int shift : {0, 8, 16})
            if (std::abs(static_cast<int>(screen >> shift & 0xFF) - static_cast<int>(back >> shift & 0xFF)) > 4)
                return false;
    }
    return true;
}

bool ScreenCapture::RetakeUntilShows(HBITMAP backBuffer, POINT origin, std::initializer_list<POINT> points) {
    constexpr DWORD kEventWaitMs = 20;  // how long one wait for the thread's next event may last
    // The deadline is one hang bound from the first look, however many retakes follow.
    const ULONGLONG giveUp = GetTickCount64() + kHangMs;
    while (!ShowsBackBuffer(backBuffer, origin, points)) {
        if (GetTickCount64() > giveUp) {
            ADD_FAILURE() << "the screen did not show the window's present within " << kHangMs / 1000 << " s";
            return false;
        }
        // Without MWMO_INPUTAVAILABLE only what arrives after the last look wakes the wait, and
        // GetQueueStatus is that look: it leaves every message where it is.
        MsgWaitForMultipleObjectsEx(0, nullptr, kEventWaitMs, QS_ALLINPUT, 0);
        GetQueueStatus(QS_ALLINPUT);
        Retake();
    }
    return true;
}

bool ScreenCapture::Save(const wchar_t* path) const {
    toolkit::GpBitmap* bitmap = nullptr;
    // The GDI+ bitmap made from dib_ is owned by ImagePtr, so it is freed after SavePng returns or
    // fails.
    if (toolkit::gdip::GdipCreateBitmapFromHBITMAP(dib_, nullptr, &bitmap) != Gdiplus::Ok) return false;
    const toolkit::ImagePtr owned(bitmap);
    return SavePng(bitmap, path);
}

}  // namespace testing_support
