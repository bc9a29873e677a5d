#include "toolkit/element/ElementPainting.h"

#include <cmath>

#include "toolkit/base/Image.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/ElementTransition.h"
#include "toolkit/element/MessageBlocks.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

bool HasTransitionFrame(const Element& element) {
    return element.EP_TRANSITION_INTERVAL != 0 && element.EP_TRANSITION_FRAMES != 0 &&
           element.EP_TRANSITION_FRAME != element.EP_TRANSITION_FRAMES;
}

}  // namespace

void FlushGraphics(GpGraphics* graphics) {
    if (graphics) gdip::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
}

bool BeginElementPaint(Element& element, PaintContext& context, std::optional<RectF> rect, std::optional<int> clear) {
    context.rect = rect ? *rect : RectF{0, 0, element.EP_RECT.width, element.EP_RECT.height};
    context.clear = clear.value_or(1);
    context.window = element.EP_WINDOW;
    context.graphics = element.EP_GRAPHICS;
    context.host = element.EP_HOST;
    context.bitmap = element.EP_BITMAP;
    HostWindow* host = element.Host();
    if (!element.EP_WINDOW || !host) return false;
    context.windowDc = host->HP_WINDOWDC;
    context.memDc = host->HP_MEMDC;
    context.hostGraphics = host->HP_GRAPHICS;

    if (context.clear != 0) {
        element.ReleaseSnapshot();
        if (host->HP_BUSY == 0 && element.EP_TRANSITION_FRAMES != 0 && element.EP_TRANSITION_INTERVAL != 0) {
            // Show the look the element has now in full, and keep it as the transition's start.
            KillTimer(element.EP_WINDOW, element.Self() + 1);
            element.EP_TRANSITION_FRAME = element.EP_TRANSITION_FRAMES;
            PaintElementArea(element.EP_WINDOW, element.EP_RECT, *host, host->HP_GRAPHICS, 1);
            GpBitmap* snapshot = nullptr;
            if (element.EP_BITMAP &&
                gdip::GdipCloneBitmapArea(context.rect.x, context.rect.y, context.rect.width, context.rect.height,
                                          PixelFormat32bppARGB, element.EP_BITMAP, &snapshot) == Gdiplus::Ok)
                element.EP_TRANSITION_SNAPSHOT = snapshot;
        }
        if (context.graphics) {
            ClipToRect(context.graphics, context.rect, Gdiplus::CombineModeReplace);
            gdip::GdipGraphicsClear(context.graphics, 0);
            ClearClip(context.graphics);
        }
    }
    element.OnBeginPaintHook(context);
    return true;
}

void EndElementPaint(Element& element, PaintContext& context) {
    element.OnEndPaintHook(context);
    if (context.clear == 0 || element.EP_REDRAW == 0 || element.EP_VISIBLE == 0) return;
    if (element.EP_TRANSITION_INTERVAL == 0 || element.EP_TRANSITION_FRAMES == 0) {
        // The host queues the rectangle and, unless a flush is running, composes and presents it
        // before the send returns.
        const SentBlockScope registered(&element.EP_RECT, MessageBlockKind::kRect, element.EP_WINDOW);
        SendMessageW(element.EP_WINDOW, EM_INVALIDATE, kRedrawAppend, reinterpret_cast<LPARAM>(&element.EP_RECT));
        return;
    }
    element.EP_TRANSITION_FRAME = 0;
    DispatchElementMessage(element.Self(), EM_TRANSITIONSTART);
    SetTimer(element.EP_WINDOW, element.Self() + 1, static_cast<UINT>(element.EP_TRANSITION_INTERVAL),
             &Element::TransitionTimerProc);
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
    const SharedSurface& scratch = GetSharedSurface();
    for (Handle handle = first; handle != 0; handle = ElementAt(handle)->EP_NEXTSIBLING) {
        Element& element = *ElementAt(handle);
        if (element.EP_VISIBLE != 1 || !RectsIntersect(element.EP_RECT, area)) continue;
        CompositionRecord record;
        record.memDc = host.HP_MEMDC;
        record.graphics = graphics;
        record.scratchDc = scratch.dc;
        record.scratchGraphics = scratch.graphics;
        record.bitmap = element.EP_BITMAP;
        record.snapshot = element.EP_TRANSITION_SNAPSHOT;
        record.rect = element.EP_RECT;
        record.clipBounds = GetVisibleClipBounds(graphics);
        record.frame = element.EP_TRANSITION_FRAME;
        record.frames = element.EP_TRANSITION_FRAMES;

        if (element.EP_DISABLED != 0) {
            const LRESULT look = DispatchElementMessage(handle, EM_QUERYDISABLEDLOOK, 0, 1);
            const int alpha = look == -1 ? Trunc(element.EP_ALPHA * 0.5) : element.EP_ALPHA;
            DrawElementBitmap(graphics, element.EP_BITMAP, element.EP_RECT, alpha);
        } else if (!HasTransitionFrame(element)) {
            DrawElementBitmap(graphics, element.EP_BITMAP, element.EP_RECT, element.EP_ALPHA);
        } else {
            TransitionPaintBlock block = MakeTransitionPaintBlock(record);
            if (DispatchElementMessage(handle, EM_PAINTTRANSITION, 0, reinterpret_cast<LPARAM>(&block)) < 1)
                PaintTransitionFrame(element, record);
        }

        if (element.EP_FIRSTCHILD != 0) {
            ClipToRect(graphics, element.EP_RECT, Gdiplus::CombineModeIntersect);
            PaintElementList(host, element.EP_FIRSTCHILD, area, graphics);
            ClipToRect(graphics, record.clipBounds, Gdiplus::CombineModeReplace);
        }
    }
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

void DrawImageAt(GpGraphics* graphics, GpImage* image, const RectF& rect, std::optional<int> centred) {
    if (!graphics || !image) return;
    const float w = static_cast<float>(ImageWidth(image)), h = static_cast<float>(ImageHeight(image));
    float x = static_cast<float>(Trunc(rect.x)), y = static_cast<float>(Trunc(rect.y));
    if (centred.value_or(0) != 0) {
        // std::round takes halves away from zero.
        x = std::round(rect.x - (w - rect.width) / 2);
        y = std::round(rect.y - (h - rect.height) / 2);
    }
    gdip::GdipDrawImageRect(graphics, image, x, y, w, h);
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
    constexpr double kTolerance = 0.0000001;
    return double(b.x) + b.width - a.x > kTolerance && double(a.x) + a.width - b.x > kTolerance &&
           double(b.y) + b.height - a.y > kTolerance && double(a.y) + a.height - b.y > kTolerance;
}

RectF GetVisibleClipBounds(GpGraphics* graphics) {
    Gdiplus::RectF bounds;
    if (!graphics || gdip::GdipGetVisibleClipBounds(graphics, &bounds) != Gdiplus::Ok) return RectF{};
    return FromGdip(bounds);
}

}  // namespace toolkit
