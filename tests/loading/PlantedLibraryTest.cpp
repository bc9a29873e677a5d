// Each edition's program started as a downloaded one is: from a folder that also holds libraries
// named as those the program or the system might load (a marker library that records being
// loaded). The program shows its window and none of them was loaded.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/loading/InstallerPrograms.h"
#include "tests/support/TempFolder.h"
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

class PlantedLibraries : public ::testing::TestWithParam<const char*> {};

TEST_P(PlantedLibraries, AreNotLoadedAndTheWindowShows) {
    const TempFolder downloads("planted");
    const std::string program = downloads / GetParam();
    ASSERT_TRUE(CopyFileA(loading_tests::BuiltProgram(GetParam()).c_str(),
                          program.c_str(), TRUE));
    const std::string marker = loading_tests::BuiltFile(MARKER_LIBRARY_FROM_TESTS);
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

    const bool shown = loading_tests::WaitForVisibleWindow(started) != nullptr;
    std::vector<std::string> loaded;
    for (const char* name : kPlantedNames) {
        if (testing_support::FileExists(downloads / name + ".loaded")) loaded.push_back(name);
    }
    TerminateProcess(process.Get(), 0);
    WaitForSingleObject(process.Get(), INFINITE);

    EXPECT_TRUE(shown) << "the program showed no window";
    std::string names;
    for (const std::string& name : loaded) names += " " + name;
    EXPECT_TRUE(loaded.empty()) << "loaded from the program's folder:" << names;
}

INSTANTIATE_TEST_SUITE_P(Editions, PlantedLibraries, loading_tests::EditionPrograms(), loading_tests::ProgramRowName);

}  // namespace
