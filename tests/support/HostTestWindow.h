#pragma once
// Top-level test windows with a procedure of their own that records what reaches it, standing in
// for the window procedure a host replaces.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "toolkit/base/Gdiplus.h"

namespace testing_support {

struct OldProcedureLog {
    std::vector<UINT> messages;   // every message the window's own procedure received
    bool keepSizeToItself = false;  // WM_WINDOWPOSCHANGED sends no WM_SIZE
    // Seen when WM_NCDESTROY came, after the host's WM_DESTROY handling.
    int invalidationsLeftAtNcDestroy = -1;  // EM_INVALIDATE still queued
    WNDPROC procedureAtNcDestroy = nullptr;
    HANDLE propertyAtNcDestroy = nullptr;   // "Re_Wnd_Control"
    int Count(UINT msg) const;
};

class TestWindow {
public:
    TestWindow(int width, int height, DWORD style = WS_OVERLAPPEDWINDOW, const wchar_t* title = L"");
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd = nullptr;
    OldProcedureLog log;

    LONG_PTR Style() const { return GetWindowLongPtrW(hwnd, GWL_STYLE); }
    LONG_PTR ExStyle() const { return GetWindowLongPtrW(hwnd, GWL_EXSTYLE); }
    WNDPROC Procedure() const { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)); }
    static WNDPROC OwnProcedure();
};

// Size of a DIB section; (0, 0) for none.
SIZE DibSize(HBITMAP dib);

// Saves a GDI+ image as a PNG file.
bool SavePng(toolkit::GpImage* image, const wchar_t* path);

}  // namespace testing_support
