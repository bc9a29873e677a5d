// The pause and the deadline arithmetic behind it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <thread>

#include "runtime/MessageLoop.h"
#include "tests/support/Waits.h"

namespace {

using runtime::Pause;
using runtime::TickDeadlinePassed;

TEST(TickDeadline, PassesOnlyAfterTheDelayAlsoAcrossTheWrap) {
    struct Case {
        std::uint32_t start, now, milliseconds;
        bool passed;
    };
    const Case cases[] = {
        {1000, 1100, 100, false},              // "exceeds": equal is not enough
        {1000, 1101, 100, true},
        {0xFFFFFFF0u, 0xFFFFFFF5u, 100, false},  // start + delay wraps, now has not yet
        {0xFFFFFFF0u, 0x00000010u, 100, false},  // both past the wrap, still early
        {0xFFFFFFF0u, 0x00000060u, 100, true},
        {5, 5, 0, false},
        {5, 6, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TickDeadlinePassed(c.start, c.now, c.milliseconds), c.passed)
            << c.start << " " << c.now << " " << c.milliseconds;
    }
}

int g_received = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) ++g_received;
    return DefWindowProcW(window, message, wParam, lParam);
}

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_received = 0;
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &CountingProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"RuntimeTestCounting";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, L"RuntimeTestCounting", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { DestroyWindow(window_); }
    HWND window_ = nullptr;
};

TEST_F(PauseTest, HandlesPostedMessagesAndReturnsAfterTheDelay) {
    ASSERT_TRUE(PostMessageW(window_, WM_APP, 0, 0));
    const ULONGLONG before = GetTickCount64();
    Pause(150);
    EXPECT_GE(GetTickCount64() - before, 150u);
    EXPECT_EQ(g_received, 1);
}

// The message from the other thread is posted while the pause is handling a first message, so it
// arrives during the pause however late either thread runs. A pause that never handles the first
// message leaves the other thread nothing to wait for once it has returned.
HANDLE g_inPause = nullptr;
HANDLE g_posted = nullptr;
HANDLE g_pauseOver = nullptr;

LRESULT CALLBACK HandshakeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP + 1) {
        SetEvent(g_inPause);
        testing_support::AwaitHandle(g_posted, "the other thread's post");
        return 0;
    }
    return CountingProc(window, message, wParam, lParam);
}

TEST_F(PauseTest, HandlesMessagesThatArriveDuringThePause) {
    g_inPause = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_posted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_pauseOver = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HandshakeProc));
    const HWND window = window_;
    std::thread poster([window] {
        const HANDLE either[] = {g_inPause, g_pauseOver};
        if (WaitForMultipleObjects(2, either, FALSE, testing_support::kHangMs) != WAIT_OBJECT_0) return;
        PostMessageW(window, WM_APP, 0, 0);
        SetEvent(g_posted);
    });
    ASSERT_TRUE(PostMessageW(window_, WM_APP + 1, 0, 0));
    Pause(50);
    SetEvent(g_pauseOver);
    poster.join();
    EXPECT_EQ(WaitForSingleObject(g_inPause, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "the pause handled no message";
    EXPECT_EQ(g_received, 1);
    CloseHandle(g_inPause);
    CloseHandle(g_posted);
    CloseHandle(g_pauseOver);
}

ULONGLONG ThreadCpuMilliseconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 10000;
}

TEST_F(PauseTest, SleepsInsteadOfSpinning) {
    const ULONGLONG before = ThreadCpuMilliseconds();
    Pause(400);
    // A spinning wait would burn most of the 400 ms; a waiting one next to nothing.
    EXPECT_LT(ThreadCpuMilliseconds() - before, 150u);
}

TEST_F(PauseTest, KeepsAQuitRequestForTheCaller) {
    PostQuitMessage(3);
    Pause(30);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
