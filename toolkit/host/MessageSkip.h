#pragma once
// Messages a modal loop, or the pauses of an animation run inside one, pass over instead of
// dispatching them: a modal box drops the input of the thread's other windows.
#include <windows.h>

namespace toolkit {

// True for a message that `window`'s loop takes from the queue and drops.
using MessageSkip = bool (*)(const MSG& message, HWND window);

}  // namespace toolkit
