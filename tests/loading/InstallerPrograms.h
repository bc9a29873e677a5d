#pragma once
// The editions' built programs, as the loading tests start them: their files beside the tests and
// the parameters and names of a table that runs once per edition.
#include <windows.h>

#include <cctype>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace loading_tests {

// A file of the build, given relative to this test program's folder.
inline std::string BuiltFile(const std::string& relative) {
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self, length);
    folder.resize(folder.find_last_of("\\/") + 1);
    return folder + relative;
}

// The built program of an edition, by its file name.
inline std::string BuiltProgram(const char* name) { return BuiltFile(std::string(INSTALLER_FOLDER_FROM_TESTS) + "\\" + name); }

inline auto EditionPrograms() { return ::testing::Values("ZRLSetup-14.5.0.1.exe", "ZRLSetup-14.0.0.4.exe"); }

// A table row's name from the program's file name.
inline std::string ProgramRowName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

struct VisibleWindowSearch {
    DWORD process;
    const char* className;
    HWND found;
};

// The enumeration routine has the system's calling convention, which no lambda has on 32-bit
// Windows.
inline BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM parameter) {
    auto* s = reinterpret_cast<VisibleWindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64] = {};
    if (s->className) GetClassNameA(window, name, sizeof name);
    if (owner != s->process || !IsWindowVisible(window) || (s->className && std::strcmp(name, s->className) != 0))
        return TRUE;
    s->found = window;
    return FALSE;
}

// A visible top-level window of the process (of the class, when one is named), or null.
inline HWND VisibleWindowOf(DWORD process, const char* className = nullptr) {
    VisibleWindowSearch search{process, className, nullptr};
    EnumWindows(&FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Generous: a loaded machine can be slow to show a window; the wait ends as soon as it shows.
inline constexpr DWORD kWindowWaitMs = 120000;

// The started program's first visible window (of the class, when one is named); null when the
// program ended first or none showed within kWindowWaitMs, which *ended tells apart.
inline HWND WaitForVisibleWindow(const PROCESS_INFORMATION& started, const char* className = nullptr,
                                 bool* ended = nullptr) {
    const ULONGLONG end = GetTickCount64() + kWindowWaitMs;
    while (GetTickCount64() < end) {
        if (const HWND window = VisibleWindowOf(started.dwProcessId, className)) return window;
        // Wakes when the process ends, else after a twentieth of a second to look again.
        if (WaitForSingleObject(started.hProcess, 50) == WAIT_OBJECT_0) {
            if (ended) *ended = true;
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace loading_tests
