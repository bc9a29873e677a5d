#include "toolkit/element/Composition.h"

#include "toolkit/base/Image.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/ElementTransition.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

// What differs between composing a damaged area and composing after a background render.
struct CompositionPass {
    const RectF* area;  // only elements overlapping it; nullptr: every element
    bool transitions;   // running transitions drawn as frames, else every element plainly
    HDC memDc;          // the back buffer, which a cross-fade reads
    bool notify;        // tell each element that the background changed
};

bool IsDisabled(const Element& element) { return element.EP_DISABLED != 0; }

bool HasTransitionFrame(const Element& element) {
    return element.EP_TRANSITION_INTERVAL != 0 && element.EP_TRANSITION_FRAMES != 0 &&
           element.EP_TRANSITION_FRAME != element.EP_TRANSITION_FRAMES;
}

void ComposeTransitionFrame(Element& element, HDC memDc, GpGraphics* graphics, const RectF& clipBounds) {
    const SharedSurface& scratch = GetSharedSurface();
    CompositionRecord record;
    record.memDc = memDc;
    record.graphics = graphics;
    record.scratchDc = scratch.dc;
    record.scratchGraphics = scratch.graphics;
    record.bitmap = element.EP_BITMAP;
    record.snapshot = element.EP_TRANSITION_SNAPSHOT;
    record.rect = element.EP_RECT;
    record.clipBounds = clipBounds;
    record.frame = element.EP_TRANSITION_FRAME;
    record.frames = element.EP_TRANSITION_FRAMES;
    TransitionPaintBlock block = MakeTransitionPaintBlock(record);
    if (DispatchElementMessage(element.Self(), EM_PAINTTRANSITION, 0, reinterpret_cast<LPARAM>(&block)) < 1)
        PaintTransitionFrame(element, record);
}

void ComposeList(Handle first, GpGraphics* graphics, const CompositionPass& pass) {
    for (Element& element : SiblingRange(first)) {
        if (element.EP_VISIBLE != 1) continue;
        if (pass.area && !RectsIntersect(element.EP_RECT, *pass.area)) continue;
        if (pass.notify) DispatchElementMessage(element.Self(), EM_BACKGROUNDCHANGED, 0, 0);
        const RectF clipBounds = GetVisibleClipBounds(graphics);
        // A disabled element shows no transition.
        if (pass.transitions && !IsDisabled(element) && HasTransitionFrame(element))
            ComposeTransitionFrame(element, pass.memDc, graphics, clipBounds);
        else
            DrawElementBitmap(graphics, element.EP_BITMAP, element.EP_RECT, CompositionAlpha(element));
        if (element.EP_FIRSTCHILD != 0) {
            ClipToRect(graphics, element.EP_RECT, Gdiplus::CombineModeIntersect);
            ComposeList(element.EP_FIRSTCHILD, graphics, pass);
            ClipToRect(graphics, clipBounds, Gdiplus::CombineModeReplace);
        }
    }
}

}  // namespace

void FlushGraphics(GpGraphics* graphics) {
    if (graphics) gdip::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
}

void PaintElementArea(HWND window, const RectF& rect, HostWindow& host, GpGraphics* graphics, int present) {
    if (host.HP_BUSY == 1) return;
    if (host.HP_CLIPREGION) ClipToRegion(graphics, host.HP_CLIPREGION, Gdiplus::CombineModeReplace);
    ClipToRect(graphics, rect, Gdiplus::CombineModeIntersect);
    FlushGraphics(graphics);
    BitBlt(host.HP_MEMDC, Trunc(rect.x), Trunc(rect.y), Trunc(rect.width), Trunc(rect.height), host.HP_BACKDC,
           Trunc(rect.x), Trunc(rect.y), SRCCOPY);
    PaintElementList(host, host.HP_FIRSTCHILD, rect, graphics);
    ClearClip(graphics);
    if (present != 0) PresentArea(window, host, rect);
}

void PaintElementList(HostWindow& host, Handle first, const RectF& area, GpGraphics* graphics) {
    ComposeList(first, graphics, CompositionPass{&area, true, host.HP_MEMDC, false});
}

void ComposeElements(Handle first, GpGraphics* graphics, bool notify) {
    ComposeList(first, graphics, CompositionPass{nullptr, false, nullptr, notify});
}

int CompositionAlpha(Element& element) {
    if (!IsDisabled(element)) return element.EP_ALPHA;
    const LRESULT look = DispatchElementMessage(element.Self(), EM_QUERYDISABLEDLOOK, 0, 1);
    return look == -1 ? Trunc(element.EP_ALPHA * 0.5) : element.EP_ALPHA;
}

void DrawElementBitmap(GpGraphics* graphics, GpBitmap* bitmap, const RectF& rect, int alpha) {
    if (!graphics || !bitmap) return;
    if (alpha == 255) {
        gdip::GdipDrawImageRect(graphics, bitmap, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    const ImageAttributesPtr attributes = MakeOpacityAttributes(alpha);
    if (!attributes) return;
    const RectF source{0, 0, rect.width, rect.height};
    DrawImagePart(graphics, bitmap, rect, &source, attributes.get());
}

void PresentArea(HWND window, HostWindow& host, const RectF& rect) {
    if (host.HP_BUSY == 1) return;
    FlushGraphics(host.HP_GRAPHICS);
    if (host.HP_BACKALPHA == -1) {
        BitBlt(host.HP_WINDOWDC, Trunc(rect.x), Trunc(rect.y), Trunc(rect.width), Trunc(rect.height), host.HP_MEMDC,
               Trunc(rect.x), Trunc(rect.y), SRCCOPY);
    } else {
        PresentLayeredWindow(window, host.HP_MEMDC, host.HP_SIZE);
    }
}

void PresentLayeredWindow(HWND window, HDC memDc, SIZE size) {
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, nullptr, &size, memDc, &source, 0, &blend, ULW_ALPHA);
}

bool RectsIntersect(const RectF& a, const RectF& b) {
    return double(b.x) + b.width - a.x > kFloatTolerance && double(a.x) + a.width - b.x > kFloatTolerance &&
           double(b.y) + b.height - a.y > kFloatTolerance && double(a.y) + a.height - b.y > kFloatTolerance;
}

RectF GetVisibleClipBounds(GpGraphics* graphics) {
    Gdiplus::RectF bounds;
    if (!graphics || gdip::GdipGetVisibleClipBounds(graphics, &bounds) != Gdiplus::Ok) return RectF{};
    return FromGdip(bounds);
}

}  // namespace toolkit
