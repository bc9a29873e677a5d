/*
 * Thin wrappers that set or reset the clip of a GDI+ graphics. Each does nothing when the
 * graphics, region or path is null, and each ignores the status GDI+ returns.
 */
#include "toolkit/draw/Clip.h"

namespace toolkit {

void ClipToRect(GpGraphics* graphics, const RectF& rect, Gdiplus::CombineMode mode) {
    // The mode decides how the rectangle meets the current clip: CombineModeIntersect narrows it,
    // and CombineModeReplace discards it.
    if (graphics) gdip::GdipSetClipRect(graphics, rect.x, rect.y, rect.width, rect.height, mode);
}

void ClipToRegion(GpGraphics* graphics, GpRegion* region, Gdiplus::CombineMode mode) {
    if (graphics && region) gdip::GdipSetClipRegion(graphics, region, mode);
}

void ClipToPath(GpGraphics* graphics, GpPath* path, Gdiplus::CombineMode mode) {
    if (graphics && path) gdip::GdipSetClipPath(graphics, path, mode);
}

void ClearClip(GpGraphics* graphics) {
    if (graphics) gdip::GdipResetClip(graphics);
}

}  // namespace toolkit
