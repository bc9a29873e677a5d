/*
 * Makes GDI+ pens and draws single lines. StrokeLine builds a pen for each call, draws once and
 * releases it. It does nothing on a null graphics or when the pen cannot be made.
 */
#include "toolkit/draw/Pen.h"

namespace toolkit {

PenPtr MakePen(Argb colour, std::optional<float> width, Gdiplus::Unit unit) {
    GpPen* pen = nullptr;
    if (gdip::GdipCreatePen1(colour, width.value_or(1.0f), unit, &pen) != Gdiplus::Ok) return nullptr;
    return PenPtr(pen);
}

void StrokeLine(GpGraphics* graphics, Argb colour, float x1, float y1, float x2, float y2,
                std::optional<float> width) {
    if (!graphics) return;
    const PenPtr pen = MakePen(colour, width, Gdiplus::UnitWorld);
    if (pen) gdip::GdipDrawLine(graphics, pen.get(), x1, y1, x2, y2);
}

}  // namespace toolkit
