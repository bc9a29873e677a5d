#pragma once
// The frame arithmetic of an animated picture: which frame follows which, and how long a frame
// stays on screen. The image-box element keeps the frame number and the delay list and calls
// these; nothing here draws.
#include <cstdint>
#include <span>
#include <vector>

namespace toolkit {

// A frame whose delay the list does not hold stays this long, in hundredths of a second.
inline constexpr int kDefaultFrameDelay = 10;

// Milliseconds that frame `frame` (counted from 1) stays on screen: ten times its entry in the
// list. A frame beyond the list, and every frame of an empty list, gets kDefaultFrameDelay. An entry
// below 0 counts as 0, one too long for a window timer as the longest it takes.
unsigned FrameDelayMs(std::span<const std::int32_t> delays, int frame);

// The frame shown after `shown` of `count` frames: the next one, or the first after the last one
// or when the picture is not playing.
int NextFrame(int shown, int count, bool playing);

// Replaces every delay of 0 by kDefaultFrameDelay.
void FixZeroDelays(std::vector<std::int32_t>& delays);

}  // namespace toolkit
