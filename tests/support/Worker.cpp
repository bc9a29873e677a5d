#include "tests/support/Worker.h"

#include <windows.h>

#include <atomic>
#include <thread>

#include "tests/support/HostFixture.h"

namespace testing_support {

void RunOnWorker(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    const DWORD deadline = GetTickCount() + 5000;
    while (!done && GetTickCount() < deadline) {
        PumpMessages();
        Sleep(1);
    }
    worker.join();
}

}  // namespace testing_support
