#pragma once
// The pieces a host's background render is made of: picture edges melting into the background
// colour, the soft shadow of a layered window, the picture's average colour, the nine-grid centre
// cell.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"

namespace toolkit {

// Gradient bands of the colour over the chosen edges of `rect` moved by (offset, offset): opaque
// at the outer edge, transparent `depth` pixels inside (half the side when it is not longer than
// depth). Absent depth: 100; absent offset: 6.
void FadeImageEdges(GpGraphics* graphics, const RectF& rect, std::uint32_t colour, std::optional<int> depth,
                    bool top, bool left, bool bottom, bool right, std::optional<int> offset = std::nullopt);

// Four faint outlines around `rect`, 0, 1, 2 and 3 pixels outside it, fading outward; rounded
// corners when rounded is non-zero. colour is 0x00BBGGRR.
void DrawWindowShadow(GpGraphics* graphics, const RectF& rect, int rounded, std::uint32_t colour);

// The mean of the picture's red, green and blue over all its pixels, as 0x00BBGGRR; 0 when the
// pixels cannot be read.
std::uint32_t AverageImageColour(GpImage* image);

// The centre cell of nine-grid margins given as left, top, right, bottom.
RectF NineGridRect(int left, int top, int right, int bottom);

}  // namespace toolkit
