#include "tests/support/Worker.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "tests/support/Waits.h"

namespace testing_support {

void RunOnWorker(const std::function<void()>& work) { BackgroundWork(work).Finish(); }

BackgroundWork::BackgroundWork(std::function<void()> work, std::string what)
    : doneEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      work_(std::move(work)),
      what_(std::move(what)),
      thread_([this] {
          work_();
          done_ = true;
          SetEvent(doneEvent_.Get());
      }) {}

BackgroundWork::~BackgroundWork() { Finish(); }

void BackgroundWork::Finish() {
    if (!thread_.joinable()) return;
    const HANDLE done = doneEvent_.Get();
    const ULONGLONG giveUp = GetTickCount64() + kHangMs;
    MSG msg;
    // Sent messages are answered inside the wait; posted ones are dispatched here. The wait ends
    // when the work is done or a message arrives.
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= giveUp) EndHungTest(what_);
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &done, static_cast<DWORD>(giveUp - now), QS_ALLINPUT,
                                                       MWMO_INPUTAVAILABLE);
        if (woke != WAIT_OBJECT_0 + 1 && woke != WAIT_TIMEOUT) break;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    thread_.join();
}

bool BackgroundWork::AwaitSentMessage(const std::string& message) {
    const HANDLE done = doneEvent_.Get();
    // Only a send that arrives from now on wakes the wait; one that came before would have been
    // answered by the message call that let it in.
    switch (MsgWaitForMultipleObjectsEx(1, &done, kHangMs, QS_SENDMESSAGE, 0)) {
    case WAIT_OBJECT_0 + 1: return true;
    case WAIT_OBJECT_0:
        ADD_FAILURE() << what_ << " ended without sending " << message;
        return false;
    default: EndHungTest(message + " from " + what_);
    }
}

}  // namespace testing_support
