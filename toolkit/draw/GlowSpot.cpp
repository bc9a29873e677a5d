/*
 * Paints one soft white spot. It builds a circular path around the point and turns it into a
 * path-gradient brush with a white centre and a faint white rim. It then fills the circle's
 * bounding square with that brush.
 */
#include "toolkit/draw/GlowSpot.h"

#include "toolkit/base/Colour.h"
#include "toolkit/draw/PathsAndRegions.h"

namespace toolkit {

void FillGlowSpot(GpGraphics* graphics, float x, float y) {
    if (!graphics) return;
    constexpr float kDiameter = 36;
    // The top-left of the circle's bounding square; for (100, 50) it is (82, 32).
    const float left = x - kDiameter / 2, top = y - kDiameter / 2;
    const PathPtr circle = MakePath(Gdiplus::FillModeAlternate);
    if (!AddEllipseToPath(circle.get(), left, top, kDiameter, kDiameter)) return;
    Gdiplus::GpPathGradient* gradient = nullptr;
    if (gdip::GdipCreatePathGradientFromPath(circle.get(), &gradient) != Gdiplus::Ok) return;
    const BrushPtr brush(gradient);
    gdip::GdipSetPathGradientCenterColor(gradient, ColourToArgb(0xFFFFFF, 255));
    Gdiplus::ARGB rim = ColourToArgb(0xFFFFFF, 50);
    // Only one surround colour is given, and GDI+ uses it for the circle's whole boundary; count
    // is passed by pointer as the call requires.
    INT count = 1;
    gdip::GdipSetPathGradientSurroundColorsWithCount(gradient, &rim, &count);
    // A path-gradient brush paints nothing outside its path, so the square fill leaves a circle.
    gdip::GdipFillRectangle(graphics, brush.get(), left, top, kDiameter, kDiameter);
}

}  // namespace toolkit
