#pragma once
// Placement of a button's icon and its text inside the button.
#include "toolkit/base/Gdiplus.h"

namespace toolkit {

enum IconPlacement : int {
    kIconLeftOfText = 0,   // the pair centred
    kIconRightOfText = 1,  // the pair centred
    kIconAboveText = 2,    // the pair centred
    kIconOnText = 3,       // both centred on each other
    kIconAtLeftEdge = 4,   // the text fills the rest
    kIconAfterText = 5,    // the text starts at the left edge
    kIconAtTop = 6,        // the text below it
};

// Lays out an icon of the image's size (0 x 0 without an image) and the text, whose measured size
// is textSize's width and height, in a box of box's size with its origin at (0, 0); offsetX and
// offsetY shift the layout, spacing separates icon and text. Every coordinate and size is
// truncated toward zero. A placement outside 0-6 leaves both results untouched.
void LayoutIconAndText(GpImage* image, int placement, const RectF& box, const RectF& textSize, float offsetX,
                       float offsetY, float spacing, RectF& textRect, RectF& iconRect);

}  // namespace toolkit
