/*
 * Rebuilds a host's back buffer over an area and shows it in the window. The saved background is
 * copied back under the area first. The element tree is then walked: each sibling list in order,
 * each visible element's surface blended at whole pixels, and its children after it, clipped to
 * its pixel rectangle. Running transitions go to the element's class through EM_PAINTTRANSITION,
 * and are drawn here when the class answers below 1. The three entry points differ only in their
 * CompositionPass. Because GDI blends straight into the DIBs under the GDI+ graphics, pending GDI+
 * drawing is flushed before GDI reads or writes them.
 */
#include "toolkit/element/Composition.h"

#include "toolkit/base/Image.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/ElementSurface.h"
#include "toolkit/element/ElementTransition.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/host/ElementChildren.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

// What differs between composing a damaged area and composing after a background render.
struct CompositionPass {
    HostWindow& host;
    const BlendTarget& target;  // the back buffer
    HRGN clipRegion;            // selected into the back buffer's DC, or none
    GpGraphics* graphics;  // on the back buffer, handed to classes that draw a transition frame
    const RectF* area;     // only elements overlapping it; nullptr: every element
    bool transitions;      // running transitions drawn as frames, else every element plainly
    bool notify;           // tell each element that the background changed
};

bool IsDisabled(const Element& element) { return element.EP_DISABLED != 0; }

// A transition is running while its interval and frame count are non-zero and the current frame
// has not reached the count. With 8 frames, frame 3 is drawn as a transition frame, while frame 8
// is drawn plainly.
bool HasTransitionFrame(const Element& element) {
    return element.EP_TRANSITION_INTERVAL != 0 && element.EP_TRANSITION_FRAMES != 0 &&
           element.EP_TRANSITION_FRAME != element.EP_TRANSITION_FRAMES;
}

POINT TopLeft(const RectF& rect) { return {Trunc(rect.x), Trunc(rect.y)}; }

// The host's element clip region on the back buffer's DC while the elements are blended; the
// restored background under the area is not clipped.
class ElementClipScope {
public:
    // dc_ stays null without an element clip region, so the destructor does nothing then. RGN_COPY
    // replaces whatever clip the DC had, and the destructor removes the clip altogether.
    explicit ElementClipScope(const HostWindow& host) : dc_(host.ElementClipRgn() ? host.HP_MEMDC : nullptr) {
        if (dc_) ExtSelectClipRgn(dc_, host.ElementClipRgn(), RGN_COPY);
    }
    ~ElementClipScope() {
        if (dc_) SelectClipRgn(dc_, nullptr);
    }
    ElementClipScope(const ElementClipScope&) = delete;
    ElementClipScope& operator=(const ElementClipScope&) = delete;

private:
    HDC dc_;
};

// False when the element went while it answered.
bool ComposeTransitionFrame(Element& element, const CompositionPass& pass, const RECT& clip) {
    const SharedSurface& scratch = GetSharedSurface();
    CompositionRecord record;
    record.memDc = pass.host.HP_MEMDC;
    record.graphics = pass.graphics;
    record.scratchDc = scratch.dc;
    record.scratchGraphics = scratch.graphics;
    record.bitmap = element.EP_BITMAP;
    record.snapshot = element.EP_TRANSITION_SNAPSHOT;
    record.rect = element.EP_RECT;
    record.clipBounds = FromPixelRect(clip);
    record.frame = element.EP_TRANSITION_FRAME;
    record.frames = element.EP_TRANSITION_FRAMES;
    record.clipRegion = pass.clipRegion;
    TransitionPaintBlock block = MakeTransitionPaintBlock(record);
    // A class drawing the frame itself draws through the graphics, whose clip must match.
    ClipToRect(pass.graphics, record.clipBounds, Gdiplus::CombineModeReplace);
    if (pass.host.HP_CLIPREGION) ClipToRegion(pass.graphics, pass.host.HP_CLIPREGION, Gdiplus::CombineModeIntersect);
    const LRESULT answer =
        DispatchElementMessage(element.Self(), EM_PAINTTRANSITION, 0, reinterpret_cast<LPARAM>(&block));
    // Cleared so the next element's draw starts from no clip, and flushed so the GDI blends that
    // follow see the frame's pixels.
    ClearClip(pass.graphics);
    FlushGraphics(pass.graphics);
    if (!pass.host.IsLiveElement(element.Self())) return false;
    if (answer < 1) PaintTransitionFrame(element, record);
    return true;
}

