#pragma once
// Solid and linear-gradient fills.
#include <optional>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// A new solid brush of the colour; empty when GDI+ cannot make one.
BrushPtr MakeSolidBrush(Argb colour);

// Fills (x, y, w, h) with one colour so that it covers x..x+w-1 and y..y+h-1.
void FillSolidRect(GpGraphics* graphics, const RectF& rect, Argb colour);

// Fills (x, y, w, h) so that it covers x..x+w-1 and y..y+h-1, shading from `start` to `end` across
// the whole rectangle. Absent mode: vertical, the start colour at the top.
void FillGradientRect(GpGraphics* graphics, const RectF& rect, Argb start, Argb end,
                      std::optional<Gdiplus::LinearGradientMode> mode = std::nullopt);

}  // namespace toolkit
