// The late binding of system libraries: every routine of a record bound from the library in the
// system folder before the program's first call, or the first failure named; and each edition's
// program, when a library it binds late cannot be loaded, says so and ends with its exit code for
// a window that was not loaded.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "installer/InstallerTexts.h"
#include "installer/ProgramEntry.h"
#include "runtime/LateBinding.h"
#include "tests/loading/InstallerPrograms.h"
#include "tests/support/LateBoundRecord.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

namespace {

struct BindingCase {
    const char* name;
    const char* library;
    std::vector<const char*> routines;
    const char* failedLibrary;  // null: every routine bound
    const char* failedRoutine;
};

class LateBinding : public ::testing::TestWithParam<BindingCase> {};

TEST_P(LateBinding, BindsEveryRoutineFromTheSystemFolderOrNamesTheFirstFailure) {
    const BindingCase& c = GetParam();
    // The marker library lies beside this program, which a load by bare name would take.
    const testing_support::LateBoundRecord& made = testing_support::MakeLateBoundRecord(0, c.library, c.routines);
    const IMAGE_DELAYLOAD_DESCRIPTOR* const records[] = {&made.record};
    const auto failure = runtime::BindLateBoundLibraries(records);
    if (!c.failedLibrary) {
        ASSERT_FALSE(failure) << failure->library << " " << failure->routine;
        const HMODULE system = GetModuleHandleA(c.library);
        EXPECT_EQ(made.module, system);
        for (std::size_t i = 0; i < c.routines.size(); ++i) {
            EXPECT_EQ(made.slots[i].u1.Function,
                      reinterpret_cast<std::uintptr_t>(GetProcAddress(system, c.routines[i])))
                << c.routines[i];
        }
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->library, c.failedLibrary);
    EXPECT_EQ(failure->routine, c.failedRoutine);
    EXPECT_EQ(GetModuleHandleA(MARKER_LIBRARY_NAME), nullptr) << "the library beside the program was loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Records, LateBinding,
    ::testing::Values(BindingCase{"EveryRoutineBound", "kernel32.dll", {"GetTickCount", "GetCurrentProcessId"}, nullptr, nullptr},
                      BindingCase{"ARoutineTheLibraryLacks", "kernel32.dll", {"GetTickCount", "ZrlNoSuchRoutine"},
                                  "kernel32.dll", "ZrlNoSuchRoutine"},
                      BindingCase{"ALibraryOnlyBesideTheProgram", MARKER_LIBRARY_NAME, {"GetTickCount"},
                                  MARKER_LIBRARY_NAME, ""}),
    [](const auto& info) { return std::string(info.param.name); });

BOOL CALLBACK CollectText(HWND child, LPARAM parameter) {
    wchar_t text[512] = {};
    GetWindowTextW(child, text, 512);
    *reinterpret_cast<std::wstring*>(parameter) += text;
    return TRUE;
}

// Wine's loader refuses the library to programs of one name while this lives: the override is set
// for that program's name alone (HKCU\Software\Wine\AppDefaults\<name>\DllOverrides), so no
// other program in the prefix is touched.
class DisabledLibrary {
public:
    DisabledLibrary(const std::string& programName, const char* library)
        : key_("Software\\Wine\\AppDefaults\\" + programName) {
        HKEY overrides = nullptr;
        const std::string path = key_ + "\\DllOverrides";
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &overrides,
                            nullptr) == ERROR_SUCCESS) {
            set_ = RegSetValueExA(overrides, library, 0, REG_SZ, reinterpret_cast<const BYTE*>("disabled"),
                                  sizeof "disabled") == ERROR_SUCCESS;
            RegCloseKey(overrides);
        }
    }
    ~DisabledLibrary() { RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }
    bool Set() const { return set_; }

private:
    std::string key_;
    bool set_ = false;
};

class MissingLateBoundLibrary : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingLateBoundLibrary, IsSaidAndTheProgramEndsAsWithoutItsWindow) {
    // A copy under a name of its own, which alone is refused GDI+.
    const testing_support::TempFolder folder("late-bound");
    const std::string name = "NoGdiplus-" + std::to_string(GetCurrentProcessId()) + "-" + GetParam();
    const std::string program = folder / name;
    ASSERT_TRUE(CopyFileA(loading_tests::BuiltProgram(GetParam()).c_str(),
                          program.c_str(), TRUE));
    const DisabledLibrary disabled(name, "gdiplus");
    ASSERT_TRUE(disabled.Set());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::string commandLine = "\"" + program + "\"";
    ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               folder.Path().c_str(), &startup, &started));
    const toolkit::KernelHandle process(started.hProcess);
    const toolkit::KernelHandle thread(started.hThread);

    // The program either shows its box and waits for it, or ends: both end this wait.
    bool ended = false;
    const HWND box = loading_tests::WaitForVisibleWindow(started, "#32770", &ended);
    if (!box) TerminateProcess(process.Get(), 0);
    ASSERT_NE(box, nullptr) << (ended ? "the program ended without saying why"
                                      : "no message box of the program showed in time");
    std::wstring text;
    EnumChildWindows(box, &CollectText, reinterpret_cast<LPARAM>(&text));
    char expected[256];
    std::snprintf(expected, sizeof expected, installer::kLibraryMissingMessage, "gdiplus.dll");
    EXPECT_NE(text.find(toolkit::AnsiToWide(expected)), std::wstring::npos) << toolkit::WideToAnsi(text);

    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(WaitForSingleObject(process.Get(), testing_support::kHangMs), WAIT_OBJECT_0) << "the program did not end after its box";
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    EXPECT_EQ(code, static_cast<DWORD>(installer::kExitWindowNotLoaded));
}

INSTANTIATE_TEST_SUITE_P(Editions, MissingLateBoundLibrary, loading_tests::EditionPrograms(), loading_tests::ProgramRowName);

}  // namespace
