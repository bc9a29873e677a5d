// The box is modal for as long as it is there, its animations included, and its loop takes its
// own wake and nothing else from the thread's queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/messagebox/BoxDriver.h"
#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/host/HostAnimation.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace messagebox_testing;
using testing_support::PumpMessages;
using testing_support::TestWindow;

namespace {

class MessageBoxModalSerial : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

// The thread's other window, which a click reaches in a pause of the box's animations.
HWND g_otherWindow = nullptr;
int g_clickingPauses = 0;

void PauseAndClickTheOtherWindow(DWORD) {
    ++g_clickingPauses;
    PostMessageW(g_otherWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(g_otherWindow, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageW(g_otherWindow, WM_KEYDOWN, 'A', 1);
}

enum class Animating { kOpening, kClosing };

class MessageBoxModalAnimationSerial : public MessageBoxModalSerial, public ::testing::WithParamInterface<Animating> {};

TEST_P(MessageBoxModalAnimationSerial, DropsTheOtherWindowsInput) {
    TestWindow other(100, 100);
    g_otherWindow = other.hwnd;
    g_clickingPauses = 0;
    const auto clickInThePauses = [](BoxRun& r) { r.seen.host->animationSeams.sleep = &PauseAndClickTheOtherWindow; };
    BoxRun run({[&](BoxRun& r) {
        if (GetParam() == Animating::kClosing) clickInThePauses(r);
        r.PressKey(VK_ESCAPE);
    }});
    if (GetParam() == Animating::kOpening) run.prepare = clickInThePauses;

    EXPECT_EQ(run.Show(nullptr, "文本", {.showEffect = kEffectFade, .closeEffect = kEffectFade}), 1);

    // Input a pause left in the queue instead of dropping it reaches the window now.
    ASSERT_GT(g_clickingPauses, 0) << "no pause of the animation clicked";
    PumpMessages();
    EXPECT_EQ(other.log.Count(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(other.log.Count(WM_LBUTTONUP), 0);
    EXPECT_EQ(other.log.Count(WM_KEYDOWN), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxModalAnimationSerial, ::testing::Values(Animating::kOpening, Animating::kClosing),
                         [](const auto& info) {
                             return std::string(info.param == Animating::kOpening ? "Opening" : "Closing");
                         });

TEST_F(MessageBoxModalSerial, TheLoopTakesItsOwnWakeAndLeavesOtherThreadMessages) {
    constexpr UINT kOtherMessage = WM_APP + 7;
    // The box goes while two messages of the thread wait: its loop sees it gone after the first,
    // with the second and the wake still queued.
    BoxRun run({[](BoxRun& r) {
        PostThreadMessageW(GetCurrentThreadId(), kOtherMessage, 1, 0);
        PostThreadMessageW(GetCurrentThreadId(), kOtherMessage, 2, 0);
        DestroyWindow(r.seen.window);
    }});
    run.Show(nullptr, "文本");

    std::vector<MSG> left;
    MSG message;
    while (PeekMessageW(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) left.push_back(message);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].message, kOtherMessage);
    EXPECT_EQ(left[0].wParam, 2u);
}

}  // namespace
