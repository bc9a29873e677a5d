/*
 * Makes solid brushes and fills rectangles with a solid colour or a linear gradient. Each fill
 * builds a brush, fills once and lets the BrushPtr release it. It draws nothing on a null graphics
 * or a failed brush.
 */
#include "toolkit/draw/Fill.h"

namespace toolkit {

BrushPtr MakeSolidBrush(Argb colour) {
    GpSolidFill* brush = nullptr;
    if (gdip::GdipCreateSolidFill(colour, &brush) != Gdiplus::Ok) return nullptr;
    return BrushPtr(brush);
}

void FillSolidRect(GpGraphics* graphics, const RectF& rect, Argb colour) {
    if (!graphics) return;
    const BrushPtr brush = MakeSolidBrush(colour);
    // Width and height are reduced by one, so (0, 0, 10, 10) becomes a fill of width 9 that ends
    // at x = 9.
    if (brush) gdip::GdipFillRectangle(graphics, brush.get(), rect.x, rect.y, rect.width - 1, rect.height - 1);
}

void FillGradientRect(GpGraphics* graphics, const RectF& rect, Argb start, Argb end,
                      std::optional<Gdiplus::LinearGradientMode> mode) {
    if (!graphics) return;
    const Gdiplus::RectF area = ToGdip(rect);
    Gdiplus::GpLineGradient* gradient = nullptr;
    // The gradient spans the full rectangle, not the reduced fill. Tile-flip wrapping mirrors it
    // for points outside instead of restarting it.
    if (gdip::GdipCreateLineBrushFromRect(&area, start, end, mode.value_or(Gdiplus::LinearGradientModeVertical),
                                          Gdiplus::WrapModeTileFlipXY, &gradient) != Gdiplus::Ok)
        return;
    const BrushPtr brush(gradient);
    gdip::GdipFillRectangle(graphics, brush.get(), rect.x, rect.y, rect.width - 1, rect.height - 1);
}

}  // namespace toolkit
