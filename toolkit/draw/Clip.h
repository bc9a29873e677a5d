#pragma once
// Clipping of a graphics to a rectangle, a region or a path, combined with the current clip.
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

void ClipToRect(GpGraphics* graphics, const RectF& rect, Gdiplus::CombineMode mode);
void ClipToRegion(GpGraphics* graphics, GpRegion* region, Gdiplus::CombineMode mode);
void ClipToPath(GpGraphics* graphics, GpPath* path, Gdiplus::CombineMode mode);
// Makes the clip infinite again.
void ClearClip(GpGraphics* graphics);

}  // namespace toolkit
