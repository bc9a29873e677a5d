// The real registration call: regsvr32 by its full path, silent, its end awaited and its exit code
// read, several at a time.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "installer/InstallRules.h"
#include "installer/SystemCalls.h"
#include "runtime/ShellFolders.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(Registration, ReportsWhetherEachLibraryRegisteredWhenItsEndIsAwaited) {
    const installer::SystemCalls system = installer::DefaultSystemCalls();
    const std::string systemFolder = runtime::SpecialFolder(runtime::SpecialFolderKind::System);
    ASSERT_FALSE(systemFolder.empty());
    const std::string regsvr32 = systemFolder + "regsvr32.exe";

    // A library of the system that no test of ours looks at, copied under its own name into a
    // folder whose name has a blank. Unquoted, its path would name first another file that exists
    // and is no library ("...\\reg"), and the registration would fail.
    const testing_support::TempFolder folder("registration");
    ASSERT_TRUE(testing_support::WriteWholeFile(folder / "reg", "no library"));
    ASSERT_TRUE(CreateDirectoryA((folder / "reg ister").c_str(), nullptr));
    const std::string copy = folder / "reg ister\\scrrun.dll";
    ASSERT_TRUE(CopyFileA((systemFolder + "scrrun.dll").c_str(), copy.c_str(), TRUE));
    // Both started before either is awaited: each end tells of its own library, the missing file
    // as failed.
    const installer::RegistrationEnd copied =
        system.startRegistration(nullptr, regsvr32, installer::RegistrationParameters(copy), systemFolder);
    const installer::RegistrationEnd missing = system.startRegistration(
        nullptr, regsvr32, installer::RegistrationParameters(folder / "missing.ocx"), systemFolder);
    EXPECT_FALSE(missing());
    EXPECT_TRUE(copied());
    // Then the system's own copy registers again unchanged.
    EXPECT_TRUE(system.startRegistration(nullptr, regsvr32, installer::RegistrationParameters(systemFolder + "scrrun.dll"),
                                         systemFolder)());
}

// The registration program starts in the folder it is given, the system folder, never in the
// installer's own (the user's downloads); without a folder it is not started.
TEST(Registration, StartsTheProgramInTheFolderItIsGiven) {
    const installer::SystemCalls system = installer::DefaultSystemCalls();
    const std::string systemFolder = runtime::SpecialFolder(runtime::SpecialFolderKind::System);
    ASSERT_FALSE(systemFolder.empty());
    char own[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, own, MAX_PATH);
    std::string program = own;
    program = program.substr(0, program.find_last_of('\\') + 1) + "working_folder_program.exe";
    const testing_support::TempFolder temp("registration");
    const std::string output = temp / "folder.txt";
    const std::string parameters = "\"" + output + "\"";

    EXPECT_FALSE(system.startRegistration(nullptr, program, parameters, "")());
    EXPECT_FALSE(testing_support::FileExists(output));
    ASSERT_TRUE(system.startRegistration(nullptr, program, parameters, systemFolder)());
    const std::string folder = testing_support::ReadWholeFile(output);
    EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, folder.c_str(), -1,
                             systemFolder.substr(0, systemFolder.size() - 1).c_str(), -1),
              CSTR_EQUAL)
        << folder << " for " << systemFolder;
}

}  // namespace
