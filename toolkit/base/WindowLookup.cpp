/*
 * Reads a window's icon, its outer size and its attached host handle from window messages, class
 * data and a window property.
 */
#include "toolkit/base/WindowLookup.h"

namespace toolkit {

HICON GetWindowIcon(HWND window, std::optional<bool> big) {
    const bool wantBig = big.value_or(false);
    // A null answer means the window itself has no icon of that size, so the class icon is asked
    // next.
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, wantBig ? ICON_BIG : ICON_SMALL, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrA(window, wantBig ? GCLP_HICON : GCLP_HICONSM));
    return icon;
}

SIZE GetOuterSize(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

Handle GetHostOfWindow(HWND window) { return reinterpret_cast<Handle>(GetPropW(window, kHostProperty)); }

}  // namespace toolkit
