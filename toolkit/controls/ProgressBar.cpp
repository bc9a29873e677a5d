/*
 * Paints the progress element in up to three layers: the track fill and shading, the gradient bar
 * cut to its length, then the border. The track and bar layers can each be taken over by a hook,
 * and taking over the track also drops the border. Create fills the fields on the window's thread
 * before Element::Create, so the first paint already sees them. Every paint works out barLength
 * again through BarLength and BarRect.
 */
#include "toolkit/controls/ProgressBar.h"

#include <memory>

#include "toolkit/base/WinOwners.h"
#include "toolkit/controls/ProgressBarGeometry.h"
#include "toolkit/draw/Border.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/PathsAndRegions.h"
#include "toolkit/draw/RoundRect.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

constexpr int kCornerSize = 6;
constexpr int kClipEllipse = 3;
constexpr int kTrackShadeAlpha = 51;
constexpr int kBarShadeAlpha = 81;

}  // namespace

Handle ProgressBar::Create(ElementParent parent, int x, int y, int width, int height,
                           const ProgressBarOptions& options) {
    // The lambda captures by reference; it runs before Create returns.
    return RunOnWindowThread(parent.window, [&] {
        position = options.position.value_or(0);
        minimum = options.minimum.value_or(0);
        maximum = options.maximum.value_or(100);
        vertical = options.vertical.value_or(0);
        barStartColour = options.barStart.value_or(ColourToArgb(0xFF8800, 230));
        barEndColour = options.barEnd.value_or(ColourToArgb(0x80E000, 230));
        borderColour = options.border.value_or(ColourToArgb(0, 80));
        trackColour = options.track.value_or(ColourToArgb(0xFFFFFF, 210));
        // A bar on the window itself follows the window's corners unless told otherwise.
        int hostRadius = 0;
        // Only a bar placed on the window itself asks the host; a window without a host leaves the
        // radius at 0.
        if (!parent.element) {
            if (const HostWindow* host = FindHostWindow(parent.window)) hostRadius = host->HP_CORNERRADIUS;
        }
        rounded = options.rounded.value_or(hostRadius);
        barLength = 0;
        RectF rect;
        MakeRectF(x, y, width, height, rect);
        // Not interactive: the bar gets no mouse input of its own.
        return Element::Create(parent, rect, kKindProgressBar, options.visible.value_or(1), {.interactive = 0});
    });
}

void ProgressBar::SetBarColours(std::optional<Argb> start, std::optional<Argb> end) {
    RunOnWindowThread(EP_WINDOW, [&] {
        if (start) barStartColour = *start;
        if (end) barEndColour = *end;
        Repaint();
    });
}

Argb ProgressBar::TrackColour(std::optional<Argb> colour) { return Property(trackColour, colour); }

int ProgressBar::Position(std::optional<int> value) { return Property(position, value); }

LRESULT ProgressBar::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT hooked = OnMessageHook(msg, wParam, lParam);
    // -1 from the hook means it left the message to the bar.
    if (hooked != -1) return hooked;
    if (msg == WM_PAINT) Paint();
    return -1;
}

LRESULT ProgressBar::OnMessageHook(UINT, WPARAM, LPARAM) { return -1; }
int ProgressBar::PaintTrackHook(PaintContext&) { return 0; }
int ProgressBar::PaintBarHook(PaintContext&, const RectF&) { return 0; }
void ProgressBar::AdjustRectHook(PaintContext&, RectF&) {}

void ProgressBar::ClipTo(GpGraphics* graphics, const RectF& rect) const {
    if (rounded == 0) {
        ClipToRect(graphics, rect, Gdiplus::CombineModeReplace);
        return;
    }
    // CreateRoundRectRgn leaves out the right and bottom edges, so 1 is added to keep the last
    // column and row.
    const GdiRegion region(CreateRoundRectRgn(Trunc(rect.x), Trunc(rect.y), Trunc(rect.x + rect.width + 1),
                                              Trunc(rect.y + rect.height + 1), kClipEllipse, kClipEllipse));
    const RegionPtr clip = RegionFromHrgn(region.Get());
    // No clip is set when the region cannot be converted.
    if (clip) ClipToRegion(graphics, clip.get(), Gdiplus::CombineModeReplace);
}

void ProgressBar::Shade(GpGraphics* graphics, const RectF& outer, int alpha) const {
    // Darker towards the far side across the bar's thickness.
    FillGradientRect(graphics, outer, ColourToArgb(0, 0), ColourToArgb(0, alpha),
                     vertical == 0 ? Gdiplus::LinearGradientModeVertical : Gdiplus::LinearGradientModeHorizontal);
}

void ProgressBar::Paint() {
    PaintContext context;
    if (!BeginElementPaint(*this, context)) return;
    GpGraphics* graphics = context.graphics;
    RectF outer = context.rect;
    AdjustRectHook(context, outer);
    const RectF inner = InnerRect(outer);
    const bool horizontal = vertical == 0;

    const bool ownTrack = PaintTrackHook(context) == 0;
    if (ownTrack) {
        // Colour 0 skips only the fill; the shading below is still drawn.
        if (trackColour != 0) {
            if (rounded != 0) FillRoundRect(graphics, outer, kCornerSize, trackColour);
            else FillSolidRect(graphics, outer, trackColour);
        }
        // Clipping the shade to the inner rectangle keeps the 2-pixel rim unshaded while the
        // gradient still spans the outer rectangle.
        ClipTo(graphics, inner);
        Shade(graphics, outer, kTrackShadeAlpha);
        ClearClip(graphics);
    }

    // Example: outer width 104 gives an inner width of 100; position 37 of 0..100 gives 37 pixels.
    barLength = BarLength(position, minimum, maximum, horizontal ? inner.width : inner.height);
    const RectF bar = BarRect(outer, inner, barLength, !horizontal);
    // An empty bar draws nothing: a rounded clip of no width would still let one column through.
    if (PaintBarHook(context, bar) == 0 && barLength > 0) {
        ClipTo(graphics, bar);
        // The gradient spans the whole outer rectangle, so each colour stays fixed on the track
        // and a longer bar only uncovers more of it.
        if (horizontal) FillGradientRect(graphics, outer, barStartColour, barEndColour, Gdiplus::LinearGradientModeHorizontal);
        else FillGradientRect(graphics, outer, barEndColour, barStartColour, Gdiplus::LinearGradientModeVertical);
        Shade(graphics, outer, kBarShadeAlpha);
        ClearClip(graphics);
    }

    // The border is drawn last, over the bar; a rounded border is skipped for colour 0, while a
    // square one is always passed to DrawBorder.
    if (ownTrack) {
        if (rounded != 0) {
            if (borderColour != 0) DrawRoundRect(graphics, outer, kCornerSize, borderColour);
        } else {
            DrawBorder(graphics, outer, borderColour);
        }
    }
    EndElementPaint(*this, context);
}

}  // namespace toolkit
