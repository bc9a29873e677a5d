#pragma once
// Text drawn with a halo that keeps it readable on any background.
#include <optional>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

enum TextEffect : int {
    kTextPlain = 0,
    kTextShadow = 3,  // a soft halo
    kTextGlow = 4,    // a crisp halo
};

// Draws the text in the colour into `rect`, after truncating the caller's rectangle to whole
// numbers in place. Shadow and glow draw a halo under the text first; every other effect draws the
// text alone. Effect colour absent or 0: white alpha 85 under dark text, black alpha 75 otherwise.
void DrawTextWithEffect(GpGraphics* graphics, RectF& rect, const wchar_t* text, GpFont* font, Argb colour,
                        GpStringFormat* format, int effect, std::optional<Argb> effectColour = std::nullopt);

// Draws a halo of the colour around the glyphs the text would have in `rect`, centred on them.
// The scale (absent: 3.0) is how far the halo is shrunk and stretched back: 3 blurs it into a
// soft shadow, 1 keeps it a crisp one-pixel glow. A scale that is not positive draws nothing.
void DrawTextHalo(GpGraphics* graphics, const RectF& rect, const wchar_t* text, GpFont* font,
                  GpStringFormat* format, Argb colour, std::optional<float> scale = std::nullopt);

}  // namespace toolkit
