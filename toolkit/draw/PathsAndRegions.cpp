/*
 * Creates GDI+ paths and regions inside owning smart pointers and adds ellipses to paths. Each
 * maker returns an empty pointer when GDI+ fails.
 */
#include "toolkit/draw/PathsAndRegions.h"

namespace toolkit {

RegionPtr RegionFromHrgn(HRGN region) {
    GpRegion* created = nullptr;
    // A null HRGN is refused before GDI+ is called.
    if (!region || gdip::GdipCreateRegionHrgn(region, &created) != Gdiplus::Ok) return nullptr;
    return RegionPtr(created);
}

PathPtr MakePath(Gdiplus::FillMode fillMode) {
    GpPath* created = nullptr;
    if (gdip::GdipCreatePath(fillMode, &created) != Gdiplus::Ok) return nullptr;
    return PathPtr(created);
}

bool AddEllipseToPath(GpPath* path, float x, float y, float width, float height) {
    return path && gdip::GdipAddPathEllipse(path, x, y, width, height) == Gdiplus::Ok;
}

// Resetting frees the object and leaves the slot empty.
void DeletePath(PathPtr& path) { path.reset(); }
void DeleteRegion(RegionPtr& region) { region.reset(); }

}  // namespace toolkit
