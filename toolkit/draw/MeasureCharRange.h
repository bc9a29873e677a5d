#pragma once
// Where a run of characters of a laid-out text falls.
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// Measures the characters first..first+count-1 of the whole text laid out in `layout` and writes
// the bounds of the area they cover to `bounds`. The range stays set on the format afterwards.
// With `keptRegion` the measured region is handed to the caller. False, with `bounds` and
// `keptRegion` unchanged, when GDI+ cannot measure.
bool MeasureCharRange(GpGraphics* graphics, const wchar_t* text, GpFont* font, GpStringFormat* format, int first,
                      int count, const RectF& layout, RectF& bounds, RegionPtr* keptRegion = nullptr);

}  // namespace toolkit
