/*
 * Turns a window width and caption flags into x positions for the caption buttons and a rectangle
 * for the title; creation uses each button's own width, while layout uses a fixed step per button.
 */
#include "toolkit/host/CaptionLayout.h"

#include <algorithm>

#include "toolkit/controls/CaptionButton.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

// This order sets the placement: each kind present in the flags goes left of the one before it, so
// a close button, when asked for, is rightmost.
constexpr int kCaptionButtonKinds[] = {kCaptionButtonClose,  kCaptionButtonMaximise, kCaptionButtonMinimise,
                                       kCaptionButtonMenu,   kCaptionButtonSkin,     kCaptionButtonFeedback,
                                       kCaptionButtonSettings};
constexpr int kCreationRightMargin = 12;
constexpr int kLayoutRightMargin = 5;
constexpr int kCloseRoom = 12;
constexpr int kLayoutStep = 28;
constexpr int kTitleTop = 10;
constexpr int kTitleHeight = 20;
constexpr int kTitleLeftBesideIcon = 28;
constexpr int kTitleLeft = 11;

}  // namespace

std::vector<CaptionButtonPlace> CaptionButtonsAtCreation(int width, int captionFlags) {
    std::vector<CaptionButtonPlace> places;
    int x = width - kCreationRightMargin;
    for (const int kind : kCaptionButtonKinds) {
        if (!(captionFlags & kind)) continue;
        const int w = CaptionButtonWidth(kind);
        // Moving x before the push makes x the button's left edge: width 400 with a 30-pixel close
        // button gives 400 - 12 - 30 = 358.
        x -= w;
        places.push_back({kind, x, w});
    }
    return places;
}

CaptionPlaces LayoutCaptionPlaces(int width, int captionFlags, int buttonCount) {
    CaptionPlaces places;
    int x = width - kLayoutRightMargin;
    if (captionFlags & kCaptionClose) x -= kCloseRoom;
    for (int i = 0; i < buttonCount; ++i) {
        x -= kLayoutStep;
        places.buttonX.push_back(x);
    }
    if (captionFlags & kCaptionTitle) {
        const int left = (captionFlags & kCaptionIcon) ? kTitleLeftBesideIcon : kTitleLeft;
        places.hasTitle = true;
        places.title = RectF{static_cast<float>(left), static_cast<float>(kTitleTop),
                             static_cast<float>(std::max(0, x - left)), static_cast<float>(kTitleHeight)};
    }
    return places;
}

}  // namespace toolkit
