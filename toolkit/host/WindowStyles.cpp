/*
 * Reads and writes a window's style word (or extended style word) through GetWindowLongPtrW, and
 * writes it back only when the bits' state has to change. It also reads the window's title into a
 * fixed buffer and converts it to ANSI.
 */
#include "toolkit/host/WindowStyles.h"

#include "toolkit/base/TextConversion.h"

namespace toolkit {
namespace {

int StyleIndex(bool extended) { return extended ? GWL_EXSTYLE : GWL_STYLE; }

}  // namespace

void AddWindowStyle(HWND window, LONG_PTR bits, bool extended) {
    const LONG_PTR style = GetWindowLongPtrW(window, StyleIndex(extended));
    if ((style & bits) == 0) SetWindowLongPtrW(window, StyleIndex(extended), style | bits);
}

void RemoveWindowStyle(HWND window, LONG_PTR bits, bool extended) {
    const LONG_PTR style = GetWindowLongPtrW(window, StyleIndex(extended));
    if ((style & bits) != 0) SetWindowLongPtrW(window, StyleIndex(extended), style & ~bits);
}

bool HasWindowStyle(HWND window, LONG_PTR bits, bool extended) {
    return (GetWindowLongPtrW(window, StyleIndex(extended)) & bits) != 0;
}

std::string GetWindowTitle(HWND window) {
    wchar_t title[512] = {};
    // The call returns 0 for an empty title or on failure, and a failure yields an empty string.
    const int copied = GetWindowTextW(window, title, 512);
    return WideToAnsi(std::wstring(title, copied > 0 ? static_cast<size_t>(copied) : 0));
}

}  // namespace toolkit
