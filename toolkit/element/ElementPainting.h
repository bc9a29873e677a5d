#pragma once
// The element paint cycle.
//
// A class paints its element between BeginElementPaint and EndElementPaint into the element's own
// bitmap; the end of a paint hands the element's rectangle to the host's redraw queue, which
// recomposes and presents it (Composition), or starts the element's transition.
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

// Draws an image at its natural size at the rectangle's truncated top-left, or centred on it.
void DrawImageAt(GpGraphics* graphics, GpImage* image, const RectF& rect, std::optional<int> centred = std::nullopt);

}  // namespace toolkit
