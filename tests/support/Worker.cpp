#include "tests/support/Worker.h"

#include <windows.h>

#include <thread>

#include "toolkit/base/WinOwners.h"

namespace testing_support {

void RunOnWorker(const std::function<void()>& work) {
    const toolkit::KernelHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE event = done.Get();
    std::thread worker([&] {
        work();
        SetEvent(event);
    });
    MSG msg;
    // Sent messages are answered inside the wait; posted ones are dispatched here. The wait ends
    // when the work is done or a message arrives, never after a set time.
    while (MsgWaitForMultipleObjectsEx(1, &event, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0 + 1)
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    worker.join();
}

}  // namespace testing_support
