#pragma once
// The routines an owner registers with a host window. Each kind has its own signature, so that a
// routine is never called with more arguments than it declares; 0 (nullptr) means none.
//
// A callback runs inside one of the host's calls: it may close or destroy the window, but never
// release the host that calls it (the release rule: HostWindow.h).
#include <windows.h>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"

namespace toolkit {

// Gets the first word on every message of the window: -1 lets the host go on, any other value is
// returned from the window procedure at once.
using WindowMessageCallback = LRESULT (*)(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Paints on the back buffer after the background is drawn, inside the frame's clip; what it draws
// becomes part of the saved background. width and height are the window's.
using PaintCallback = void (*)(HWND window, GpGraphics* graphics, int width, int height);

// Told the window's new outer size before the buffers are rebuilt for it.
using SizeCallback = void (*)(HWND window, int width, int height);

// Mouse, click and focus events of elements (element 0: the background); kind is the element's
// EP_KIND, 0 for element 0.
using ElementEventCallback = void (*)(HWND window, Handle element, WPARAM wParam, LPARAM lParam, int kind);

}  // namespace toolkit
