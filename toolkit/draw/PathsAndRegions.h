#pragma once
// Paths and regions made for clipping and hit shapes.
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// A new GDI+ region of the same area; the GDI region stays the caller's. Empty on failure.
RegionPtr RegionFromHrgn(HRGN region);

// A new empty path with the fill mode; empty on failure.
PathPtr MakePath(Gdiplus::FillMode fillMode);

// True when the ellipse in (x, y, width, height) was added to the path.
bool AddEllipseToPath(GpPath* path, float x, float y, float width, float height);

// Delete the object in the slot and clear the slot.
void DeletePath(PathPtr& path);
void DeleteRegion(RegionPtr& region);

}  // namespace toolkit