// A child's clip is the parent clip cut to the parent's pixel rectangle. A clip {0,0,800,600} and
// a parent at {100.5,50,200.9,80} give {100,50,300,130}.
void ComposeList(Handle first, const RECT& clip, const CompositionPass& pass) {
    if (first == 0) return;
    // A copy, each member looked up again after every message it answers: a class answering one
    // may destroy or delete any member of the list, itself included.
    const auto gone = [&pass](Handle member) { return !pass.host.IsLiveElement(member); };
    for (const Handle member : ElementChildren(pass.host, ElementAt(first)->EP_PARENT)) {
        if (gone(member)) continue;
        Element& element = *ElementAt(member);
        // Only a value of exactly 1 counts as shown.
        if (element.EP_VISIBLE != 1) continue;
        if (pass.area && !RectsIntersect(element.EP_RECT, *pass.area)) continue;
        // The element may destroy itself while it answers, hence the check that follows.
        if (pass.notify) DispatchElementMessage(member, EM_BACKGROUNDCHANGED, 0, 0);
        if (gone(member)) continue;
        // A disabled element shows no transition.
        if (pass.transitions && !IsDisabled(element) && HasTransitionFrame(element)) {
            if (!ComposeTransitionFrame(element, pass, clip)) continue;
        } else {
            // CompositionAlpha may send EM_QUERYDISABLEDLOOK, after which the element may be gone.
            const int alpha = CompositionAlpha(element);
            if (gone(member)) continue;
            pass.target.Blend(element.Surface(), TopLeft(element.EP_RECT), clip, alpha);
        }
        // Children are composed after their parent, so they appear over it.
        if (element.EP_FIRSTCHILD != 0)
            ComposeList(element.EP_FIRSTCHILD, PixelIntersection(clip, PixelRect(element.EP_RECT)), pass);
    }
}

}  // namespace

void FlushGraphics(GpGraphics* graphics) {
    // A synchronous flush returns only once the queued drawing is done. A null graphics is
    // skipped.
    if (graphics) gdip::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
}

// While busy, even the unpresented area is left unrecorded. The background copy runs before the
// clip scope opens, so it is not limited by the element clip region.
void PaintElementArea(HWND window, const RectF& rect, HostWindow& host, GpGraphics* graphics, int present) {
    if (host.HP_BUSY == 1) return;
    const RECT area = PixelRect(rect);
    BitBlt(host.HP_MEMDC, area.left, area.top, area.right - area.left, area.bottom - area.top, host.HP_BACKDC,
           area.left, area.top, SRCCOPY);
    {
        const ElementClipScope clip(host);
        const BlendTarget target(host.HP_MEMDC, host.ElementClipRgn());
        ComposeList(host.HP_FIRSTCHILD, area,
                    CompositionPass{host, target, host.ElementClipRgn(), graphics, &rect, true, false});
    }
    // Recorded even when present is 0, so a later layered present includes it.
    host.AddUnpresented(area);
    if (present != 0) PresentArea(window, host, rect);
}

// Does not restore the background, check HP_BUSY, or apply the element clip region. The area is
// both the pixel clip and the overlap filter.
void PaintElementList(HostWindow& host, Handle first, const RectF& area, GpGraphics* graphics) {
    const BlendTarget target(host.HP_MEMDC, nullptr);
    ComposeList(first, PixelRect(area), CompositionPass{host, target, nullptr, graphics, &area, true, false});
}

void ComposeElements(Handle first, GpGraphics* graphics, bool notify) {
    if (first == 0) return;
    HostWindow* host = ElementAt(first)->Host();
    if (!host) return;
    const ElementClipScope clip(*host);
    const BlendTarget target(host->HP_MEMDC, host->ElementClipRgn());
    const RECT whole{0, 0, host->HP_SIZE.cx, host->HP_SIZE.cy};
    // A null area composes every element. The clip is the host's full size.
    ComposeList(first, whole, CompositionPass{*host, target, host->ElementClipRgn(), graphics, nullptr, false, notify});
}

int CompositionAlpha(Element& element) {
    if (!IsDisabled(element)) return element.EP_ALPHA;
    const LRESULT look = DispatchElementMessage(element.Self(), EM_QUERYDISABLEDLOOK, 0, 1);
    // A class answering -1 halves the alpha: 200 gives 100, and 255 gives Trunc(127.5). Any other
    // answer keeps EP_ALPHA.
    return look == -1 ? Trunc(element.EP_ALPHA * 0.5) : element.EP_ALPHA;
}

