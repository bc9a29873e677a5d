#include "tests/support/Worker.h"

#include <windows.h>

#include <atomic>
#include <thread>

namespace testing_support {

void RunOnWorker(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    MSG msg;
    while (!done) {
        // Sent messages are answered inside the wait; posted ones are dispatched here.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    worker.join();
}

}  // namespace testing_support
