#pragma once
// The arithmetic of a progress bar: how long the bar is for a position, and where it lies inside
// the track. The progress-bar element calls these; nothing here draws.
#include "toolkit/base/RectF.h"

namespace toolkit {

// The bar's length in pixels along a track of `length` pixels: the position's share of the range,
// rounded to the nearest pixel (halves away from zero), and never shorter than 0 or longer than
// the track. An empty range (maximum equal to minimum) gives 0.
int BarLength(int position, int minimum, int maximum, float length);

// The drawing rectangle R moved in by 2 pixels on every side: the track's inside, where the bar
// grows.
RectF InnerRect(const RectF& outer);

// The bar inside the inner rectangle: from the left for a horizontal bar, up from the inner
// bottom edge for a vertical one.
RectF BarRect(const RectF& outer, const RectF& inner, int barLength, bool vertical);

}  // namespace toolkit
