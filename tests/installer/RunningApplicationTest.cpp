// The running-application check, with the process list and the message box replaced, and the real
// process functions on a program of our own.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "installer/MainWindow.h"
#include "installer/RunningApplication.h"
#include "runtime/ModulePath.h"
#include "tests/installer/InstallerFixture.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

namespace installer_tests {
namespace {

using installer::InstallPhase;

class RunningApplication : public InstallerFixture {};

TEST_F(RunningApplication, EndsTheFirstRunningCopyOnEndProgramAndStaysReady) {
    // Two entries match the name in a different case, and only the first, id 42, is ended;
    // explorer.exe shows that other names are passed over.
    World().processes = {{4, L"explorer.exe"}, {42, L"rerariziveze.EXE"}, {43, L"RERariziveze.exe"}};
    // The question is asked while Open creates the window; answer 0 is the one that ends the
    // program, as endedProcesses shows.
    World().messageAnswers = {0};
    Open();

    ASSERT_EQ(World().messages.size(), 1u);
    const ShownMessage& question = World().messages[0];
    EXPECT_EQ(question.text, "检测到程序未关闭，安装程序将不能正常完成\r\n是否关闭程序继续安装?");
    EXPECT_EQ(question.options.kind, 1);
    EXPECT_EQ(question.options.title, "提示");
    EXPECT_EQ(question.options.icon, MB_ICONWARNING);
    EXPECT_EQ(question.options.buttonTexts, (std::vector<std::string>{"下次再说", "结束程序"}));
    EXPECT_EQ(question.options.backgroundAlpha, 111);
    EXPECT_EQ(World().endedProcesses, std::vector<DWORD>{42});

    // Pumping after the answer shows that nothing queued closes the window, and the phase stays
    // ready.
    testing_support::PumpMessages();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(installer->phase, InstallPhase::kReady);
}

TEST_F(RunningApplication, ClosesTheInstallerOnLater) {
    World().processes = {{42, L"RERariziveze.exe"}};
    // Answer 1 ends no process. The close it causes is handled by the pump below, so the window is
    // gone only after that.
    World().messageAnswers = {1};
    Open();
    testing_support::PumpMessages();
    EXPECT_TRUE(World().endedProcesses.empty());
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(RunningApplication, AsksNothingWhenTheApplicationDoesNotRun) {
    // A name that merely begins with the program's name does not match, so the comparison covers
    // the whole name.
    World().processes = {{4, L"explorer.exe"}, {5, L"RERariziveze.exe.bak"}};
    Open();
    EXPECT_TRUE(World().messages.empty());
}

TEST_F(RunningApplication, CloseMainWindowWithoutAWindowPostsNothing) {
    // Open is never called, so there is no start-up window.
    ASSERT_EQ(runtime::StartupWindowHandle(), nullptr);
    installer::CloseMainWindow(*installer);
    // CloseMainWindow must leave no WM_CLOSE in the queue when it has no window to address.
    EXPECT_EQ(testing_support::QueuedCount(nullptr, WM_CLOSE), 0);
    testing_support::PumpMessages();
}

// A copy of the runtime tests' waiting program under a name of this process's own, so that no
// other test's program can match it; it waits for an event that is never set.
class HeldProgram {
public:
    explicit HeldProgram(const std::string& name) : folder("held"), path(folder / name) {
        std::wstring beside = runtime::ModuleFilePath(nullptr);
        // Keeps the path up to and including the last backslash, which is the folder of the test
        // executable, where the helper program lies.
        beside.resize(beside.find_last_of(L'\\') + 1);
        CopyFileW((beside + L"held_program.exe").c_str(), toolkit::AnsiToWide(path).c_str(), FALSE);
        // The event name carries this process's id, so test processes running side by side never
        // share an event.
        const std::string event = "zrl-held-" + std::to_string(GetCurrentProcessId());
        // The event is manual-reset and starts unset, so the program keeps waiting until the
        // destructor sets it.
        held.Reset(CreateEventA(nullptr, TRUE, FALSE, event.c_str()));
        std::string commandLine = "\"" + path + "\" " + event + " zrl-none nul";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        // If the start fails, id stays 0, and the test asserts against that value.
        if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &started)) {
            // Only the process handle is kept, for the destructor's wait; the thread handle is
            // closed at once.
            CloseHandle(started.hThread);
            process.Reset(started.hProcess);
            id = started.dwProcessId;
        }
    }
    ~HeldProgram() {
        // Setting the event lets a program that is still running finish. The wait is bounded by
        // kHangMs, so a stuck program cannot hold the test forever.
        if (held) SetEvent(held.Get());
        if (process) WaitForSingleObject(process.Get(), testing_support::kHangMs);
    }
    testing_support::TempFolder folder;
    std::string path;
    toolkit::KernelHandle held;
    toolkit::KernelHandle process;
    DWORD id = 0;
};

TEST(ProcessCalls, FindAProgramByItsNameInAnyCaseAndEndItUntilItIsGone) {
    const installer::SystemCalls system = installer::DefaultSystemCalls();
    const std::string name = "zrl-held-" + std::to_string(GetCurrentProcessId()) + ".exe";
    std::string upper = name;
    // ASCII upper-casing is enough here because the name is built only from ASCII characters.
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const HeldProgram program(name);
    ASSERT_NE(program.id, 0u);
    EXPECT_TRUE(installer::IsProcessRunning(system, upper));
    EXPECT_EQ(installer::FindProcessIdByName(system, name), program.id);

    EXPECT_TRUE(installer::TerminateProcessByName(system, upper));
    // Gone when the call returns: its files are free to be replaced.
    EXPECT_EQ(WaitForSingleObject(program.process.Get(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // Once the program is ended, the lookup finds nothing and a second terminate reports failure.
    EXPECT_EQ(installer::FindProcessIdByName(system, name), 0u);
    EXPECT_FALSE(installer::TerminateProcessByName(system, name));
}

}  // namespace
}  // namespace installer_tests
