#pragma once
// Where a host window's caption parts go: the arithmetic of placing the caption buttons and the
// title, apart from the elements themselves.
//
// The buttons stand right to left in the order close, maximise, minimise, then the four further
// kinds, without gaps; the title fills the caption from beside the icon up to the leftmost button.
#include <vector>

#include "toolkit/base/RectF.h"

namespace toolkit {

// The caption's icon: the window's small icon, never moved.
inline constexpr int kCaptionIconLeft = 11;
inline constexpr int kCaptionIconTop = 11;
inline constexpr int kCaptionIconSize = 16;

struct CaptionButtonPlace {
    int kind;   // the caption bit
    int x;
    int width;
};

// The buttons that the caption flags ask for, in creation order (rightmost first), where Attach
// first puts them on a window `width` pixels wide.
std::vector<CaptionButtonPlace> CaptionButtonsAtCreation(int width, int captionFlags);

struct CaptionPlaces {
    std::vector<int> buttonX;  // per button, in list order (rightmost first)
    bool hasTitle = false;
    RectF title;               // when hasTitle; never narrower than 0
};

// Where the caption layout puts `buttonCount` buttons and the title on a window `width` pixels
// wide. Every button steps 28 pixels leftwards; a close button (caption bit 4) gives the right end
// 12 pixels more room for its extra width and its margin.
CaptionPlaces LayoutCaptionPlaces(int width, int captionFlags, int buttonCount);

}  // namespace toolkit
