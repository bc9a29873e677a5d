#include "tests/support/Worker.h"

#include <windows.h>

#include <utility>

namespace testing_support {

void RunOnWorker(const std::function<void()>& work) { BackgroundWork(work).Finish(); }

BackgroundWork::BackgroundWork(std::function<void()> work)
    : work_(std::move(work)), thread_([this] {
          work_();
          done_ = true;
      }) {}

BackgroundWork::~BackgroundWork() { Finish(); }

void BackgroundWork::Finish() {
    if (!thread_.joinable()) return;
    MSG msg;
    while (!done_) {
        // Sent messages are answered inside the wait; posted ones are dispatched here.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    thread_.join();
}

}  // namespace testing_support
