/*
 * A scroll bar element whose range, position, thumb length and part rectangles live in one
 * ScrollBarValues record that the geometry functions work on. Beside it the element keeps the
 * press state: the pressed part, the grab offset and the part last drawn as hot. Mouse messages
 * lead into Paint, which first updates that state (the drag position, the pressed part, the hot
 * part) and then draws; a press also starts a timer whose ticks step the position while an arrow
 * is held. Setters run on the window's thread, the thread that paints and handles the ticks. The
 * scroll callback gets the parent element (0 for a bar on the window itself) and the position, and
 * only while the thumb has length.
 */
#include "toolkit/controls/ScrollBar.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>

#include "toolkit/base/Colour.h"
#include "toolkit/element/ElementTimer.h"
#include "toolkit/draw/RoundRect.h"
#include "toolkit/draw/Triangle.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/PackedMessage.h"

namespace toolkit {
namespace {

// Every press starts the timer at this interval; a tick that finds no arrow pressed stops it.
constexpr UINT kAutoRepeatMs = 100;
constexpr int kCreateTransitionMs = 60;
// Frames of the fade between the reduced and the full look as the pointer enters or leaves.
constexpr int kHoverTransitionFrames = 5;

constexpr int kArrowCorner = 4;
constexpr int kBarCorner = 6;

struct ArrowShapes {
    Triangle first;
    Triangle second;
};

// The triangles are in element coordinates, pointing toward the two ends. Example: a horizontal
// bar 100 wide gives a = 91, so the second arrow's tip is at x = 97 and its base at x = 94.
ArrowShapes ArrowsFor(const ScrollBarValues& bar, const RectF& element) {
    using Gdiplus::PointF;
    if (IsHorizontal(bar)) {
        const float a = element.width - 9;
        return {{PointF(2, 4.5f), PointF(5, 1), PointF(5, 8)},
                {PointF(a + 6, 4.5f), PointF(a + 3, 1), PointF(a + 3, 8)}};
    }
    const float b = element.height - 9;
    return {{PointF(4.5f, 2), PointF(1, 5), PointF(8, 5)},
            {PointF(4.5f, b + 6), PointF(1, b + 3), PointF(8, b + 3)}};
}

// Half-open: the right and bottom edges belong to the next part, so no point is claimed by two
// touching parts.
bool Holds(const RectF& rect, const POINT& point) {
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

void DrawBarShape(GpGraphics* graphics, const RectF& rect, int fillAlpha, int outlineAlpha) {
    FillRoundRect(graphics, rect, kBarCorner, ColourToArgb(0, fillAlpha));
    DrawRoundRect(graphics, rect, kBarCorner, ColourToArgb(0, outlineAlpha));
}

}  // namespace

ScrollBar::~ScrollBar() {
    // The auto-repeat timer ends on the window's thread (WM_DESTROY).
    DestroyOnRelease();
}

// Minimum and maximum are stored first, so SetPosition limits the starting position against them.
void ScrollBar::StoreSettings(const ScrollBarOptions& options, int width, int height) {
    values.minimum = options.minimum.value_or(0);
    values.maximum = options.maximum.value_or(100);
    values.orientation = options.orientation.value_or(1);
    // Limited like every later change of the position, so the thumb never starts off the track.
    values.position = values.minimum;
    SetPosition(values, options.position.value_or(values.minimum));
    stepValue = options.stepValue.value_or(10);
    arrowStep = options.arrowStep.value_or(1);
    dragReports = options.dragReports.value_or(1);
    autoHide = options.autoHide.value_or(1);
    pressedPart = kScrollPartNone;
    dragOffset = 0;
    lastHotPart = kScrollPartNone;
    LayoutParts(width, height);
}

Handle ScrollBar::Create(ElementParent parent, int x, int y, int width, int height, const ScrollBarOptions& options) {
    // The settings of a bar that is already live are read by its window's thread.
    return RunOnWindowThread(parent.window, [&] {
        StoreSettings(options, width, height);
        RectF rect;
        MakeRectF(x, y, width, height, rect);
        return Element::Create(parent, rect, kKindScrollBar, options.visible.value_or(1),
                               {.interactive = 1, .transitionInterval = kCreateTransitionMs});
    });
}

// Repaints only when SetPosition reports a change, whereas Minimum and Maximum always repaint.
int ScrollBar::Position(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value && SetPosition(values, *value)) Repaint();
        return values.position;
    });
}

