#pragma once
// The soft white spot that travels along a glowing button's edge.
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// A circle of diameter 36 centred on (x, y), white and almost opaque in the middle, fading to
// white alpha 50 at its rim.
void FillGlowSpot(GpGraphics* graphics, float x, float y);

}  // namespace toolkit
