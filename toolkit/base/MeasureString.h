#pragma once
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// Bounding box of the whole text; a missing or all-zero layout rectangle means no limit.
// False, with `bounds` unchanged, when GDI+ cannot measure.
bool MeasureString(GpGraphics* graphics, const wchar_t* text, GpFont* font, GpStringFormat* format,
                   const RectF* layout, RectF& bounds);

}  // namespace toolkit
