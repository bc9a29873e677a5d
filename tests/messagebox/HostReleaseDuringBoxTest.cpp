// A host released by a worker while its window's thread shows a message box from one of the
// host's calls: the release waits until the box has closed and the call has returned, then takes
// the host and its elements apart on the window's thread.
#include <gtest/gtest.h>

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
using testing_support::TestElement;
using testing_support::TestWindow;

namespace {

constexpr UINT kAskQuestion = WM_APP + 3;

struct Release {
    std::unique_ptr<HostWindow> host;
    std::unique_ptr<BackgroundWork> worker;
    bool boxOpen = false;
    bool destroyedWhileBoxOpen = false;
};
Release* g_release = nullptr;

// The owner's message callback asks its question in a box, as the installer's handlers do. The
// worker starts once the box is up; its release reaches this thread as a sent message, and the
// key that closes the box is posted only after it, so the box's loop takes the release first.
LRESULT AskWhileTheWorkerReleases(HWND window, UINT msg, WPARAM, LPARAM) {
    if (msg != kAskQuestion) return -1;
    BoxRun run({[](BoxRun& r) {
        g_release->worker = std::make_unique<BackgroundWork>([] { g_release->host.reset(); }, "the worker's release");
        g_release->worker->AwaitSentMessage("the release to the window's thread");
        r.PressKey(VK_ESCAPE);
    }});
    g_release->boxOpen = true;
    run.Show(window, "继续吗?");
    g_release->boxOpen = false;
    return 0;
}

class HostReleaseDuringBoxSerial : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_F(HostReleaseDuringBoxSerial, ByAWorkerWaitsForTheBoxAndTakesTheElementsWhenItHasClosed) {
    TestWindow window(300, 200, WS_POPUP);
    Release release;
    g_release = &release;
    release.host = std::make_unique<HostWindow>();
    ASSERT_TRUE(release.host->Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
    TestElement element;
    element.Make(window.hwnd, {10, 10, 60, 30});
    element.onMessage = [](TestElement&, UINT msg) {
        if (msg == WM_DESTROY && g_release->boxOpen) g_release->destroyedWhileBoxOpen = true;
    };
    release.host->SetMessageCallback(&AskWhileTheWorkerReleases);

    SendMessageW(window.hwnd, kAskQuestion, 0, 0);
    ASSERT_NE(release.worker, nullptr) << "the box's loop never asked for a message";
    release.worker->Finish();

    EXPECT_EQ(release.host, nullptr);
    EXPECT_EQ(element.Count(WM_DESTROY), 1);
    EXPECT_FALSE(release.destroyedWhileBoxOpen) << "the element went while the box was still open";
    EXPECT_FALSE(element.IsCreated());
    EXPECT_EQ(GetHostOfWindow(window.hwnd), 0u);
    PumpMessages();
    g_release = nullptr;
}

}  // namespace
