#pragma once
// Work done on another thread while the calling thread goes on handling its messages, as a
// window's thread does while an install worker carries operations to it.
#include <atomic>
#include <functional>
#include <thread>

#include "toolkit/base/WinOwners.h"

namespace testing_support {

// Runs the work on a new thread, handling this thread's messages until it is done, then joins it:
// what the worker sends to this thread's windows is answered meanwhile.
void RunOnWorker(const std::function<void()>& work);

// The same in two steps: the work starts on a new thread at once, and Finish handles the calling
// thread's messages until it is done, then joins it. The destructor finishes it too.
class BackgroundWork {
public:
    explicit BackgroundWork(std::function<void()> work);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void Finish();
    bool Done() const { return done_; }

private:
    std::atomic<bool> done_{false};
    toolkit::KernelHandle doneEvent_;
    std::function<void()> work_;
    std::thread thread_;
};

}  // namespace testing_support
