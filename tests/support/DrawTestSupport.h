#pragma once
// Fonts, pictures and pixel searches shared by the drawing tests.
#include <cstdint>
#include <functional>
#include <ostream>

#include "tests/support/DibCanvas.h"
#include "toolkit/base/Gdiplus.h"

namespace toolkit {
inline void PrintTo(const RectF& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
}  // namespace toolkit

namespace testing_support {

// A pixel font for text tests: the program's own family, else any family GDI+ can make here.
toolkit::FontPtr MakeTestFont(float pixels = 16);

// A 32-bit ARGB bitmap of one colour.
toolkit::ImagePtr MakeBitmap(int width, int height, std::uint32_t argb,
                             Gdiplus::PixelFormat format = PixelFormat32bppARGB);
// Paints (x, y, width, height) of a bitmap in one colour, exactly, without blending.
void PaintBitmapArea(toolkit::GpImage* bitmap, int x, int y, int width, int height, std::uint32_t argb);

// The smallest box holding every canvas pixel that satisfies the test; empty when none does.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};
PixelBox BoxWhere(const DibCanvas& canvas, const std::function<bool(int x, int y)>& test);
PixelBox InkBox(const DibCanvas& canvas);

// A canvas whose graphics draws exact edges, so that pixel checks do not depend on antialiasing.
class SharpCanvas : public DibCanvas {
public:
    SharpCanvas(int width, int height) : DibCanvas(width, height) {
        toolkit::gdip::GdipSetSmoothingMode(Graphics(), Gdiplus::SmoothingModeNone);
    }
};

}  // namespace testing_support
