// Threads started for the program, and programs it runs.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <string>

#include "runtime/Threads.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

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
    ThreadReport report{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    ASSERT_TRUE(runtime::StartThread(&ReportingRoutine, &report));
    ASSERT_EQ(WaitForSingleObject(report.done, 10000), WAIT_OBJECT_0);
    CloseHandle(report.done);
    EXPECT_NE(report.threadId, GetCurrentThreadId());
    EXPECT_EQ(report.parameterSeen, &report);
    EXPECT_EQ(report.apartment, CO_E_NOTINITIALIZED);
    EXPECT_FALSE(runtime::StartThread(nullptr, nullptr));
}

TEST(LaunchProgram, RunsAProgramWhosePathHoldsABlank) {
    const TempFolder temp("run");
    const std::string folder = temp / "USB Drive";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string program = folder + "\\cmd.exe";
    ASSERT_TRUE(CopyFileA((std::string(system) + "\\cmd.exe").c_str(), program.c_str(), FALSE));
    const std::string output = temp / "ran.txt";

    EXPECT_TRUE(runtime::LaunchProgram("\"" + program + "\" /c echo ran>\"" + output + "\""));
    // The call does not wait for the program's end.
    for (int i = 0; i < 200 && testing_support::ReadWholeFile(output).empty(); ++i) Sleep(50);
    EXPECT_EQ(testing_support::ReadWholeFile(output).substr(0, 3), "ran");
}

TEST(LaunchProgram, ReportsAProgramThatCannotStart) {
    const TempFolder temp("run");
    std::string quoted = "\"";
    quoted += temp / "No Such\\USBDrive.exe";
    quoted += "\"";
    EXPECT_FALSE(runtime::LaunchProgram(quoted));
    EXPECT_FALSE(runtime::LaunchProgram(""));
}

}  // namespace