int ScrollBar::Minimum(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) {
            SetMinimum(values, *value);
            Repaint();
        }
        return values.minimum;
    });
}

int ScrollBar::Maximum(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) {
            SetMaximum(values, *value);
            Repaint();
        }
        return values.maximum;
    });
}

// The window's thread reads these while it paints and repeats; they change there.
int ScrollBar::StepValue(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) stepValue = *value;
        return stepValue;
    });
}

int ScrollBar::ArrowStep(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) arrowStep = *value;
        return arrowStep;
    });
}

// Stores dragReports: any non-zero value reports the position during a drag, and the
// kScrollQuietRelease bit drops the report on release.
int ScrollBar::FlagsValue(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) dragReports = *value;
        return dragReports;
    });
}

// Stores autoHide: 0 keeps the full look even when the pointer is away.
int ScrollBar::ExtraValue(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) autoHide = *value;
        return autoHide;
    });
}

// Gives back the routine just stored, not the one it replaced.
ScrollCallback ScrollBar::SetScrollCallback(ScrollCallback routine) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        scrollCallback = routine;
        return scrollCallback;
    });
}

int ScrollBar::ValueFromPoint(float coordinate) const { return ::toolkit::ValueFromPoint(values, coordinate); }

int ScrollBar::ThumbOffset() const { return ::toolkit::ThumbOffset(values); }

// The computed length is also stored in values, where FireScroll and the drawing read it.
int ScrollBar::ThumbLength() {
    values.thumbLength = ::toolkit::ThumbLength(values);
    return values.thumbLength;
}

void ScrollBar::LayoutParts(int width, int height) {
    ::toolkit::LayoutParts(values, static_cast<float>(width), static_cast<float>(height));
}

Handle ScrollBar::ParentElement() const {
    // The parent handle equals the window handle when the bar sits on the window itself.
    return EP_PARENT == reinterpret_cast<Handle>(EP_WINDOW) ? 0 : EP_PARENT;
}

int ScrollBar::FireScroll() {
    // Without a thumb the callback is not called and the answer is 0.
    if (values.thumbLength < 1) return 0;
    return CallRoutine(scrollCallback, ParentElement(), values.position);
}

// Every message answers -1, also the handled ones, except EM_QUERYCAPTURE.
LRESULT ScrollBar::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint(kScrollPaintPlain);
        break;
    case WM_DESTROY:
        // A button still held on an arrow leaves its repeat timer running otherwise.
        if (EP_WINDOW) KillTimer(EP_WINDOW, Self());
        pressedPart = kScrollPartNone;
        values.thumbLength = 0;
        values.position = 0;
        // Dropping the callback stops any routine from running for this bar after its window has
        // gone.
        scrollCallback = nullptr;
        values.maximum = 0;
        values.minimum = 0;
        break;
    case WM_MOUSEMOVE:
        // While an arrow is held, moves draw nothing; the timer ticks drive the repaints.
        if (pressedPart != kScrollPartFirstArrow && pressedPart != kScrollPartSecondArrow)
            Paint(kScrollPaintPointer, wParam, lParam);
        break;
    case EM_MOUSEENTER:
        // The five-frame fade runs only for a bar created with a transition interval.
        if (EP_TRANSITION_INTERVAL != 0) EP_TRANSITION_FRAMES = kHoverTransitionFrames;
        Paint(kScrollPaintPointer);
        break;
    case EM_MOUSELEAVE:
        // Also how a press that lost its capture ends (deactivation, another window's capture).
        EndPress();
        if (EP_TRANSITION_INTERVAL != 0) EP_TRANSITION_FRAMES = kHoverTransitionFrames;
        Paint(kScrollPaintPlain);
        break;
    case EM_KILLFOCUS:
        EndPress();
        break;
    case WM_LBUTTONDOWN:
        Paint(kScrollPaintPress, wParam, lParam);
        break;
    case WM_LBUTTONUP:
        // Only a thumb press reports on release; arrow and track presses report from their ticks.
        // The timer is left for the next tick to stop.
        if (pressedPart == kScrollPartThumb && (dragReports & kScrollQuietRelease) == 0) FireScroll();
        pressedPart = kScrollPartNone;
        break;
    case WM_TIMER:
        OnAutoRepeatTick();
        break;
    case EM_QUERYCAPTURE:
        // 1 asks for the capture, so a drag keeps receiving moves outside the element.
        return 1;
    case EM_SIZECHANGED:
        // The size message carries the new width and height in wParam and lParam.
        LayoutParts(static_cast<int>(wParam), static_cast<int>(lParam));
        break;
    case EM_TRANSITIONEND:
        EP_TRANSITION_FRAMES = 0;
        break;
    default:
        break;
    }
    return -1;
}

