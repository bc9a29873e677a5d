// A worker whose release of a host waits for a box that the window's thread shows from one of
// the host's calls answers, while it waits, what the window's thread sends to the worker's own
// windows: the box's thread may wait for such an answer before the box can close.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "tests/messagebox/BoxDriver.h"
#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/Worker.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace messagebox_testing;
using testing_support::BackgroundWork;
using testing_support::PumpMessages;
using testing_support::TestWindow;

namespace {

constexpr UINT kAskQuestion = WM_APP + 4;
constexpr UINT kWorkersMessage = WM_APP + 5;
// Only ends a wait that would otherwise never end; every run that passes answers long before.
constexpr DWORD kHangGuardMs = 60000;

struct Release {
    std::unique_ptr<HostWindow> host;
    std::unique_ptr<BackgroundWork> worker;
    std::atomic<HWND> workersWindow{nullptr};
    std::unique_ptr<TestWindow> workersOwn;  // made and destroyed on the worker
    bool sent = false;
};
Release* g_release = nullptr;

// The box's first step starts the worker, which makes a window of its own and then releases the
// host; its release reaches this thread as a sent message, taken by the box's loop before the
// null message posted here. The second step, at the loop's next wait, sends to the worker's
// window while the worker waits for the box, then closes the box.
LRESULT AskWhileTheWorkerWaits(HWND window, UINT msg, WPARAM, LPARAM) {
    if (msg != kAskQuestion) return -1;
    BoxRun run({[](BoxRun& r) {
                    g_release->worker = std::make_unique<BackgroundWork>([] {
                        g_release->workersOwn = std::make_unique<TestWindow>(50, 50, WS_POPUP);
                        g_release->workersWindow = g_release->workersOwn->hwnd;
                        g_release->host.reset();
                        g_release->workersOwn.reset();
                    });
                    ASSERT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, kHangGuardMs, QS_SENDMESSAGE, 0), WAIT_OBJECT_0);
                    PostMessageW(r.seen.window, WM_NULL, 0, 0);
                },
                [](BoxRun& r) {
                    DWORD_PTR answer = 0;
                    g_release->sent = SendMessageTimeoutW(g_release->workersWindow, kWorkersMessage, 0, 0,
                                                          SMTO_NORMAL, kHangGuardMs, &answer) != 0;
                    r.PressKey(VK_ESCAPE);
                }});
    run.Show(window, "继续吗?");
    return 0;
}

class HostReleaseAnswersDuringBoxSerial : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_F(HostReleaseAnswersDuringBoxSerial, WhatTheBoxsThreadSendsToTheWorkersWindow) {
    TestWindow window(300, 200, WS_POPUP);
    Release release;
    g_release = &release;
    release.host = std::make_unique<HostWindow>();
    ASSERT_TRUE(release.host->Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
    release.host->SetMessageCallback(&AskWhileTheWorkerWaits);

    SendMessageW(window.hwnd, kAskQuestion, 0, 0);
    ASSERT_NE(release.worker, nullptr) << "the box's loop never asked for a message";
    release.worker->Finish();

    EXPECT_TRUE(release.sent) << "the waiting worker did not answer";
    EXPECT_EQ(release.host, nullptr);
    EXPECT_EQ(GetHostOfWindow(window.hwnd), 0u);
    PumpMessages();
    g_release = nullptr;
}

}  // namespace
