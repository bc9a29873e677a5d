#pragma once
// Pens and single lines.
#include <optional>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// A new pen of the colour, the width (absent: 1.0) and the unit; empty when GDI+ cannot make one.
PenPtr MakePen(Argb colour, std::optional<float> width, Gdiplus::Unit unit);

// One line from (x1, y1) to (x2, y2) with a pen of the colour and width (absent: 1.0), world unit.
void StrokeLine(GpGraphics* graphics, Argb colour, float x1, float y1, float x2, float y2,
                std::optional<float> width = std::nullopt);

}  // namespace toolkit
