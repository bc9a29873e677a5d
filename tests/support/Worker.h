#pragma once
// Work done on another thread while the calling thread goes on handling its messages, as a
// window's thread does while an install worker carries operations to it.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "toolkit/base/WinOwners.h"

namespace testing_support {

// Runs the work on a new thread, handling this thread's messages until it is done, then joins it:
// what the worker sends to this thread's windows is answered meanwhile.
void RunOnWorker(const std::function<void()>& work);

// The same in two steps: the work starts on a new thread at once, and Finish handles the calling
// thread's messages until it is done, then joins it. The destructor finishes it too. Work that
// never ends (a fault) ends the program after the hang bound (Waits.h), named by `what`.
class BackgroundWork {
public:
    explicit BackgroundWork(std::function<void()> work, std::string what = "the work on a worker thread");
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void Finish();
    bool Done() const { return done_; }
    // Waits, answering nothing, until the work sends this thread a message: true when one is
    // waiting to be answered (the caller's next message call answers it); false, with a failure
    // that names `message`, when the work ended without sending it. A send that an earlier wait
    // saw wakes the next one too until the thread has looked at its queue: before starting the
    // work of a second wait, call GetQueueStatus(QS_SENDMESSAGE).
    bool AwaitSentMessage(const std::string& message);

private:
    std::atomic<bool> done_{false};
    toolkit::KernelHandle doneEvent_;
    std::function<void()> work_;
    std::string what_;
    std::thread thread_;
};

}  // namespace testing_support