// Whatever ends a press ends the arrow's repeat: the release it waited for will not come.
void ScrollBar::EndPress() {
    // With nothing pressed there is no repeat to stop, and the timer is left alone.
    if (pressedPart == kScrollPartNone) return;
    pressedPart = kScrollPartNone;
    if (EP_WINDOW) KillTimer(EP_WINDOW, Self());
}

void ScrollBar::OnAutoRepeatTick() {
    // Wide arithmetic: a large step near the ends of the int range must still reach the limit.
    const std::int64_t position = values.position;
    std::int64_t next = 0;
    // A negative arrowStep moves the other way.
    if (pressedPart == kScrollPartFirstArrow) {
        next = position - arrowStep;
    } else if (pressedPart == kScrollPartSecondArrow) {
        next = position + arrowStep;
    } else {
        // Released before this tick, or the press was not on an arrow.
        KillTimer(EP_WINDOW, Self());
        return;
    }
    // Limited at both ends whatever the step's sign, as SetMaximum limits (the minimum wins); the
    // repeat ends at a limit.
    const std::int64_t limited = std::max<std::int64_t>(std::min<std::int64_t>(next, values.maximum), values.minimum);
    // The repeat stops at either limit, also at the one the arrow does not point toward.
    if (limited == values.minimum || limited == values.maximum) KillTimer(EP_WINDOW, Self());
    values.position = static_cast<int>(limited);
    Paint(kScrollPaintPointer);
    // The bar is repainted before the callback sees the new position.
    FireScroll();
}

int ScrollBar::PartAt(const POINT& point) const {
    // Arrows first, then the thumb before the track, so a point on the thumb counts as the thumb
    // and not the track beneath it.
    if (Holds(values.firstArrow, point)) return kScrollPartFirstArrow;
    if (Holds(values.secondArrow, point)) return kScrollPartSecondArrow;
    if (Holds(thumbRect, point)) return kScrollPartThumb;
    if (Holds(values.track, point)) return kScrollPartTrack;
    return kScrollPartNone;
}

