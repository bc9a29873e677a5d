#pragma once
// Source-over blending of premultiplied 32-bit pixels (0xAARRGGBB in memory order B, G, R, A),
// the arithmetic GdiAlphaBlend does with AC_SRC_OVER and AC_SRC_ALPHA, written for memory that the
// caller can reach directly (DIB sections). Under Wine it is several times faster than
// GdiAlphaBlend, whose per-pixel loop dominates composing a window's frame.
//
// Every channel: dst = src' + dst * (255 - alpha of src') / 255, where src' is the source scaled by
// constantAlpha / 255; each division rounds to the nearest whole value. constantAlpha is taken
// within 0..255.
#include <cstdint>

namespace toolkit {

void BlendPremultipliedRow(std::uint32_t* dst, const std::uint32_t* src, int count, int constantAlpha);

}  // namespace toolkit
