/*
 * Fills a three-point polygon with a solid brush, then outlines it with a 1-unit pen, so the
 * outline lies on top. Either step is skipped when its brush or pen cannot be made.
 */
#include "toolkit/draw/Triangle.h"

#include "toolkit/draw/Fill.h"
#include "toolkit/draw/Pen.h"

namespace toolkit {

void DrawFilledTriangle(GpGraphics* graphics, const Triangle& corners, Argb fill, Argb outline) {
    if (!graphics) return;
    // The count is always 3, taken from the array's size.
    const int count = static_cast<int>(corners.size());
    if (const BrushPtr brush = MakeSolidBrush(fill))
        gdip::GdipFillPolygon(graphics, brush.get(), corners.data(), count, Gdiplus::FillModeAlternate);
    if (const PenPtr pen = MakePen(outline, 1.0f, Gdiplus::UnitWorld))
        gdip::GdipDrawPolygon(graphics, pen.get(), corners.data(), count);
}

}  // namespace toolkit
