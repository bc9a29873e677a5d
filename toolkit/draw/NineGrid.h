#pragma once
// Pictures stretched to any size while their border keeps its size.
#include <optional>

#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// Draws the image into `destination` cut in nine cells: `centre` is the middle cell in image
// pixels; the corners keep their size, the edges stretch along one direction, the centre along
// both. An alpha 0-254 draws the picture at that opacity; absent or 255 draws it as it is. Nothing
// is drawn when the centre cell does not lie inside the picture.
void DrawNineGrid(GpGraphics* graphics, GpImage* image, const RectF& destination, const RectF& centre,
                  std::optional<int> alpha = std::nullopt);

}  // namespace toolkit
