#pragma once
// Questions asked of colours when choosing a readable text colour.
#include "toolkit/base/Colour.h"

namespace toolkit {

// True when the colour's luminance (0.299 red + 0.587 green + 0.114 blue) is below 192; alpha
// plays no part.
bool IsColourDark(Argb colour);

}  // namespace toolkit
