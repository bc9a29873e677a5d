// Threads started for the program, and programs it runs.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <string>

#include "runtime/Threads.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"
#include "toolkit/base/WinOwners.h"

namespace {

using testing_support::TempFolder;
using toolkit::KernelHandle;

struct ThreadReport {
    HANDLE done;
    DWORD threadId = 0;
    HRESULT apartment = S_OK;
    void* parameterSeen = nullptr;
};

void ReportingRoutine(void* parameter) {
    auto* const report = static_cast<ThreadReport*>(parameter);
    report->threadId = GetCurrentThreadId();
    report->parameterSeen = parameter;
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    report->apartment = CoGetApartmentType(&type, &qualifier);
    SetEvent(report->done);
}

TEST(StartThread, RunsTheRoutineOnANewThreadWithoutCom) {
    const KernelHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ThreadReport report{done.Get()};
    ASSERT_TRUE(runtime::StartThread(&ReportingRoutine, &report));
    ASSERT_TRUE(testing_support::AwaitHandle(done.Get(), "the started routine's report"));
    EXPECT_NE(report.threadId, GetCurrentThreadId());
    EXPECT_EQ(report.parameterSeen, &report);
    EXPECT_EQ(report.apartment, CO_E_NOTINITIALIZED);
    EXPECT_FALSE(runtime::StartThread(nullptr, nullptr));
}

// A program beside this test program: held_program runs until the test sets the first event,
// working_folder_program tells where it was started.
std::string ProgramBesideThis(const char* name) {
    char own[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, own, MAX_PATH);
    std::string path = own;
    return path.substr(0, path.find_last_of('\\') + 1) + name;
}

TEST(LaunchProgram, RunsAProgramWhosePathHoldsABlankWithoutWaitingForItsEnd) {
    const TempFolder temp("run");
    const std::string folder = temp / "USB Drive";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string program = folder + "\\held.exe";
    ASSERT_TRUE(CopyFileA(ProgramBesideThis("held_program.exe").c_str(), program.c_str(), FALSE));
    const std::string output = temp / "outcome.txt";
    const std::string tag = std::to_string(GetCurrentProcessId());
    const std::string heldName = "zrl-held-" + tag, finishedName = "zrl-finished-" + tag;
    const KernelHandle held(CreateEventA(nullptr, TRUE, FALSE, heldName.c_str()));
    const KernelHandle finished(CreateEventA(nullptr, TRUE, FALSE, finishedName.c_str()));
    ASSERT_TRUE(held && finished);

    // The program cannot end before the event is set, so a call that waited for its end would
    // return only when the program gave up, and the outcome would say so.
    ASSERT_TRUE(runtime::LaunchProgram("\"" + program + "\" " + heldName + " " + finishedName + " \"" + output + "\"",
                                       folder));
    EXPECT_FALSE(testing_support::FileExists(output));
    SetEvent(held.Get());
    ASSERT_EQ(WaitForSingleObject(finished.Get(), testing_support::kHangMs), WAIT_OBJECT_0);
    EXPECT_EQ(testing_support::ReadWholeFile(output), "released");
}

TEST(LaunchProgram, ReportsAProgramThatCannotStart) {
    const TempFolder temp("run");
    std::string quoted = "\"";
    quoted += temp / "No Such\\USBDrive.exe";
    quoted += "\"";
    EXPECT_FALSE(runtime::LaunchProgram(quoted, temp.Path()));
    EXPECT_FALSE(runtime::LaunchProgram("", temp.Path()));
}

// Never in this program's own folder (for the installer, the user's downloads), whose libraries
// the child would find first: in the folder it is given, and without one it is not started.
TEST(LaunchProgram, StartsTheProgramInTheFolderItIsGiven) {
    const TempFolder temp("run");
    const std::string folder = temp / "工作 目录";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string output = temp / "folder.txt";
    const std::string doneName = "zrl-working-folder-" + std::to_string(GetCurrentProcessId());
    const KernelHandle done(CreateEventA(nullptr, TRUE, FALSE, doneName.c_str()));
    ASSERT_TRUE(done);
    const std::string program = ProgramBesideThis("working_folder_program.exe");
    const std::string commandLine = "\"" + program + "\" \"" + output + "\" " + doneName;
    EXPECT_FALSE(runtime::LaunchProgram(commandLine, ""));
    ASSERT_TRUE(runtime::LaunchProgram(commandLine, folder));
    ASSERT_EQ(WaitForSingleObject(done.Get(), 60000), WAIT_OBJECT_0);
    EXPECT_EQ(testing_support::ReadWholeFile(output), folder);
}

}  // namespace
