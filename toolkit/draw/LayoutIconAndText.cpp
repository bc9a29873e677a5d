#include "toolkit/draw/LayoutIconAndText.h"

#include "toolkit/base/Image.h"
#include "toolkit/base/RectF.h"

namespace toolkit {
namespace {

RectF Truncated(float x, float y, float width, float height) {
    RectF rect;
    MakeRectF(Trunc(x), Trunc(y), Trunc(width), Trunc(height), rect);
    return rect;
}

}  // namespace

void LayoutIconAndText(GpImage* image, int placement, const RectF& box, const RectF& textSize, float offsetX,
                       float offsetY, float spacing, RectF& textRect, RectF& iconRect) {
    const float iw = static_cast<float>(ImageWidth(image));
    const float ih = static_cast<float>(ImageHeight(image));
    const float W = box.width, H = box.height;
    const float tw = textSize.width, th = textSize.height;
    const float ox = offsetX, oy = offsetY, s = spacing;
    const float iconMiddleY = oy + (H - ih) / 2;
    const float textMiddleY = oy + (H - th) / 2;
    // Beside each other the pair is centred as one; under each other each is centred alone.
    const float pairX = ox + (W - (iw + s + tw)) / 2;
    const float iconCentreX = ox + (W - iw) / 2;
    const float textCentreX = ox + (W - tw) / 2;
    const float restWidth = W - iw - s - ox;

    switch (placement) {
    case kIconLeftOfText:
        iconRect = Truncated(pairX, iconMiddleY, iw, ih);
        textRect = Truncated(iconRect.x + iw + s, textMiddleY, tw + 2, th + 2);
        return;
    case kIconRightOfText:
        textRect = Truncated(pairX, textMiddleY, tw + 2, th + 2);
        iconRect = Truncated(textRect.x + tw + s, iconMiddleY, iw, ih);
        return;
    case kIconAboveText:
        iconRect = Truncated(iconCentreX, oy + (H - ih - s - th) / 2, iw, ih);
        textRect = Truncated(textCentreX, iconRect.y + ih + s, tw + 2, th + 2);
        return;
    case kIconOnText:
        iconRect = Truncated(iconCentreX, iconMiddleY, iw, ih);
        textRect = Truncated(textCentreX, textMiddleY, tw + 2, th + 2);
        return;
    case kIconAtLeftEdge:
        iconRect = Truncated(ox, iconMiddleY, iw, ih);
        textRect = Truncated(iconRect.x + iw + s, textMiddleY, restWidth, th + 2);
        return;
    case kIconAfterText:
        textRect = Truncated(ox, textMiddleY, restWidth, th + 2);
        iconRect = Truncated(textRect.x + textRect.width + s, iconMiddleY, iw, ih);
        return;
    case kIconAtTop:
        iconRect = Truncated(iconCentreX, oy, iw, ih);
        textRect = Truncated(textCentreX, iconRect.y + ih + s, tw + 5, th + 2);
        return;
    default:
        return;
    }
}

}  // namespace toolkit
