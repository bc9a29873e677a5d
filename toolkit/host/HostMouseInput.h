#pragma once
// The pieces of the host's mouse input that need no host state: which element lies under a point,
// which window edge a point is on, and the system calls the mouse path makes. The dispatch itself
// (hover, press, capture, click) is HostWindow::OnMouseMessage.
#include <windows.h>

#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"

namespace toolkit {

class HostWindow;

// The deepest visible, enabled element under the point among the children of parent (0: the
// host's top-level elements), trying the element drawn last first; 0 for none. A hidden or
// disabled element is skipped with its subtree, so the mouse reaches what lies under it.
Handle ElementFromPoint(const HostWindow& host, Handle parent, float x, float y);

// The element of the window's host under a point on the screen (made relative to the window's
// rectangle), as ElementFromPoint finds it; 0 for a window without a host or no element there.
Handle ElementAtScreenPoint(HWND window, POINT screen);

// The left and top edges belong to the rectangle, the right and bottom edges do not.
bool PointInRectF(const RectF& rect, float x, float y);

// The sizing edge (SizingEdge) under the mouse position lParam of a W x H window; for an edge
// other than kEdgeNone the matching sizing cursor is set at once. The bands are 8 pixels at the
// top and left, 9 at the bottom and right; the left corners are 10 pixels wide.
int ResizeBorderHitTest(LPARAM lParam, int width, int height);

// Asks the system for a WM_MOUSELEAVE when the mouse leaves the window; the system's answer.
int TrackMouseLeave(HWND window, DWORD flags);

// Gives the window the keyboard focus unless it has it.
void FocusHostWindow(HWND window);

}  // namespace toolkit
