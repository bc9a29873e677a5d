#pragma once
// Runs work on a worker thread while the calling (window) thread dispatches its messages, so that
// what the worker sends to the caller's windows is answered.
#include <functional>

namespace testing_support {

void RunOnWorkerWhilePumping(const std::function<void()>& work);

}  // namespace testing_support
