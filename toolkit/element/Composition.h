#pragma once
// Composition: a host's back buffer rebuilt over an area from the saved background and the
// element surfaces, and presented to the window. The element paint cycle (ElementPainting) only
// fills an element's own surface; this is where the surfaces meet.
//
// The elements are drawn in tree order, each sibling list first to last, an element's children
// after it and clipped to its rectangle. A disabled element (any non-zero EP_DISABLED) is drawn at
// half its alpha unless its class asks otherwise, in every composition alike. Element surfaces are
// blended straight into the back buffer's DIB section (BlendTarget) at whole-pixel positions
// (rectangles are truncated), clipped to the area, the parents' rectangles and the host's element
// clip region.
// Everything here runs on the window's thread; nothing is composed or presented while the host is
// busy (HP_BUSY 1).
#include <windows.h>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"

namespace toolkit {

class Element;
class HostWindow;

// Restores the background under the rectangle, composes the element tree over it (running
// transitions as frames) and presents it when present is non-zero. Nothing while the host is busy.
void PaintElementArea(HWND window, const RectF& rect, HostWindow& host, GpGraphics* graphics, int present);
// Composes one sibling list (and their children) over the area.
void PaintElementList(HostWindow& host, Handle first, const RectF& area, GpGraphics* graphics);
// The last step of a background render: every visible element of the list from `first` and its
// children drawn plainly over the whole new background, inside the host's element clip region.
// With notify, each element is first told that the background changed.
void ComposeElements(Handle first, GpGraphics* graphics, bool notify);

// The alpha an element is drawn with: EP_ALPHA, or half of it for a disabled element whose class
// answers EM_QUERYDISABLEDLOOK with -1.
int CompositionAlpha(Element& element);

// Draws a GDI+ bitmap into the rectangle through a graphics; an alpha other than 255 scales its
// opacity by alpha / 255. Composition blends element surfaces instead (BlendSurface); this serves
// pictures that only GDI+ holds.
void DrawElementBitmap(GpGraphics* graphics, GpBitmap* bitmap, const RectF& rect, int alpha);

// Shows the back buffer: per rectangle for a window that is not layered; for a layered one, with
// its per-pixel alpha, the rectangle together with everything composed or rendered since the
// window was last shown (PresentLayeredChanges). Nothing while the host is busy.
void PresentArea(HWND window, HostWindow& host, const RectF& rect);
// Shows a layered window's back buffer where it changed since it was last shown: only that part
// (a dirty rectangle, much cheaper for a small part) unless it is the whole window or nothing is
// known to have changed, when the whole buffer is shown.
void PresentLayeredChanges(HWND window, HostWindow& host);
// Shows the whole buffer.
void PresentLayeredWindow(HWND window, HDC memDc, SIZE size);

// Finishes the graphics' pending drawing: GDI reads and writes the DIBs under it directly.
void FlushGraphics(GpGraphics* graphics);

// The pixels a rectangle covers: its left and top truncated, its width and height truncated.
RECT PixelRect(const RectF& rect);
RectF FromPixelRect(const RECT& rect);
// The pixels both cover; empty when none.
RECT PixelIntersection(const RECT& a, const RECT& b);

// True when the rectangles overlap by more than kFloatTolerance; touching edges do not overlap.
bool RectsIntersect(const RectF& a, const RectF& b);
RectF GetVisibleClipBounds(GpGraphics* graphics);

}  // namespace toolkit
