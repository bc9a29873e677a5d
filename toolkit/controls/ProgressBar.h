#pragma once
// The progress element: an integer position between a minimum and a maximum shown as a gradient
// bar over a shaded track, with an optional one-pixel border and rounded corners. It is passive
// (never takes the capture or the focus) and answers only the paint request; every paint works the
// bar's length out again from the fields.
//
// Setters may be called from any thread: the field changes and the repaint run on the window's
// thread. The bar owns nothing beyond what the element base owns.
#include <windows.h>

#include <optional>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/element/Element.h"

namespace toolkit {

// Arguments of ProgressBar::Create; absent ones take the defaults noted.
struct ProgressBarOptions {
    std::optional<int> position{};   // 0
    std::optional<int> minimum{};    // 0
    std::optional<int> maximum{};    // 100
    std::optional<int> vertical{};   // 0: horizontal, growing to the right; else growing upwards
    std::optional<Argb> barStart{};  // ColourToArgb(0xFF8800, 230): the left or bottom end
    std::optional<Argb> barEnd{};    // ColourToArgb(0x80E000, 230): the right or top end
    std::optional<Argb> border{};    // ColourToArgb(0, 80); 0: no border
    std::optional<Argb> track{};     // ColourToArgb(0xFFFFFF, 210); 0: no fill
    std::optional<int> rounded{};    // the host window's corner radius; 0 under an element
    std::optional<int> visible{};    // 1
};

class ProgressBar : public Element {
public:
    ProgressBar() = default;
    ~ProgressBar() override { DestroyOnRelease(); }

    // ---- Fields, readable and writable through a handle.
    int position = 0;  // any value; only the drawn length is limited to the track
    int minimum = 0;
    int maximum = 100;
    int vertical = 0;
    Argb barStartColour = 0;
    Argb barEndColour = 0;
    Argb borderColour = 0;
    int rounded = 0;  // non-zero: rounded corners of a fixed size
    Argb trackColour = 0;
    int barLength = 0;  // worked out by every paint

    // Creates the bar on a window with an attached host, or under a created element; gives the
    // handle, or 0 when the parent is neither.
    Handle Create(ElementParent parent, int x, int y, int width, int height, const ProgressBarOptions& options = {});

    // Replaces each colour given; always repaints.
    void SetBarColours(std::optional<Argb> start = std::nullopt, std::optional<Argb> end = std::nullopt);
    // Given: stored and repainted. Always the current value.
    Argb TrackColour(std::optional<Argb> colour = std::nullopt);
    // Given: stored as it is and repainted, also when unchanged. Always the current value.
    int Position(std::optional<int> value = std::nullopt);

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Paint();

    // ---- Hooks for derived bars; these versions do nothing.
    // First for every message; an answer other than -1 is OnMessage's answer at once.
    virtual LRESULT OnMessageHook(UINT msg, WPARAM wParam, LPARAM lParam);
    // Non-zero: the hook drew the track itself, and the bar's own track and border are left out.
    virtual int PaintTrackHook(PaintContext& context);
    // Non-zero: the hook drew the bar itself.
    virtual int PaintBarHook(PaintContext& context, const RectF& bar);
    // May change the drawing rectangle in place.
    virtual void AdjustRectHook(PaintContext& context, RectF& rect);

private:
    void ClipTo(GpGraphics* graphics, const RectF& rect) const;
    void Shade(GpGraphics* graphics, const RectF& outer, int alpha) const;
};

}  // namespace toolkit
