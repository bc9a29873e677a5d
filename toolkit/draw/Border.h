#pragma once
// Borders of elements: four built-in looks, or a plain outline of any colour.
#include <optional>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// Values of DrawBorder's style argument below which it is a style, not a colour. A colour with a
// non-zero alpha never collides with them.
enum BorderStyle : Argb {
    kBorderNone = 0,
    kBorderSunken = 1,
    kBorderRaised = 2,
    kBorderPlain = 3,
    kBorderDashed = 4,
};

// Draws the border of (x, y, w, h) along x..x+w-1 and y..y+h-1. Styles 1 and 2 ignore `colour`;
// style 3 uses it (absent: grey 100,100,100), style 4 dashes it (absent: black alpha 120); any other
// value is itself the ARGB colour of a solid outline, so 0 draws nothing. Pen width absent: 1.0.
void DrawBorder(GpGraphics* graphics, const RectF& rect, Argb styleOrColour,
                std::optional<Argb> colour = std::nullopt, std::optional<float> width = std::nullopt);

}  // namespace toolkit
