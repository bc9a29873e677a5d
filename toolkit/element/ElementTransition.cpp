#include "toolkit/element/ElementTransition.h"

#include <algorithm>

#include "toolkit/element/Composition.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/ElementSurface.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

// Where the frame may draw: the composition's clip, and never outside the element's rectangle,
// whatever area is being composed.
RECT FrameClip(const CompositionRecord& record) {
    return PixelIntersection(PixelRect(record.clipBounds), PixelRect(record.rect));
}

void CrossFade(const Element& element, const CompositionRecord& record) {
    const int alpha = element.EP_ALPHA;
    const RECT b = FrameClip(record);
    if (IsRectEmpty(&b)) return;
    const int x = b.left, y = b.top, w = b.right - b.left, h = b.bottom - b.top;
    const POINT at{Trunc(record.rect.x), Trunc(record.rect.y)};
    // The scratch gets the background and the elements composed so far, then the new look; the
    // back buffer gets the old look. Blending the scratch over it by frame / frames fades between.
    BitBlt(record.scratchDc, x, y, w, h, record.memDc, x, y, SRCCOPY);
    BlendSurface(record.memDc, record.clipRegion, element.SnapshotSurface(), at, b, alpha);
    BlendSurface(record.scratchDc, nullptr, element.Surface(), at, b, alpha);
    const int weight = std::clamp(Trunc(double(alpha) * record.frame / record.frames), 0, 255);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(weight), 0};
    GdiAlphaBlend(record.memDc, x, y, w, h, record.scratchDc, x, y, w, h, blend);
}

}  // namespace

TransitionPaintBlock MakeTransitionPaintBlock(const CompositionRecord& record) {
    return TransitionPaintBlock{record.memDc,    record.graphics,        record.scratchDc,
                                record.scratchGraphics, record.bitmap, record.snapshot,
                                record.rect,     record.clipBounds.x,    record.clipBounds.y};
}

void PaintTransitionFrame(Element& element, const CompositionRecord& record) {
    if (record.frames == 0) return;
    const RectF& r = record.rect;
    const int f = record.frame;
    if (element.EP_TRANSITION_EFFECT == 0) {
        CrossFade(element, record);
        return;
    }
    // Slides 1 down, 2 up, 3 right, 4 left: the old picture moves out by whole steps while the new
    // one follows one extent behind it.
    struct Slide {
        bool vertical;
        int direction;
    };
    static constexpr Slide kSlides[] = {{true, 1}, {true, -1}, {false, 1}, {false, -1}};
    const int effect = element.EP_TRANSITION_EFFECT;
    if (effect < 1 || effect > 4) return;
    const Slide slide = kSlides[effect - 1];
    const float origin = slide.vertical ? r.y : r.x;
    const float extent = slide.vertical ? r.height : r.width;
    const int offset = slide.direction * f * Trunc(extent / record.frames);
    const int oldPos = Trunc(origin + offset);
    const int newPos = Trunc(origin + offset - slide.direction * extent);
    const int oldX = slide.vertical ? Trunc(r.x) : oldPos, oldY = slide.vertical ? oldPos : Trunc(r.y);
    const int newX = slide.vertical ? Trunc(r.x) : newPos, newY = slide.vertical ? newPos : Trunc(r.y);
    const RECT clip = FrameClip(record);
    BlendSurface(record.memDc, record.clipRegion, element.SnapshotSurface(), POINT{oldX, oldY}, clip, 255);
    BlendSurface(record.memDc, record.clipRegion, element.Surface(), POINT{newX, newY}, clip, 255);
}

void CALLBACK Element::TransitionTimerProc(HWND window, UINT, UINT_PTR identifier, DWORD) {
    const Handle handle = identifier - 1;
    HostWindow* host = FindHostWindow(window);
    if (!host || !host->IsLiveElement(handle)) {
        KillTimer(window, identifier);
        return;
    }
    // Composing the frame and ending the transition reach element handlers, which must not destroy
    // the host under this call.
    const HostWindow::OnStack onStack(*host);
    Element& element = *ElementAt(handle);
    element.EP_TRANSITION_FRAME += 1;
    PaintElementArea(window, element.EP_RECT, *host, host->HP_GRAPHICS, 1);
    // A handler reached while composing may have destroyed the element (which took its timer).
    if (!host->IsLiveElement(handle)) return;
    if (element.EP_TRANSITION_FRAME >= element.EP_TRANSITION_FRAMES) {
        KillTimer(window, identifier);
        element.ReleaseSnapshot();
        element.EP_TRANSITION_FRAME = 0;
        DispatchElementMessage(handle, EM_TRANSITIONEND);
    }
}

}  // namespace toolkit
