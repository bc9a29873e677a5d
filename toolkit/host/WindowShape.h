#pragma once
// The shape of a host window: rounded regions for clipping and for the window itself, and the
// compositor's blur behind a layered window.
#include <windows.h>

namespace toolkit {

// A new GDI region (the caller owns it) of the rectangle `inset` pixels inside a width x height
// window, with rounded corners of the ellipse size when enabled is non-zero, square otherwise.
HRGN RoundRectRegion(HWND window, int width, int height, int inset, int ellipse, int enabled);

// Gives the window that region as its shape; one pixel nearer the edge while it is maximised.
// The window owns the region from then on.
void SetWindowRoundRegion(HWND window, int width, int height, int inset, int ellipse, int enabled);

// Asks the compositor to blur what lies behind the rounded rectangle (left, top) - (right,
// bottom). Only under Windows major version 6, for a framed (corner radius not 1) layered
// (alpha not -1) window, and only when composition is on; true when it was on. Systems without
// the compositor's library are left alone.
bool EnableBlurBehind(HWND window, int left, int top, int right, int bottom, int ellipse, int cornerRadius,
                      int alpha);

}  // namespace toolkit
