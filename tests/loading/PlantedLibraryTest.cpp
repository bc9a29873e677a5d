// Each edition's program started as a downloaded one is: from a folder that also holds libraries
// named as those the program or the system might load (a marker library that records being
// loaded). The program shows its window and none of them was loaded.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

namespace {

using testing_support::TempFolder;

// Libraries of the program itself (GDI+, the common controls, the compositor) and the ones the
// system loads for a window, a theme, a file's version, text input or the shell.
const char* const kPlantedNames[] = {
    "dwmapi.dll",  "gdiplus.dll", "uxtheme.dll", "version.dll",  "comctl32.dll", "msimg32.dll",
    "oleaut32.dll", "shlwapi.dll", "imm32.dll",  "winmm.dll",    "propsys.dll",  "cryptbase.dll",
    "dwrite.dll",  "windowscodecs.dll", "userenv.dll", "profapi.dll", "secur32.dll", "wtsapi32.dll",
};

// Generous: a loaded machine can be slow to show a window; the wait ends as soon as it shows.
constexpr DWORD kWindowWaitMs = 120000;

std::string BuiltFile(const std::string& relative) {
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self, length);
    folder.resize(folder.find_last_of("\\/") + 1);
    return folder + relative;
}

struct VisibleWindowSearch {
    DWORD process;
    bool found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<VisibleWindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && IsWindowVisible(window)) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

// True once a window of the process is visible; false when the process ended or the wait ran out.
bool WaitForVisibleWindow(const PROCESS_INFORMATION& started) {
    const ULONGLONG end = GetTickCount64() + kWindowWaitMs;
    while (GetTickCount64() < end) {
        VisibleWindowSearch search{started.dwProcessId, false};
        EnumWindows(&FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return true;
        // Wakes when the process ends, else after a tenth of a second to look again.
        if (WaitForSingleObject(started.hProcess, 100) == WAIT_OBJECT_0) return false;
    }
    return false;
}

class PlantedLibraries : public ::testing::TestWithParam<const char*> {};

TEST_P(PlantedLibraries, AreNotLoadedAndTheWindowShows) {
    const TempFolder downloads("planted");
    const std::string program = downloads / GetParam();
    ASSERT_TRUE(CopyFileA(BuiltFile(std::string(INSTALLER_FOLDER_FROM_TESTS) + "\\" + GetParam()).c_str(),
                          program.c_str(), TRUE));
    const std::string marker = BuiltFile(MARKER_LIBRARY_FROM_TESTS);
    for (const char* name : kPlantedNames) ASSERT_TRUE(CopyFileA(marker.c_str(), (downloads / name).c_str(), TRUE)) << name;

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::string commandLine = "\"" + program + "\"";
    // Started in its own folder, as a double click in the downloads folder starts it.
    ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               downloads.Path().c_str(), &startup, &started));
    const toolkit::KernelHandle process(started.hProcess);
    const toolkit::KernelHandle thread(started.hThread);

    const bool shown = WaitForVisibleWindow(started);
    std::vector<std::string> loaded;
    for (const char* name : kPlantedNames) {
        if (testing_support::FileExists(downloads / name + ".loaded")) loaded.push_back(name);
    }
    TerminateProcess(process.Get(), 0);
    testing_support::AwaitHandle(process.Get(), "the end of the program, which was told to end");

    EXPECT_TRUE(shown) << "the program showed no window";
    std::string names;
    for (const std::string& name : loaded) names += " " + name;
    EXPECT_TRUE(loaded.empty()) << "loaded from the program's folder:" << names;
}

INSTANTIATE_TEST_SUITE_P(Editions, PlantedLibraries,
                         ::testing::Values("ZRLSetup-14.5.0.1.exe", "ZRLSetup-14.0.0.4.exe"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
