#include "toolkit/host/UnwindGate.h"

#include <mutex>
#include <utility>

#include "toolkit/base/WinOwners.h"

namespace toolkit {
namespace {

std::mutex& GateLock() {
    static std::mutex lock;
    return lock;
}

// Runs the messages other threads have sent to this one; posted messages stay in the queue.
void AnswerSentMessages() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

void UnwindGate::Enter() {
    const std::lock_guard held(GateLock());
    ++calls_;
}

void UnwindGate::Leave() {
    std::vector<HANDLE> woken;
    {
        const std::lock_guard held(GateLock());
        if (--calls_ == 0) woken = std::exchange(waiters_, {});
    }
    // A woken waiter may free the gate at once: from here on only the local list is read.
    for (const HANDLE event : woken) SetEvent(event);
}

void UnwindGate::WaitUntilClear() {
    const KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event) return;
    {
        const std::lock_guard held(GateLock());
        if (calls_ == 0) return;
        waiters_.push_back(event.Get());
    }
    const HANDLE handle = event.Get();
    for (;;) {
        AnswerSentMessages();
        const DWORD woken = MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0) return;
        if (woken == WAIT_FAILED) {
            // The event stays listed until Leave sets it: it must not be closed before.
            WaitForSingleObject(handle, INFINITE);
            return;
        }
    }
}

bool UnwindGate::IsClear() const {
    const std::lock_guard held(GateLock());
    return calls_ == 0;
}

}  // namespace toolkit
