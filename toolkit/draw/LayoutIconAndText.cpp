/*
 * Computes where a button's icon and text go for one of seven placements. It reads the image's
 * size and derives candidate positions from the box, offsets and spacing. It then writes both
 * rectangles through MakeTruncatedRectF.
 */
#include "toolkit/draw/LayoutIconAndText.h"

#include "toolkit/base/Image.h"
#include "toolkit/base/RectF.h"

namespace toolkit {
void LayoutIconAndText(GpImage* image, int placement, const RectF& box, const RectF& textSize, float offsetX,
                       float offsetY, float spacing, RectF& textRect, RectF& iconRect) {
    const float iw = static_cast<float>(ImageWidth(image));
    const float ih = static_cast<float>(ImageHeight(image));
    const float W = box.width, H = box.height;
    const float tw = textSize.width, th = textSize.height;
    const float ox = offsetX, oy = offsetY, s = spacing;
    // These centre the icon or the text alone in the box height; H = 24, ih = 16 and oy = 0 give
    // 4.
    const float iconMiddleY = oy + (H - ih) / 2;
    const float textMiddleY = oy + (H - th) / 2;
    // Beside each other the pair is centred as one; under each other each is centred alone.
    const float pairX = ox + (W - (iw + s + tw)) / 2;
    const float iconCentreX = ox + (W - iw) / 2;
    const float textCentreX = ox + (W - tw) / 2;
    // The width left for the text when it shares a row with the icon; W = 100, iw = 16, s = 4 and
    // ox = 2 give 78.
    const float restWidth = W - iw - s - ox;

    switch (placement) {
    case kIconLeftOfText:
        iconRect = MakeTruncatedRectF(pairX, iconMiddleY, iw, ih);
        // The text box is the measured size plus 2 each way. The text starts from the icon's
        // truncated x, so the gap between them is exactly s.
        textRect = MakeTruncatedRectF(iconRect.x + iw + s, textMiddleY, tw + 2, th + 2);
        return;
    case kIconRightOfText:
        textRect = MakeTruncatedRectF(pairX, textMiddleY, tw + 2, th + 2);
        iconRect = MakeTruncatedRectF(textRect.x + tw + s, iconMiddleY, iw, ih);
        return;
    case kIconAboveText:
        // Icon, spacing and text are centred as one stack in the height; H = 60, ih = 16, s = 4
        // and th = 20 put the icon at y = 10.
        iconRect = MakeTruncatedRectF(iconCentreX, oy + (H - ih - s - th) / 2, iw, ih);
        textRect = MakeTruncatedRectF(textCentreX, iconRect.y + ih + s, tw + 2, th + 2);
        return;
    case kIconOnText:
        iconRect = MakeTruncatedRectF(iconCentreX, iconMiddleY, iw, ih);
        textRect = MakeTruncatedRectF(textCentreX, textMiddleY, tw + 2, th + 2);
        return;
    case kIconAtLeftEdge:
        iconRect = MakeTruncatedRectF(ox, iconMiddleY, iw, ih);
        textRect = MakeTruncatedRectF(iconRect.x + iw + s, textMiddleY, restWidth, th + 2);
        return;
    case kIconAfterText:
        textRect = MakeTruncatedRectF(ox, textMiddleY, restWidth, th + 2);
        // The icon follows the text's truncated rest width, so it sits at ox + restWidth + s, not
        // after the measured text.
        iconRect = MakeTruncatedRectF(textRect.x + textRect.width + s, iconMiddleY, iw, ih);
        return;
    case kIconAtTop:
        iconRect = MakeTruncatedRectF(iconCentreX, oy, iw, ih);
        // In this placement the text box is five pixels wider than measured instead of two.
        textRect = MakeTruncatedRectF(textCentreX, iconRect.y + ih + s, tw + 5, th + 2);
        return;
    default:
        return;
    }
}

}  // namespace toolkit
