#pragma once
// Whether the host's background behind a rectangle is mostly dark: controls pick white text on a
// dark background and black text otherwise.
#include <windows.h>

#include "toolkit/base/RectF.h"

namespace toolkit {

// With a background picture: more than four of nine sample points (at 20, 50 and 80 percent of the
// rectangle's width and height, in window coordinates) are dark; a point outside the picture, or
// one that cannot be read, is not dark. A borrowed picture is the lender's current one. Without a
// picture: the background colour is dark. False for a window without a host.
bool IsBackgroundDark(HWND window, const RectF& rect);

}  // namespace toolkit
