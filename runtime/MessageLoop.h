#pragma once
// Message handling of the program's threads.
#include <cstdint>

namespace runtime {

// Dispatches the calling thread's messages while a window loaded by LoadStartupWindow exists;
// returns once none is left (or on WM_QUIT). The end is noticed from the windows themselves, so
// a nested loop that swallows WM_QUIT cannot keep the program alive.
void RunMessageLoop();

// Returns once the tick count has passed start + milliseconds, dispatching the calling thread's
// messages meanwhile and sleeping until a message or the deadline arrives. A WM_QUIT seen during
// the pause is posted again for the caller's loop.
void Pause(std::uint32_t milliseconds);

// True when a deadline of start + milliseconds has passed at the tick count now, also across the
// 32-bit tick count's wrap.
constexpr bool TickDeadlinePassed(std::uint32_t start, std::uint32_t now, std::uint32_t milliseconds) {
    return static_cast<std::uint32_t>(now - start) > milliseconds;
}

}  // namespace runtime
