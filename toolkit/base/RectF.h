#pragma once
// Float rectangles (x, y, width, height) used by element rectangles, layouts and drawing.
// Every float coordinate that becomes an integer (window position, size, pixel) is truncated
// toward zero.
#include <optional>

namespace toolkit {

struct RectF {
    float x = 0, y = 0, width = 0, height = 0;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    friend bool operator==(const RectF&, const RectF&) = default;
};

// Truncation toward zero, the one float-to-integer rule of the toolkit. A value beyond the int
// range gives the nearest end of it and NaN gives 0, where a plain conversion is undefined.
constexpr int Trunc(double value) {
    if (value != value) return 0;
    if (value >= 2147483648.0) return 2147483647;
    if (value <= -2147483649.0) return -2147483647 - 1;
    return static_cast<int>(value);
}
constexpr int Trunc(float value) { return Trunc(static_cast<double>(value)); }

// Float values closer than this count as equal: coordinates, lengths and luminance alike.
inline constexpr double kFloatTolerance = 0.0000001;

// Fills the rectangle with the four integers and gives back a copy of it.
inline RectF MakeRectF(int x, int y, int width, int height, RectF& rect) {
    rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
    return rect;
}

// A rectangle of the four values each truncated toward zero.
inline RectF MakeTruncatedRectF(float x, float y, float width, float height) {
    RectF rect;
    MakeRectF(Trunc(x), Trunc(y), Trunc(width), Trunc(height), rect);
    return rect;
}

// Grows or moves a rectangle in place; absent amounts are 0.
inline void AdjustRectF(std::optional<int> dx, std::optional<int> dy, std::optional<int> dw,
                        std::optional<int> dh, RectF& rect) {
    rect.x += static_cast<float>(dx.value_or(0));
    rect.y += static_cast<float>(dy.value_or(0));
    rect.width += static_cast<float>(dw.value_or(0));
    rect.height += static_cast<float>(dh.value_or(0));
}

}  // namespace toolkit
