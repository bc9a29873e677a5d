/*
 * Draws element borders with GDI+ pens. DrawBorder picks the look from its style value. The sunken
 * and raised styles draw four separate lines, and the other styles draw a rectangle outline with a
 * dash style.
 */
#include "toolkit/draw/Border.h"

#include "toolkit/draw/Pen.h"

namespace toolkit {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey100 = 0x646464;

void Line(GpGraphics* graphics, GpPen* pen, float x1, float y1, float x2, float y2) {
    // A pen that MakePen could not create draws nothing.
    if (pen) gdip::GdipDrawLine(graphics, pen, x1, y1, x2, y2);
}

void Outline(GpGraphics* graphics, const RectF& rect, Argb colour, float width, Gdiplus::DashStyle dash) {
    const PenPtr pen = MakePen(colour, width, Gdiplus::UnitWorld);
    if (!pen) return;
    gdip::GdipSetPenDashStyle(pen.get(), dash);
    // Taking one pixel off the width and the height keeps the outline on x..x+w-1, like the line
    // styles: (10, 10, 20, 5) is outlined out to x 29 and y 14.
    gdip::GdipDrawRectangle(graphics, pen.get(), rect.x, rect.y, rect.width - 1, rect.height - 1);
}

}  // namespace

void DrawBorder(GpGraphics* graphics, const RectF& rect, Argb styleOrColour, std::optional<Argb> colour,
                std::optional<float> width) {
    if (!graphics || styleOrColour == kBorderNone) return;
    const float w = width.value_or(1.0f);
    const float left = rect.x, top = rect.y;
    const float right = rect.x + rect.width - 1, bottom = rect.y + rect.height - 1;
    switch (styleOrColour) {
    // A darker full-width shade runs along the top and left, and a half-width light line along the
    // bottom and right.
    case kBorderSunken: {
        const PenPtr shade = MakePen(ColourToArgb(kBlack, 160), w, Gdiplus::UnitWorld);
        Line(graphics, shade.get(), left, top, right, top);
        Line(graphics, shade.get(), left, top, left, bottom);
        const PenPtr light = MakePen(ColourToArgb(kWhite, 245), w / 2, Gdiplus::UnitWorld);
        Line(graphics, light.get(), left, bottom, right, bottom);
        Line(graphics, light.get(), right, top, right, bottom);
        return;
    }
    case kBorderRaised: {
        const PenPtr light = MakePen(ColourToArgb(kWhite, 245), w / 2, Gdiplus::UnitWorld);
        // The light lines stop one pixel short, so the shade alone draws the top-right and
        // bottom-left corners.
        Line(graphics, light.get(), left, top, right - 1, top);
        Line(graphics, light.get(), left, top, left, bottom - 1);
        const PenPtr shade = MakePen(ColourToArgb(kBlack, 168), w, Gdiplus::UnitWorld);
        Line(graphics, shade.get(), left, bottom, right, bottom);
        Line(graphics, shade.get(), right, top, right, bottom - 1);
        return;
    }
    case kBorderPlain:
        Outline(graphics, rect, colour.value_or(ColourToArgb(kGrey100, 255)), w, Gdiplus::DashStyleSolid);
        return;
    case kBorderDashed:
        Outline(graphics, rect, colour.value_or(ColourToArgb(kBlack, 120)), w, Gdiplus::DashStyleDash);
        return;
    default:
        // Any other value is itself the ARGB colour, drawn as a solid outline.
        Outline(graphics, rect, styleOrColour, w, Gdiplus::DashStyleSolid);
        return;
    }
}

}  // namespace toolkit
