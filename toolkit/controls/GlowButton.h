#pragma once
// The glow button (element kind 23): a ButtonBase whose background is a cell of the toolkit's
// built-in sprite (normal, hot, pressed) stretched as a nine-grid, and which shows the focus as a
// soft white spot that travels clockwise along its edge, 6 pixels every 100 ms. The steps run on
// the element's own timer (identifier = the element's handle, forwarded by the host as WM_TIMER);
// while a fade of the button runs, the timer pauses and every frame of the fade moves the glow
// one step instead. It never shows ButtonBase's dashed focus cue. All of it runs on the window's
// thread.
#include "toolkit/controls/ButtonBase.h"

namespace toolkit {

// The edge along which the glow moves.
enum GlowSide : int {
    kGlowTop = 1,     // rightwards
    kGlowRight = 2,   // downwards
    kGlowBottom = 3,  // leftwards
    kGlowLeft = 4,    // upwards
};

// The glow's centre in element coordinates and its edge.
struct GlowTrack {
    int side = kGlowTop;
    float x = 0;
    float y = 0;
};

// Moves the glow 6 pixels along its edge of an element of the size, stopping exactly at each
// corner and turning there; an unknown side becomes the top edge without a move.
void StepGlowTrack(GlowTrack& track, int width, int height);

class GlowButton : public ButtonBase {
public:
    GlowButton() = default;
    ~GlowButton() override;

    // ---- Fields, readable through a handle.
    int glowing = 0;  // 1 while the button has the focus and the glow runs
    GlowTrack glow;

    // Draws the sprite cell of the state and, while glowing, the glow; always 1.
    int PaintBackgroundHook(PaintContext& context, int paintState) override;
    // Nudges the laid-out text and icon to sit on the sprite's face; always 1 (no focus cue).
    int PaintContentHook(PaintContext& context, int paintState, RectF& textRect, RectF& iconRect) override;
    LRESULT OnMessageHook(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void StepGlow();

private:
    void StopGlowTimer();
};

}  // namespace toolkit
