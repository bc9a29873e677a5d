#include "toolkit/element/ElementPainting.h"

#include <cmath>

#include "toolkit/base/Image.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/MessageBlocks.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {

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
            // Compose the look the element has now in full, and keep it as the transition's start.
            // The transition's first frame presents it; presenting here too would show the window
            // once more for nothing.
            KillTimer(element.EP_WINDOW, element.Self() + 1);
            element.EP_TRANSITION_FRAME = element.EP_TRANSITION_FRAMES;
            PaintElementArea(element.EP_WINDOW, element.EP_RECT, *host, host->HP_GRAPHICS, 0);
            element.TakeSnapshot(context.rect);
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
    FlushGraphics(context.graphics);  // composition reads the bits with GDI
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

}  // namespace toolkit
