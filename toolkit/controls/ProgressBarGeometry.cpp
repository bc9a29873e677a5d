#include "toolkit/controls/ProgressBarGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace toolkit {
namespace {

constexpr int kInset = 2;

}  // namespace

int BarLength(int position, int minimum, int maximum, float length) {
    const std::int64_t range = std::int64_t{maximum} - minimum;
    if (range == 0) return 0;  // nothing to divide by: the bar stays empty
    const double track = std::max(0.0, std::round(double{length}));
    const double share = double(std::int64_t{position} - minimum) * length / double(range);
    // std::round takes halves away from zero; a position outside the range stays inside the track.
    return static_cast<int>(std::clamp(std::round(share), 0.0, track));
}

RectF InnerRect(const RectF& outer) {
    RectF inner = outer;
    AdjustRectF(kInset, kInset, -2 * kInset, -2 * kInset, inner);
    return inner;
}

RectF BarRect(const RectF& outer, const RectF& inner, int barLength, bool vertical) {
    RectF bar = inner;
    if (vertical) {
        bar.height = static_cast<float>(barLength);
        bar.y = outer.y + outer.height - static_cast<float>(barLength) - kInset;
    } else {
        bar.width = static_cast<float>(barLength);
    }
    return bar;
}

}  // namespace toolkit
