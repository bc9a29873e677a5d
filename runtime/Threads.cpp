#include "runtime/Threads.h"

#include <windows.h>

#include <memory>

#include "toolkit/base/WinOwners.h"

namespace runtime {
namespace {

struct ThreadStart {
    ThreadRoutine routine;
    void* parameter;
};

DWORD WINAPI RunThread(void* start) {
    const std::unique_ptr<ThreadStart> owned(static_cast<ThreadStart*>(start));
    owned->routine(owned->parameter);
    return 0;
}

}  // namespace

bool StartThread(ThreadRoutine routine, void* parameter) {
    if (!routine) return false;
    auto start = std::make_unique<ThreadStart>(ThreadStart{routine, parameter});
    const toolkit::KernelHandle thread(CreateThread(nullptr, 0, &RunThread, start.get(), 0, nullptr));
    if (!thread) return false;
    start.release();  // the thread owns it now
    return true;
}

bool LaunchProgram(const std::string& commandLine, const std::string& workingFolder) {
    if (commandLine.empty() || workingFolder.empty()) return false;
    // CreateProcess may write into the command line it is given.
    std::string writable = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, workingFolder.c_str(), &startup,
                        &process)) {
        return false;
    }
    const toolkit::KernelHandle thread(process.hThread), program(process.hProcess);
    WaitForInputIdle(program.Get(), 1000);
    return true;
}

}  // namespace runtime
