#pragma once
// The element paint cycle and the composition of a host's back buffer.
//
// A class paints its element between BeginElementPaint and EndElementPaint into the element's own
// bitmap. The host's back buffer is recomposed per damaged rectangle: the saved background is
// restored, then the visible element bitmaps that overlap it are drawn in tree order (a disabled
// element at half alpha, children clipped to their parent, running transitions as frames), and the
// result is presented.
#include <windows.h>

#include <optional>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"

namespace toolkit {

class Element;
class HostWindow;

// What a class's paint receives.
struct PaintContext {
    HWND window = nullptr;
    GpGraphics* graphics = nullptr;  // on the element's bitmap
    RectF rect;                      // the paint rectangle in the bitmap's coordinates
    int clear = 1;
    Handle host = 0;
    HDC windowDc = nullptr;
    HDC memDc = nullptr;                 // the host's back buffer
    GpGraphics* hostGraphics = nullptr;  // on the back buffer
    GpBitmap* bitmap = nullptr;          // the element's bitmap
};

// Fills the context and, unless clear is given as 0, clears the paint rectangle (absent: the whole
// bitmap). An element with a transition armed first shows its current look in full and keeps it
// as the transition's snapshot. False when the element is not created.
bool BeginElementPaint(Element& element, PaintContext& context, std::optional<RectF> rect = std::nullopt,
                       std::optional<int> clear = std::nullopt);
// Composes and presents the element's rectangle, or starts its transition. A paint without clear,
// with redraw disabled or of a hidden element composes nothing.
void EndElementPaint(Element& element, PaintContext& context);

// Restores the background under the rectangle, composes the element tree over it and presents it
// when present is non-zero. Nothing while the host is busy.
void PaintElementArea(HWND window, const RectF& rect, HostWindow& host, GpGraphics* graphics, int present);
// Composes one sibling list (and their children) over the area.
void PaintElementList(HostWindow& host, Handle first, const RectF& area, GpGraphics* graphics);

// Draws a bitmap into the rectangle; an alpha other than 255 scales its opacity by alpha / 255.
void DrawElementBitmap(GpGraphics* graphics, GpBitmap* bitmap, const RectF& rect, int alpha);
// Draws an image at its natural size at the rectangle's truncated top-left, or centred on it.
void DrawImageAt(GpGraphics* graphics, GpImage* image, const RectF& rect, std::optional<int> centred = std::nullopt);

// Shows the back buffer: per rectangle for a window that is not layered, the whole buffer with
// its per-pixel alpha for a layered one. Nothing while the host is busy.
void PresentArea(HWND window, HostWindow& host, const RectF& rect);
void PresentLayeredWindow(HWND window, HDC memDc, SIZE size);

// Finishes the graphics' pending drawing: GDI reads and writes the DIBs under it directly.
void FlushGraphics(GpGraphics* graphics);

// True when the rectangles overlap by more than 0.0000001; touching edges do not overlap.
bool RectsIntersect(const RectF& a, const RectF& b);
RectF GetVisibleClipBounds(GpGraphics* graphics);

}  // namespace toolkit
