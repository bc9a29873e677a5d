/*
 * Draws a picture as a nine-cell grid. It first checks that the centre cell lies inside the image
 * and derives the right and bottom border sizes. It then pairs each destination cell with its
 * source cell and draws them in turn, with opacity attributes when the alpha asks for them.
 */
#include "toolkit/draw/NineGrid.h"

#include "toolkit/base/Image.h"
#include "toolkit/base/RectF.h"

namespace toolkit {

void DrawNineGrid(GpGraphics* graphics, GpImage* image, const RectF& destination, const RectF& centre,
                  std::optional<int> alpha) {
    if (!graphics || !image) return;
    const float iw = static_cast<float>(ImageWidth(image));
    const float ih = static_cast<float>(ImageHeight(image));
    const float dx = destination.x, dy = destination.y, dw = destination.width, dh = destination.height;
    const float cx = centre.x, cy = centre.y, ch = centre.height;
    // A centre cell that is not inside the picture would make cells of negative size, which GDI+
    // draws mirrored.
    if (!(cx >= 0 && cy >= 0 && centre.width >= 0 && ch >= 0 && cx + centre.width <= iw && cy + ch <= ih)) return;
    // Right and bottom border sizes in image pixels; a 30 x 30 image with centre (10, 10, 10, 10)
    // gives r = b = 10.
    const float r = iw - cx - centre.width;
    const float b = ih - cy - ch;
    // The destination middle gets whatever the truncated borders leave; a destination 100 wide
    // with those borders gives 80.
    const float middleWidth = dw - Trunc(cx) - Trunc(r);
    const float middleHeight = dh - Trunc(cy) - Trunc(b);
    // The source middle column is measured from the same truncated borders; in the example it is
    // 10.
    const float sourceMiddleWidth = iw - Trunc(cx) - Trunc(r);

    // Rows run top, middle, bottom, each from left to right. Each pair is destination, then
    // source. Every rectangle is truncated except the centre's source, which is `centre` as given.
    const RectF cells[9][2] = {
        {MakeTruncatedRectF(dx, dy, cx, cy), MakeTruncatedRectF(0, 0, cx, cy)},
        {MakeTruncatedRectF(dx + cx, dy, middleWidth, cy), MakeTruncatedRectF(cx, 0, sourceMiddleWidth, cy)},
        {MakeTruncatedRectF(dx + dw - r, dy, r, cy), MakeTruncatedRectF(iw - r, 0, r, cy)},
        {MakeTruncatedRectF(dx, dy + cy, cx, middleHeight), MakeTruncatedRectF(0, cy, cx, ch)},
        {MakeTruncatedRectF(dx + cx, dy + cy, middleWidth, middleHeight), centre},
        {MakeTruncatedRectF(dx + dw - r, dy + cy, r, middleHeight), MakeTruncatedRectF(iw - r, cy, r, ch)},
        {MakeTruncatedRectF(dx, dy + dh - b, cx, b), MakeTruncatedRectF(0, ih - b, cx, b)},
        {MakeTruncatedRectF(dx + cx, dy + dh - b, middleWidth, b), MakeTruncatedRectF(cx, ih - b, sourceMiddleWidth, b)},
        {MakeTruncatedRectF(dx + dw - r, dy + dh - b, r, b), MakeTruncatedRectF(iw - r, ih - b, r, b)},
    };
    // Only an alpha below full opacity needs attributes; without them that would draw opaque.
    const bool translucent = alpha && *alpha >= 0 && *alpha <= 254;
    const ImageAttributesPtr attributes = translucent ? MakeOpacityAttributes(*alpha) : nullptr;
    // When the opacity attributes cannot be made, nothing is drawn, rather than drawing the
    // picture opaque.
    if (translucent && !attributes) return;
    for (const auto& [target, source] : cells) DrawImagePart(graphics, image, target, &source, attributes.get());
}

}  // namespace toolkit
