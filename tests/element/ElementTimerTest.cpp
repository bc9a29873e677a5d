/*
 * Checks that StartElementTimer returns the identifier it was given and that its timer then posts
 * WM_TIMER with that identifier, polling a message-only window until a matching tick arrives or
 * the hang limit passes.
 */
#include <gtest/gtest.h>

#include "tests/support/Waits.h"
#include "toolkit/element/ElementTimer.h"

namespace toolkit {
namespace {

TEST(StartElementTimer, TimerMessagesCarryTheIdentifier) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Any nonzero value serves as the identifier; a local's address is one that cannot be zero.
    const UINT_PTR identifier = reinterpret_cast<UINT_PTR>(&window);
    EXPECT_EQ(StartElementTimer(window, identifier, 5), identifier);
    bool arrived = false;
    const ULONGLONG giveUp = GetTickCount64() + testing_support::kHangMs;
    MSG message;
    while (!arrived && GetTickCount64() < giveUp) {
        if (!PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        arrived = message.message == WM_TIMER && message.wParam == identifier;
    }
    EXPECT_TRUE(arrived) << "no tick of the element's timer came";
    KillTimer(window, identifier);
    DestroyWindow(window);
}

}  // namespace
}  // namespace toolkit
