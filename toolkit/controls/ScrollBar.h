#pragma once
// The scroll-bar element: a thin translucent bar with an arrow at each end, a track and a
// draggable thumb. It holds an integer position between a minimum and a maximum and reports every
// change made with the mouse through its scroll callback. It draws in shades of black with alpha,
// 10 pixels thick whatever the element's size; the rest of the element stays transparent.
//
// Arrows repeat on the element's own 100 ms timer (identifier = the element's handle, forwarded by
// the host as WM_TIMER) while the button is held. The bar takes the mouse capture on a press, and
// the host then sends it every mouse message with wParam = the bar's handle: that is a thumb drag.
#include <windows.h>

#include <optional>

#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/controls/ScrollBarGeometry.h"
#include "toolkit/element/Element.h"

namespace toolkit {

enum ScrollBarPart : int {
    kScrollPartNone = 0,
    kScrollPartFirstArrow = 1,   // left or top
    kScrollPartSecondArrow = 2,  // right or bottom
    kScrollPartThumb = 3,
    kScrollPartTrack = 4,
};

// Why the bar paints.
enum ScrollPaintReason : int {
    kScrollPaintPlain = 0,    // a repaint
    kScrollPaintPointer = 1,  // the pointer moved or entered, or an auto-repeat tick
    kScrollPaintPress = 2,    // the left button went down
};

// Called with the bar's parent element (0 for a bar at the top level of its window) and the new
// position; its result is what FireScroll gives back.
using ScrollCallback = int (*)(Handle parent, int position);

// Arguments of ScrollBar::Create; absent ones take the defaults noted.
struct ScrollBarOptions {
    std::optional<int> position{};     // the minimum
    std::optional<int> minimum{};      // 0
    std::optional<int> maximum{};      // 100
    std::optional<int> stepValue{};    // 10
    std::optional<int> arrowStep{};    // 1
    std::optional<int> dragReports{};  // 1: at every thumb move, not on the release
    std::optional<int> orientation{};  // 1, horizontal; any other value is vertical
    std::optional<int> autoHide{};     // 1
    std::optional<int> visible{};      // 1
};

// Bits of the drag reports (the flags value): when the callback fires during a thumb drag.
inline constexpr int kScrollQuietRelease = 1;  // set: no callback on the release that ends a thumb drag

class ScrollBar : public Element {
public:
    ScrollBar() = default;
    ~ScrollBar() override;

    // ---- Fields, readable and writable through a handle.
    ScrollBarValues values;  // range, position, orientation, thumb length, track and arrows
    int stepValue = 0;       // a page step kept for the caller; the bar never reads it
    int arrowStep = 0;       // added or taken away at each auto-repeat tick; the result is limited to the range
    // Non-zero: the callback fires at every thumb move that changes the position; bit
    // kScrollQuietRelease clear: once on the release after a thumb drag (both may apply).
    int dragReports = 0;
    int pressedPart = kScrollPartNone;  // the part under the left button since it went down
    // Non-zero: a plain repaint draws only a faint thumb; the arrows and the track show while the
    // pointer is over the bar.
    int autoHide = 0;
    int dragOffset = 0;  // from the thumb's start to the pointer when the thumb was pressed
    RectF thumbRect;     // rebuilt by every paint
    ScrollCallback scrollCallback = nullptr;
    int lastHotPart = kScrollPartNone;  // drawn as hot by the last paint

    // Creates the bar on a window with an attached host, or under a created element; gives the
    // handle, or 0 when the parent is neither. A given position outside the range is limited to it.
    Handle Create(ElementParent parent, int x, int y, int width, int height, const ScrollBarOptions& options = {});

    // Properties: a given value is stored, the current value is always returned. Position is limited
    // to the range and repaints only when it changes; Minimum and Maximum pull the position into
    // the range and repaint; Maximum also recomputes the thumb. The others only store. Each runs on
    // the window's thread.
    int Position(std::optional<int> value = std::nullopt);
    int Minimum(std::optional<int> value = std::nullopt);
    int Maximum(std::optional<int> value = std::nullopt);
    int StepValue(std::optional<int> value = std::nullopt);
    int ArrowStep(std::optional<int> value = std::nullopt);
    int FlagsValue(std::optional<int> value = std::nullopt);  // dragReports
    int ExtraValue(std::optional<int> value = std::nullopt);  // autoHide
    ScrollCallback SetScrollCallback(ScrollCallback routine);

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Paints for the reason; `pointer` is the lParam of the mouse message behind reasons 1 and 2
    // (host-window coordinates, signed 16-bit), absent when no mouse message is behind the paint.
    void Paint(int reason, WPARAM wParam = 0, std::optional<LPARAM> pointer = std::nullopt);
    // The position for a pointer coordinate along the bar, in the element's own coordinates.
    int ValueFromPoint(float coordinate) const;
    // Coordinate along the bar where the thumb starts.
    int ThumbOffset() const;
    // Recomputes and stores the thumb length; gives it.
    int ThumbLength();
    // Calls the scroll callback with the position and gives its result; 0 without a call when the
    // bar has no thumb.
    int FireScroll();
    // Places the arrows and the track for the element's size and sets the thumb length.
    void LayoutParts(int width, int height);

private:
    void StoreSettings(const ScrollBarOptions& options, int width, int height);
    void EndPress();
    void OnAutoRepeatTick();
    int PartAt(const POINT& point) const;
    void DrawFullLook(GpGraphics* graphics, int hotPart) const;
    void DrawReducedLook(GpGraphics* graphics) const;
    Handle ParentElement() const;
};

}  // namespace toolkit
