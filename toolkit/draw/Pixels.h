#pragma once
// Reading pixels and parts of pictures.
#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// The pixel's ARGB; 0 when it cannot be read (no bitmap, a point outside it).
Argb GetPixelArgb(GpBitmap* bitmap, int x, int y);

// A new bitmap of the area in the image's own pixel format; empty when the area cannot be copied.
ImagePtr CloneImageArea(GpImage* image, const RectF& area);

}  // namespace toolkit
