#pragma once
// Small filled triangles: the arrows of scroll bars and of submenu items.
#include <array>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

using Triangle = std::array<Gdiplus::PointF, 3>;

// Fills the triangle in the alternate fill mode, then outlines it with a 1-pixel pen.
void DrawFilledTriangle(GpGraphics* graphics, const Triangle& corners, Argb fill, Argb outline);

}  // namespace toolkit
