/*
 * Starts a host window's element timer, whose WM_TIMER carries the element's identifier.
 */
#include "toolkit/element/ElementTimer.h"

namespace toolkit {

UINT_PTR StartElementTimer(HWND window, UINT_PTR identifier, UINT intervalMs) {
    return SetTimer(window, identifier, intervalMs, nullptr);
}

}  // namespace toolkit
