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
    WaitForSingleObject(event.Get(), INFINITE);
}

}  // namespace toolkit
