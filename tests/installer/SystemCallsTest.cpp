// The real registration call: regsvr32 by its full path, silent, waited for, its exit code read.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "installer/InstallRules.h"
#include "installer/SystemCalls.h"
#include "runtime/ShellFolders.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(Registration, ReportsWhetherTheLibraryRegisteredAfterWaitingForIt) {
    const installer::SystemCalls system = installer::DefaultSystemCalls();
    const std::string systemFolder = runtime::SpecialFolder(runtime::SpecialFolderKind::System);
    ASSERT_FALSE(systemFolder.empty());
    const std::string regsvr32 = systemFolder + "regsvr32.exe";

    // A library of the system that no test of ours looks at registers again unchanged.
    EXPECT_TRUE(system.runRegistration(nullptr, regsvr32, installer::RegistrationParameters(systemFolder + "scrrun.dll"),
                                       systemFolder));
    // A blank in the path: the quotes keep it one argument, and the missing file is reported.
    const testing_support::TempFolder folder("reg ister");
    EXPECT_FALSE(system.runRegistration(nullptr, regsvr32, installer::RegistrationParameters(folder / "missing.ocx"),
                                        systemFolder));
}

}  // namespace
