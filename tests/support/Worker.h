#pragma once
// Work done on another thread while the calling thread goes on handling its messages, as a
// window's thread does while an install worker carries operations to it.
#include <functional>

namespace testing_support {

// Runs the work on a new thread, handling this thread's messages until it is done, then joins it:
// what the worker sends to this thread's windows is answered meanwhile.
void RunOnWorker(const std::function<void()>& work);

}  // namespace testing_support
