#include "tests/support/Worker.h"

#include <windows.h>

#include <utility>

namespace testing_support {

void RunOnWorker(const std::function<void()>& work) { BackgroundWork(work).Finish(); }

BackgroundWork::BackgroundWork(std::function<void()> work)
    : doneEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), work_(std::move(work)), thread_([this] {
          work_();
          done_ = true;
          SetEvent(doneEvent_.Get());
      }) {}

BackgroundWork::~BackgroundWork() { Finish(); }

void BackgroundWork::Finish() {
    if (!thread_.joinable()) return;
    const HANDLE done = doneEvent_.Get();
    MSG msg;
    // Sent messages are answered inside the wait; posted ones are dispatched here. The wait ends
    // when the work is done or a message arrives, never after a set time.
    while (MsgWaitForMultipleObjectsEx(1, &done, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0 + 1)
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    thread_.join();
}

}  // namespace testing_support
