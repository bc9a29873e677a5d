// A test program whose test starts a child process that leaves its process group and session (as
// Wine starts a child in a new process group), and then waits for ever beside it, for the rig's
// check that the wrapper ends the whole tree when the program outlives its limit.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr wchar_t kChildEvent[] = L"ZRL_RIG_HANG_CHILD_EVENT";

}  // namespace

TEST(Hang, StartsAChildThenWaitsForEver) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE started = CreateEventW(&inherited, TRUE, FALSE, nullptr);
    ASSERT_NE(started, nullptr);
    SetEnvironmentVariableW(kChildEvent, std::to_wstring(reinterpret_cast<UINT_PTR>(started)).c_str());
    wchar_t self[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --gtest_filter=Hang.TheChildSignalsThenWaitsForEver";
    // The child writes nothing into the program's output: the test that hung is the parent's.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NEW_PROCESS_GROUP, nullptr,
                               nullptr, &startup, &child));
    const HANDLE either[] = {started, child.hProcess};
    ASSERT_EQ(WaitForMultipleObjects(2, either, FALSE, 60000), WAIT_OBJECT_0) << "the child never started";
    Sleep(INFINITE);
}

TEST(Hang, TheChildSignalsThenWaitsForEver) {
    wchar_t value[32] = {};
    if (GetEnvironmentVariableW(kChildEvent, value, 32) == 0) GTEST_SKIP() << "run only as the child";
    SetEvent(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(std::wcstoull(value, nullptr, 10))));
    Sleep(INFINITE);
}
