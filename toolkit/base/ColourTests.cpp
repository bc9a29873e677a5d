#include "toolkit/base/ColourTests.h"

#include "toolkit/base/RectF.h"

namespace toolkit {

bool IsColourDark(Argb colour) {
    const ArgbParts parts = SplitArgb(colour);
    const double luminance = 0.299 * parts.red + 0.587 * parts.green + 0.114 * parts.blue;
    // The weights sum to 1 only up to rounding, so a grey of exactly 192 must not count as dark.
    return luminance - 192.0 < -kFloatTolerance;
}

}  // namespace toolkit
