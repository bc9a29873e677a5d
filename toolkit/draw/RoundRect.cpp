/*
 * Builds a closed path of four quarter arcs for a rounded rectangle, then fills or outlines it.
 * Fill and outline each make the path and a brush or pen, draw once and release both. They do
 * nothing when the graphics is null or either object cannot be made.
 */
#include "toolkit/draw/RoundRect.h"

#include <algorithm>

#include "toolkit/base/RectF.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/PathsAndRegions.h"
#include "toolkit/draw/Pen.h"

namespace toolkit {

PathPtr RoundRectPath(const RectF& rect, int cornerSize, Gdiplus::FillMode fillMode) {
    PathPtr path = MakePath(fillMode);
    if (!path) return nullptr;
    GpPath* created = path.get();
    // A corner below one pixel is the square corner it amounts to; taking it as 1 keeps the outline
    // independent of how a GDI+ treats arcs without extent.
    const float s = static_cast<float>(std::max(cornerSize, 1));
    // The left edge of the right-hand corner arcs; the -1 keeps the shape within x..x+w-1. For x =
    // 0, w = 20 and s = 6 it is 13, so the arc ends at 19.
    const float right = rect.x + rect.width - s - 1;
    const float bottom = rect.y + rect.height - s - 1;
    // The arcs run clockwise from the top-left corner, and GDI+ joins each arc to the previous one
    // with a straight line, which forms the straight edges.
    gdip::GdipAddPathArc(created, rect.x, rect.y, s, s, 180, 90);
    gdip::GdipAddPathArc(created, right, rect.y, s, s, 270, 90);
    gdip::GdipAddPathArc(created, right, bottom, s, s, 0, 90);
    gdip::GdipAddPathArc(created, rect.x, bottom, s, s, 90, 90);
    // Closing the figure adds the left edge from the last arc back to the first.
    gdip::GdipClosePathFigure(created);
    return path;
}

void FillRoundRect(GpGraphics* graphics, const RectF& rect, float cornerSize, Argb colour) {
    if (!graphics) return;
    // The float corner size is truncated here, so 4.9 becomes 4.
    const PathPtr path = RoundRectPath(rect, Trunc(cornerSize), Gdiplus::FillModeAlternate);
    const BrushPtr brush = MakeSolidBrush(colour);
    if (path && brush) gdip::GdipFillPath(graphics, brush.get(), path.get());
}

void DrawRoundRect(GpGraphics* graphics, const RectF& rect, int cornerSize, Argb colour,
                   std::optional<Gdiplus::DashStyle> dash, std::optional<float> width) {
    if (!graphics) return;
    const PathPtr path = RoundRectPath(rect, cornerSize, Gdiplus::FillModeAlternate);
    // The pen uses world units, so its width follows any transform set on the graphics.
    const PenPtr pen = MakePen(colour, width, Gdiplus::UnitWorld);
    if (!path || !pen) return;
    gdip::GdipSetPenDashStyle(pen.get(), dash.value_or(Gdiplus::DashStyleSolid));
    gdip::GdipDrawPath(graphics, pen.get(), path.get());
}

}  // namespace toolkit
