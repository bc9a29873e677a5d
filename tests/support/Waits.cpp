/*
 * Holds the wait helpers bounded by kHangMs: pumping messages until a condition holds, waiting on
 * a handle, and ending a hung program with a named failure.
 */
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testing_support {
namespace {

// How often a condition that another thread changes, without a message, is looked at.
constexpr DWORD kConditionLookMs = 5;

}  // namespace

void EndHungTest(const std::string& what) {
    std::fprintf(stdout, "\nFAILED: the test waited %lu s for %s, which never came\n", kHangMs / 1000, what.c_str());
    std::fflush(stdout);
    std::fflush(stderr);
    // Output is flushed first, so the failure line reaches the log before the process ends with
    // status 3. The loop keeps the function from ever returning, as [[noreturn]] requires.
    TerminateProcess(GetCurrentProcess(), 3);
    for (;;) Sleep(INFINITE);
}

void PumpUntil(const std::function<bool()>& done, const std::string& what) {
    const ULONGLONG giveUp = GetTickCount64() + kHangMs;
    MSG msg;
    while (!done()) {
        if (GetTickCount64() > giveUp) EndHungTest(what);
        // One message per pass, so `done` is checked again after every dispatch.
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            // Wakes for new input, or after kConditionLookMs, so that a condition changed by
            // another thread is seen without a message.
            MsgWaitForMultipleObjectsEx(0, nullptr, kConditionLookMs, QS_ALLINPUT, 0);
        }
    }
}

bool AwaitHandle(HANDLE handle, const std::string& what) {
    if (WaitForSingleObject(handle, kHangMs) == WAIT_OBJECT_0) return true;
    ADD_FAILURE() << "waited " << kHangMs / 1000 << " s for " << what << ", which never came";
    return false;
}

}  // namespace testing_support
