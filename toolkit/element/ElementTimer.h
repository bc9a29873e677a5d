#pragma once
// Window timers that the host forwards to an element.
#include <windows.h>

namespace toolkit {

// Starts (or restarts) the window's timer with the identifier, with no timer routine: its WM_TIMER
// carries the identifier, which element classes make their own handle. The SetTimer result, 0 on
// failure.
UINT_PTR StartElementTimer(HWND window, UINT_PTR identifier, UINT intervalMs);

}  // namespace toolkit
