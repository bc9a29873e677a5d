#include "runtime/Threads.h"

#include <windows.h>

#include <memory>

#include "runtime/FinalPath.h"
#include "toolkit/base/TextConversion.h"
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

// Starts the program shown normally in the folder and waits at most 1000 ms for it to become ready
// for input; the named application, when given, is the file started, whatever the command line says.
bool Launch(const wchar_t* application, std::wstring commandLine, const std::wstring& folder) {
    if (commandLine.empty() || folder.empty()) return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // CreateProcess may write into the command line it is given.
    if (!CreateProcessW(application, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
        return false;
    }
    const toolkit::KernelHandle thread(process.hThread), started(process.hProcess);
    WaitForInputIdle(started.Get(), 1000);
    return true;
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
    return Launch(nullptr, toolkit::AnsiToWide(commandLine), toolkit::AnsiToWide(workingFolder));
}

bool LaunchHeldProgram(HANDLE program, HANDLE workingFolder) {
    if (!program || !workingFolder) return false;
    const std::wstring path = NameFormOf(FinalPath(program));
    const std::wstring folder = NameFormOf(FinalPath(workingFolder));
    if (path.empty() || folder.empty()) return false;
    return Launch(path.c_str(), L"\"" + path + L"\"", folder);
}

}  // namespace runtime
