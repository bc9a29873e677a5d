#pragma once
// Lookups on a window: its icon, its outer size and the toolkit host attached to it.
#include <windows.h>

#include <optional>

#include "toolkit/base/Handle.h"

namespace toolkit {

// Window property that holds the handle of the host attached to a window.
inline constexpr wchar_t kHostProperty[] = L"Re_Wnd_Control";

// The window's icon (absent or false: the small one), falling back to its class icon.
HICON GetWindowIcon(HWND window, std::optional<bool> big = std::nullopt);

// The size of the window's whole rectangle, frame included; (0, 0) for no window.
SIZE GetOuterSize(HWND window);

// Handle of the host attached to the window, or 0.
Handle GetHostOfWindow(HWND window);

}  // namespace toolkit
