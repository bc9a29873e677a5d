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

// A woken waiter may free the gate at once: only the taken list is read here.
void Wake(const std::vector<HANDLE>& waiters) {
    for (const HANDLE event : waiters) SetEvent(event);
}

}  // namespace

std::vector<HANDLE> UnwindGate::TakeWaiters() { return std::exchange(waiters_, {}); }

void UnwindGate::Enter() {
    const std::lock_guard held(GateLock());
    ++calls_;
}

void UnwindGate::Leave() {
    std::vector<HANDLE> woken;
    {
        const std::lock_guard held(GateLock());
        if (--calls_ == 0) woken = TakeWaiters();
    }
    Wake(woken);
}

void UnwindGate::Nudge() {
    std::vector<HANDLE> woken;
    {
        const std::lock_guard held(GateLock());
        ++nudges_;
        woken = TakeWaiters();
    }
    Wake(woken);
}

std::uint64_t UnwindGate::Nudges() const {
    const std::lock_guard held(GateLock());
    return nudges_;
}

void UnwindGate::WaitUntilClear(std::uint64_t nudgesSeen) {
    const KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event) return;
    {
        const std::lock_guard held(GateLock());
        if (calls_ == 0 || nudges_ != nudgesSeen) return;
        waiters_.push_back(event.Get());
    }
    const HANDLE handle = event.Get();
    for (;;) {
        AnswerSentMessages();
        const DWORD woken = MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0) return;
        if (woken == WAIT_FAILED) {
            // The event stays listed until Leave or Nudge sets it: it must not be closed before.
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
