/*
 * Test windows whose class procedure appends each message to the OldProcedureLog stored in the
 * window's user data and then calls DefWindowProcW. At WM_NCDESTROY it also notes what was still
 * in place: queued EM_INVALIDATE messages, the installed procedure and the host property. The
 * destructor destroys the window if it still exists and then dispatches whatever is left in the
 * thread's queue.
 */
#include "tests/support/HostTestWindow.h"

#include <algorithm>
#include <vector>

#include "toolkit/base/WindowLookup.h"
#include "toolkit/element/ElementMessages.h"

namespace testing_support {
namespace {

constexpr wchar_t kClassName[] = L"HostTestWindow";

int QueuedInvalidations(HWND window) {
    // Take them out and put them back, so the count leaves the queue as it was.
    std::vector<MSG> taken;
    MSG m;
    while (PeekMessageW(&m, window, toolkit::EM_INVALIDATE, toolkit::EM_INVALIDATE, PM_REMOVE)) taken.push_back(m);
    for (const MSG& t : taken) PostMessageW(t.hwnd, t.message, t.wParam, t.lParam);
    return static_cast<int>(taken.size());
}

LRESULT CALLBACK RecordingProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages sent during CreateWindowExW arrive before the constructor stores the log, find no
    // user data and are not recorded.
    auto* log = reinterpret_cast<OldProcedureLog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (log) {
        log->messages.push_back(msg);
        // Returning 0 without DefWindowProcW suppresses the WM_SIZE and WM_MOVE it would otherwise
        // send.
        if (msg == WM_WINDOWPOSCHANGED && log->keepSizeToItself) return 0;
        if (msg == WM_NCDESTROY) {
            log->invalidationsLeftAtNcDestroy = QueuedInvalidations(window);
            // Reading GWLP_WNDPROC here shows which procedure was installed by the time
            // WM_NCDESTROY arrived.
            log->procedureAtNcDestroy = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
            log->propertyAtNcDestroy = GetPropW(window, toolkit::kHostProperty);
        }
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

void RegisterTestClass() {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        wc.lpszClassName = kClassName;
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

}  // namespace

int OldProcedureLog::Count(UINT msg) const {
    return static_cast<int>(std::count(messages.begin(), messages.end(), msg));
}

TestWindow::TestWindow(int width, int height, DWORD style, const wchar_t* title) {
    RegisterTestClass();
    hwnd = CreateWindowExW(0, kClassName, title, style, 40, 30, width, height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    // The log is a member and copying is deleted, so its address stays fixed for as long as the
    // window refers to it.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log));
}

TestWindow::~TestWindow() {
    // A test may already have destroyed the window.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

// The class procedure, which Procedure() returns until something replaces it.
WNDPROC TestWindow::OwnProcedure() { return RecordingProc; }

SIZE DibSize(HBITMAP dib) {
    BITMAP info{};
    // A null or non-bitmap handle gives (0, 0).
    if (!dib || GetObjectW(dib, sizeof info, &info) == 0) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

bool SavePng(toolkit::GpImage* image, const wchar_t* path) {
    static const CLSID kPng = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    return toolkit::gdip::GdipSaveImageToFile(image, path, &kPng, nullptr) == Gdiplus::Ok;
}

}  // namespace testing_support
