#pragma once
// Rectangles with rounded corners. The corner size is the diameter of each corner's quarter
// ellipse; the shape of (x, y, w, h) spans x..x+w-1 and y..y+h-1 whatever the corner size.
#include <optional>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// A new closed path of the rounded rectangle; empty when GDI+ cannot make one. Corner sizes
// below 1 give square corners, as 1 does.
PathPtr RoundRectPath(const RectF& rect, int cornerSize, Gdiplus::FillMode fillMode);

// Fills the rounded rectangle with the colour; the corner size is truncated to whole pixels.
void FillRoundRect(GpGraphics* graphics, const RectF& rect, float cornerSize, Argb colour);

// Outlines the rounded rectangle with a pen of the colour, dash style (absent: solid) and width
// (absent: 1.0).
void DrawRoundRect(GpGraphics* graphics, const RectF& rect, int cornerSize, Argb colour,
                   std::optional<Gdiplus::DashStyle> dash = std::nullopt, std::optional<float> width = std::nullopt);

}  // namespace toolkit
