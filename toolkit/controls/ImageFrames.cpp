/*
 * Frame arithmetic for the image box: looking up a frame's delay in milliseconds, wrapping to the
 * first frame, and replacing zero delays.
 */
#include "toolkit/controls/ImageFrames.h"

#include <algorithm>

namespace toolkit {

unsigned FrameDelayMs(std::span<const std::int32_t> delays, int frame) {
    // Computed in 64 bits, so frame minus 1 cannot overflow. For example, delays {5, 20} with
    // frame 2 give 200 ms.
    const std::int64_t index = std::int64_t{frame} - 1;
    const std::int64_t entry =
        (index >= 0 && index < static_cast<std::int64_t>(delays.size())) ? delays[index] : kDefaultFrameDelay;
    // The longest a window timer waits.
    constexpr std::int64_t kLongest = 0x7FFFFFFF;
    return static_cast<unsigned>(std::clamp<std::int64_t>(entry * 10, 0, kLongest));
}

int NextFrame(int shown, int count, bool playing) {
    if (!playing || shown >= count) return 1;
    return shown + 1;
}

void FixZeroDelays(std::vector<std::int32_t>& delays) {
    std::replace(delays.begin(), delays.end(), std::int32_t{0}, std::int32_t{kDefaultFrameDelay});
}

}  // namespace toolkit
