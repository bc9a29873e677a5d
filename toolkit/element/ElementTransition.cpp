#include "toolkit/element/ElementTransition.h"

#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

void CrossFade(const Element& element, const CompositionRecord& record) {
    const int alpha = element.EP_ALPHA;
    const int x = Trunc(record.clipBounds.x), y = Trunc(record.clipBounds.y);
    const int w = Trunc(record.clipBounds.width), h = Trunc(record.clipBounds.height);
    FlushGraphics(record.graphics);
    // The scratch gets the background and the elements composed so far, then the new look; the
    // back buffer gets the old look. Blending the scratch over it by frame / frames fades between.
    BitBlt(record.scratchDc, x, y, w, h, record.memDc, x, y, SRCCOPY);
    DrawElementBitmap(record.graphics, record.snapshot, record.rect, alpha);
    DrawElementBitmap(record.scratchGraphics, record.bitmap, record.rect, alpha);
    FlushGraphics(record.graphics);
    FlushGraphics(record.scratchGraphics);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(Trunc(double(alpha) * record.frame / record.frames)), 0};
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
    int oldX = Trunc(r.x), oldY = Trunc(r.y), newX = oldX, newY = oldY;
    switch (element.EP_TRANSITION_EFFECT) {
    case 0:
        CrossFade(element, record);
        return;
    case 1: {  // slide down
        const int step = Trunc(r.height / record.frames);
        oldY = Trunc(r.y + f * step);
        newY = Trunc(r.y + f * step - r.height);
        break;
    }
    case 2: {  // slide up
        const int step = Trunc(r.height / record.frames);
        oldY = Trunc(r.y - f * step);
        newY = Trunc(r.y - f * step + r.height);
        break;
    }
    case 3: {  // slide right
        const int step = Trunc(r.width / record.frames);
        oldX = Trunc(r.x + f * step);
        newX = Trunc(r.x + f * step - r.width);
        break;
    }
    case 4: {  // slide left
        const int step = Trunc(r.width / record.frames);
        oldX = Trunc(r.x - f * step);
        newX = Trunc(r.x - f * step + r.width);
        break;
    }
    default:
        return;
    }
    const auto at = [&](int x, int y) { return RectF{static_cast<float>(x), static_cast<float>(y), r.width, r.height}; };
    DrawImageAt(record.graphics, record.snapshot, at(oldX, oldY));
    DrawImageAt(record.graphics, record.bitmap, at(newX, newY));
}

void CALLBACK Element::TransitionTimerProc(HWND window, UINT, UINT_PTR identifier, DWORD) {
    const Handle handle = identifier - 1;
    HostWindow* host = HostOfWindow(window);
    if (!host || !host->IsLiveElement(handle)) {
        KillTimer(window, identifier);
        return;
    }
    Element& element = *ElementAt(handle);
    element.EP_TRANSITION_FRAME += 1;
    PaintElementArea(window, element.EP_RECT, *host, host->HP_GRAPHICS, 1);
    if (element.EP_TRANSITION_FRAME >= element.EP_TRANSITION_FRAMES) {
        KillTimer(window, identifier);
        element.ReleaseSnapshot();
        element.EP_TRANSITION_FRAME = 0;
        DispatchElementMessage(handle, EM_TRANSITIONEND);
    }
}

}  // namespace toolkit
