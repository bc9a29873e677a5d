#include "toolkit/startup/WindowsVersion.h"

#include <windows.h>

namespace toolkit {

int ReadWindowsMajorVersion() {
    using RtlGetVersionRoutine = LONG(WINAPI*)(OSVERSIONINFOW*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return 0;
    // Through void (*)(), the one function type that converts to any other without a warning.
    const auto routine = reinterpret_cast<RtlGetVersionRoutine>(
        reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (!routine) return 0;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (routine(&info) != 0) return 0;
    return static_cast<int>(info.dwMajorVersion);
}

}  // namespace toolkit