void DrawElementBitmap(GpGraphics* graphics, GpBitmap* bitmap, const RectF& rect, int alpha) {
    if (!graphics || !bitmap) return;
    if (alpha == 255) {
        gdip::GdipDrawImageRect(graphics, bitmap, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    // If the attributes cannot be made, nothing is drawn.
    const ImageAttributesPtr attributes = MakeOpacityAttributes(alpha);
    if (!attributes) return;
    // The source has the destination's size at the origin, so the bitmap's top-left part is drawn
    // unscaled.
    const RectF source{0, 0, rect.width, rect.height};
    DrawImagePart(graphics, bitmap, rect, &source, attributes.get());
}

void PresentArea(HWND window, HostWindow& host, const RectF& rect) {
    if (host.HP_BUSY == 1) return;
    // At -1 the rectangle is copied into the window DC directly. Otherwise it joins the
    // unpresented area and the layered path shows it.
    if (host.HP_BACKALPHA == -1) {
        FlushGraphics(host.HP_GRAPHICS);
        BitBlt(host.HP_WINDOWDC, Trunc(rect.x), Trunc(rect.y), Trunc(rect.width), Trunc(rect.height), host.HP_MEMDC,
               Trunc(rect.x), Trunc(rect.y), SRCCOPY);
    } else {
        host.AddUnpresented(PixelRect(rect));
        PresentLayeredChanges(window, host);
    }
}

void PresentLayeredChanges(HWND window, HostWindow& host) {
    FlushGraphics(host.HP_GRAPHICS);
    const RECT whole{0, 0, host.HP_SIZE.cx, host.HP_SIZE.cy};
    // The dirty rectangle is clipped to the window. With a 400×300 window, a change of
    // {390,290,500,400} becomes {390,290,400,300}. No overlap, or the whole window, sends the
    // whole buffer.
    const RECT changed = host.TakeUnpresented();
    RECT dirty;
    if (!IntersectRect(&dirty, &changed, &whole) || EqualRect(&dirty, &whole)) {
        PresentLayeredWindow(window, host.HP_MEMDC, host.HP_SIZE);
        return;
    }
    POINT source{0, 0};
    SIZE size = host.HP_SIZE;
    // A constant alpha of 255 with AC_SRC_ALPHA uses the buffer's per-pixel alpha unchanged.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof info;
    info.psize = &size;
    info.hdcSrc = host.HP_MEMDC;
    info.pptSrc = &source;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    info.prcDirty = &dirty;
    // Refused, for example while the window's layered bitmap has another size: show it all.
    if (!UpdateLayeredWindowIndirect(window, &info)) PresentLayeredWindow(window, host.HP_MEMDC, host.HP_SIZE);
}

void PresentLayeredWindow(HWND window, HDC memDc, SIZE size) {
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // Null destination DC and position leave the window where it is. Only its contents and size
    // change.
    UpdateLayeredWindow(window, nullptr, nullptr, &size, memDc, &source, 0, &blend, ULW_ALPHA);
}

bool RectsIntersect(const RectF& a, const RectF& b) {
    // Worked in double. For a {0,0,10,10} and b {10,0,5,5}, a's right edge minus b.x is 0, which
    // is not above the tolerance, so the result is false.
    return double(b.x) + b.width - a.x > kFloatTolerance && double(a.x) + a.width - b.x > kFloatTolerance &&
           double(b.y) + b.height - a.y > kFloatTolerance && double(a.y) + a.height - b.y > kFloatTolerance;
}

RECT PixelRect(const RectF& rect) {
    const int x = Trunc(rect.x), y = Trunc(rect.y);
    // Width is truncated separately from left. {10.6,0,5.6,1} gives right 15, not Trunc(16.2) =
    // 16.
    return RECT{x, y, x + Trunc(rect.width), y + Trunc(rect.height)};
}

RECT PixelIntersection(const RECT& a, const RECT& b) {
    RECT both{};
    // IntersectRect leaves both empty when the rectangles do not overlap.
    IntersectRect(&both, &a, &b);
    return both;
}

RectF FromPixelRect(const RECT& rect) {
    return RectF{static_cast<float>(rect.left), static_cast<float>(rect.top),
                 static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top)};
}

RectF GetVisibleClipBounds(GpGraphics* graphics) {
    Gdiplus::RectF bounds;
    // A null graphics or a failed GDI+ call gives an empty rectangle.
    if (!graphics || gdip::GdipGetVisibleClipBounds(graphics, &bounds) != Gdiplus::Ok) return RectF{};
    return FromGdip(bounds);
}

}  // namespace toolkit