void ScrollBar::Paint(int reason, WPARAM wParam, std::optional<LPARAM> pointer) {
    const bool horizontal = IsHorizontal(values);
    std::optional<POINT> at;
    // The pointer is taken only for moves and presses; subtracting the element's origin gives
    // element coordinates.
    if (pointer && (reason == kScrollPaintPointer || reason == kScrollPaintPress)) {
        // Captured mouse messages can lie left of or above the window: the words are signed.
        at = POINT{Trunc(static_cast<float>(GET_X_LPARAM(*pointer)) - EP_RECT.x),
                   Trunc(static_cast<float>(GET_Y_LPARAM(*pointer)) - EP_RECT.y)};
    }
    const auto along = [&](const POINT& point) { return horizontal ? point.x : point.y; };

    // A thumb drag follows only moves whose wParam is this element's handle.
    if (reason == kScrollPaintPointer && wParam == Self() && pressedPart == kScrollPartThumb && at) {
        // The grab offset keeps the pointer at the same spot on the thumb. Example: thumb at x =
        // 40 pressed at x = 47 gives an offset of 7; a move to x = 60 asks for the value at 53.
        const int value = ValueFromPoint(static_cast<float>(along(*at) - dragOffset));
        // An unchanged value ends the paint early: nothing is redrawn or reported.
        if (value == values.position) return;
        values.position = value;
        // With dragReports 0 the drag reports nothing until the release.
        if (dragReports != 0) FireScroll();
    }

    // The thumb copies the track's rectangle and takes its start and length along the bar's axis.
    thumbRect = values.track;
    if (horizontal) {
        thumbRect.x = static_cast<float>(ThumbOffset());
        thumbRect.width = static_cast<float>(values.thumbLength);
    } else {
        thumbRect.y = static_cast<float>(ThumbOffset());
        thumbRect.height = static_cast<float>(values.thumbLength);
    }

    // Only a plain paint with autoHide on draws the reduced look.
    const bool fullLook = reason != kScrollPaintPlain || autoHide == 0;
    int hotPart = kScrollPartNone;
    if (fullLook) {
        if (pressedPart != kScrollPartNone) {
            // A pressed part stays hot even after the pointer leaves it.
            hotPart = pressedPart;
        } else {
            if (at) hotPart = PartAt(*at);
            if (reason == kScrollPaintPress) {
                pressedPart = hotPart;
                // For the thumb the press also records how far into the thumb it landed.
                if (hotPart == kScrollPartThumb)
                    dragOffset = along(*at) - Trunc(horizontal ? thumbRect.x : thumbRect.y);
            } else if (hotPart != kScrollPartNone && hotPart == lastHotPart) {
                return;  // the pointer stays within the part drawn as hot
            }
        }
    }

    PaintContext context;
    const bool painting = BeginElementPaint(*this, context);
    if (painting) {
        if (fullLook) DrawFullLook(context.graphics, hotPart);
        else DrawReducedLook(context.graphics);
    }
    // Without a thumb nothing counts as hot, so the next move always repaints.
    if (values.thumbLength < 1) hotPart = kScrollPartNone;
    lastHotPart = hotPart;
    // Started on every press, whatever part was hit and even when nothing could be painted; the
    // first tick stops it if no arrow is pressed.
    if (reason == kScrollPaintPress) StartElementTimer(EP_WINDOW, Self(), kAutoRepeatMs);
    if (painting) EndElementPaint(*this, context);
}

void ScrollBar::DrawFullLook(GpGraphics* graphics, int hotPart) const {
    const ArrowShapes arrows = ArrowsFor(values, EP_RECT);
    const struct {
        int part;
        const RectF& rect;
        const Triangle& shape;
    } arrowParts[] = {{kScrollPartFirstArrow, values.firstArrow, arrows.first},
                      {kScrollPartSecondArrow, values.secondArrow, arrows.second}};
    for (const auto& arrow : arrowParts) {
        // Without a thumb there is nothing to scroll, so no arrow lights up.
        if (arrow.part == hotPart && values.thumbLength > 0) {
            DrawRoundRect(graphics, arrow.rect, kArrowCorner, ColourToArgb(0, 160));
            DrawFilledTriangle(graphics, arrow.shape, ColourToArgb(0, 160), ColourToArgb(0, 140));
        } else {
            DrawFilledTriangle(graphics, arrow.shape, ColourToArgb(0, 100), ColourToArgb(0, 60));
        }
    }
    // The track is drawn after the arrows, and the thumb over the track.
    DrawBarShape(graphics, values.track, 40, 30);
    if (values.thumbLength > 0) DrawBarShape(graphics, thumbRect, 110, 80);
}

void ScrollBar::DrawReducedLook(GpGraphics* graphics) const {
    // The reduced look draws only a faint thumb: no arrows and no track.
    if (values.thumbLength > 0) DrawBarShape(graphics, thumbRect, 40, 30);
}

}  // namespace toolkit
