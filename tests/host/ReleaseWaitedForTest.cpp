// A host released on another thread where the window's thread cannot come out of the host's
// calls before the release is done: it waits for the releasing thread itself (a callback that
// runs the release on a worker and waits for it, also once its window is gone or once an
// animation that the release waited for is over; the window's own procedure that does so at
// WM_DESTROY, after the host has let go; a handler of a message sent into an animation's pause;
// a callback that detached the host while its window lives on), or the releasing thread holds a
// call of the host itself. The release ends the program with the callback rule's message, as one on the
// window's thread does, instead of waiting for ever. A detached host with no call left on the
// window's thread is simply released. A release that waits answers, while it waits, what the
// window's thread sends to the releasing thread's windows.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/Waits.h"
#include "tests/support/Worker.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/host/HostAnimation.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;

namespace {

constexpr char kRule[] = "destroyed by one of its own callbacks";
constexpr UINT kReleaseHere = WM_APP + 11;

HostWindow* g_host = nullptr;
void ReleaseTheHost() { delete std::exchange(g_host, nullptr); }
void ReleaseOnAWorker() { RunOnWorker(&ReleaseTheHost); }

void ReleaseOnWorkerOnClick(HWND, Handle, WPARAM, LPARAM, int) { ReleaseOnAWorker(); }
LRESULT ReleaseOnWorkerAtDestroy(HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_DESTROY) ReleaseOnAWorker();
    return -1;
}
void DetachThenReleaseOnWorkerOnClick(HWND window, Handle, WPARAM, LPARAM, int) {
    g_host->OnDestroy(window);
    ReleaseOnAWorker();
}
void DestroyThenReleaseOnWorkerOnClick(HWND window, Handle, WPARAM, LPARAM, int) {
    DestroyWindow(window);
    ReleaseOnAWorker();
}
// The window's own procedure, which the host has handed WM_DESTROY on to once it let go.
LRESULT CALLBACK ReleasingOnWorkerAtDestroy(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) ReleaseOnAWorker();
    return DefWindowProcW(window, msg, wParam, lParam);
}

// The first pause of an animation starts the release and waits until it is queued for this
// thread, which the pause then handles; the callback that played the animation then waits for
// the release to be done.
std::unique_ptr<BackgroundWork> g_release;
void PresentNothing(HWND, HDC, SIZE, const AnimationFrame&) {}
void ReleaseInTheFirstPause(DWORD) {
    if (g_release) return;
    g_release = std::make_unique<BackgroundWork>(&ReleaseTheHost, "the worker's release");
    g_release->AwaitSentMessage("the release to the window's thread");
}
void AnimateThenWaitForTheReleaseOnClick(HWND, Handle, WPARAM, LPARAM, int) {
    g_host->animationSeams = {&PresentNothing, &ReleaseInTheFirstPause};
    g_host->Show(kEffectFade);
    g_release->Finish();
}

// A window of a window class of the test's own, with the procedure; the class is registered at
// its first use.
HWND MakeWindowWith(const wchar_t* className, WNDPROC procedure, HWND parent, DWORD style, int width, int height) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassW(&wc);  // fails harmlessly once registered
    return CreateWindowExW(0, className, L"", style, 0, 0, width, height, parent, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// In the first pause of an animation another thread sends a message to a window of this thread
// that is no host's, which the pause answers; its handler runs the release on a worker and waits
// for it.
constexpr UINT kReleaseAndWait = WM_APP + 13;
std::unique_ptr<BackgroundWork> g_sender;
LRESULT CALLBACK ReleasingAndWaitingProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kReleaseAndWait) {
        ReleaseOnAWorker();
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}
HWND g_handlersWindow = nullptr;
void SendToAnotherWindowInTheFirstPause(DWORD) {
    if (g_sender) return;
    const HWND target = g_handlersWindow;
    g_sender = std::make_unique<BackgroundWork>([target] { SendMessageW(target, kReleaseAndWait, 0, 0); },
                                                "the sender to the other window");
    g_sender->AwaitSentMessage("the message to the other window");
}

// A window of the worker's own, whose message releases the host there.
LRESULT CALLBACK ReleasingProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kReleaseHere) {
        ReleaseTheHost();
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}
HWND MakeReleasingWindow() {
    return MakeWindowWith(L"ReleaseWaitedForTest", &ReleasingProcedure, HWND_MESSAGE, 0, 0, 0);
}

enum class Waiter {
    kClickCallback,    // a click callback waits for the worker
    kDestroyCallback,  // the window's WM_DESTROY callback waits for the worker
    kDetached,         // a click callback detaches the host, then waits for the worker
    kAfterAnAnimation,  // a click callback plays an animation the release waits for, then waits
    kOwnCall,          // the window is gone; the releasing thread is inside a call of the host
    kWindowGone,       // a click callback destroys the window, then waits for the worker
    kOwnProcedureAtDestroy,  // the window's own procedure waits for the worker at WM_DESTROY
    kSentIntoAPause,   // a message sent into an animation's pause waits for the worker
};
struct WaiterCase {
    const char* name;
    Waiter waiter;
};
void PrintTo(const WaiterCase& c, std::ostream* os) { *os << c.name; }

void ReleaseWhere(Waiter waiter) {
    if (waiter == Waiter::kOwnProcedureAtDestroy) {
        const HWND own = MakeWindowWith(L"ReleaseWaitedForAtDestroy", &ReleasingOnWorkerAtDestroy, nullptr, WS_POPUP,
                                        200, 150);
        g_host = new HostWindow;
        g_host->Attach(own, std::nullopt, 0x000000, 0, 200);
        DestroyWindow(own);
        return;
    }
    TestWindow window(200, 150, WS_POPUP);
    g_host = new HostWindow;
    g_host->Attach(window.hwnd, std::nullopt, 0x000000, 0, 200);
    TestElement element;
    element.Make(window.hwnd, {20, 20, 40, 30});
    const LPARAM at = MAKELPARAM(30, 30);
    switch (waiter) {
    case Waiter::kClickCallback:
        g_host->SetClickCallback(&ReleaseOnWorkerOnClick);
        break;
    case Waiter::kDetached:
        g_host->SetClickCallback(&DetachThenReleaseOnWorkerOnClick);
        break;
    case Waiter::kAfterAnAnimation:
        g_host->SetClickCallback(&AnimateThenWaitForTheReleaseOnClick);
        break;
    case Waiter::kWindowGone:
        g_host->SetClickCallback(&DestroyThenReleaseOnWorkerOnClick);
        break;
    case Waiter::kSentIntoAPause:
        g_handlersWindow =
            MakeWindowWith(L"ReleaseWaitedForHandler", &ReleasingAndWaitingProcedure, HWND_MESSAGE, 0, 0, 0);
        g_host->animationSeams = {&PresentNothing, &SendToAnotherWindowInTheFirstPause};
        g_host->Show(kEffectFade);
        return;
    case Waiter::kOwnProcedureAtDestroy:
        break;
    case Waiter::kDestroyCallback:
        g_host->SetMessageCallback(&ReleaseOnWorkerAtDestroy);
        DestroyWindow(window.hwnd);
        return;
    case Waiter::kOwnCall:
        DestroyWindow(window.hwnd);
        // With its window gone, Show runs on the worker, and its pending messages with it.
        RunOnWorker([] {
            const HWND releasing = MakeReleasingWindow();
            PostMessageW(releasing, kReleaseHere, 0, 0);
            g_host->Show(0);
            DestroyWindow(releasing);
        });
        return;
    }
    SendMessageW(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window.hwnd, WM_LBUTTONUP, 0, at);
}

class HostReleasedByAWorkerItWaitsFor : public ::testing::TestWithParam<WaiterCase> {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

// Decided by the message: the release that used to wait for ever now ends the program at once.
TEST_P(HostReleasedByAWorkerItWaitsFor, EndsTheProgramWithTheRuleInsteadOfWaitingForEver) {
    EXPECT_DEATH(ReleaseWhere(GetParam().waiter), kRule);
}

INSTANTIATE_TEST_SUITE_P(Waiters, HostReleasedByAWorkerItWaitsFor,
                         ::testing::Values(WaiterCase{"ClickCallback", Waiter::kClickCallback},
                                           WaiterCase{"DestroyCallback", Waiter::kDestroyCallback},
                                           WaiterCase{"Detached", Waiter::kDetached},
                                           WaiterCase{"AfterAnAnimation", Waiter::kAfterAnAnimation},
                                           WaiterCase{"OwnCall", Waiter::kOwnCall},
                                           WaiterCase{"WindowGone", Waiter::kWindowGone},
                                           WaiterCase{"OwnProcedureAtDestroy", Waiter::kOwnProcedureAtDestroy},
                                           WaiterCase{"SentIntoAPause", Waiter::kSentIntoAPause}),
                         [](const ::testing::TestParamInfo<WaiterCase>& info) { return std::string(info.param.name); });

class DetachedHostRelease : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_F(DetachedHostRelease, OnAWorkerEndsAtOnceWhileTheWindowLivesOn) {
    TestWindow window(200, 150, WS_POPUP);
    auto host = std::make_unique<HostWindow>();
    ASSERT_TRUE(host->Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
    TestElement element;
    element.Make(window.hwnd, {20, 20, 40, 30});
    host->OnDestroy(window.hwnd);
    ASSERT_FALSE(host->IsAttached());

    RunOnWorker([&] { host.reset(); });

    EXPECT_EQ(host, nullptr);
    EXPECT_TRUE(IsWindow(window.hwnd));
    EXPECT_EQ(window.Procedure(), TestWindow::OwnProcedure());
    EXPECT_EQ(GetHostOfWindow(window.hwnd), 0u);
    EXPECT_FALSE(element.IsCreated());
    DrainQueue();
}

// ---- A release that waits answers the window's thread.

constexpr UINT kToTheWorker = WM_APP + 12;
constexpr UINT kSendToTheWorker = WM_APP + 14;

struct AnsweringRelease {
    std::unique_ptr<HostWindow> host;
    std::unique_ptr<BackgroundWork> worker;
    std::unique_ptr<BackgroundWork> sender;
    std::unique_ptr<TestWindow> workersOwn;  // made and destroyed on the worker
    std::atomic<HWND> workersWindow{nullptr};
    HWND handlersWindow = nullptr;
    bool answered = false;
};
AnsweringRelease* g_answering = nullptr;

// Run for a message that another thread sends into the same pause, after the release's: this
// thread sends to the worker's window and waits for the answer. The release was found in the
// pause and is not asked again before the pause is over.
LRESULT CALLBACK SendingToTheWorker(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kSendToTheWorker && g_answering) {
        DWORD_PTR answer = 0;
        g_answering->answered = SendMessageTimeoutW(g_answering->workersWindow, kToTheWorker, 0, 0, SMTO_NORMAL,
                                                    kHangMs, &answer) != 0;
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

// The first pause of the opening animation starts a worker that makes a window and then releases
// the host; the release's call comes straight into the pause, so the release waits for the
// opening to return. Then another thread sends this thread the message that sends to the worker;
// the pause answers both, in that order.
void ReleaseThenSendToTheWorker(DWORD) {
    AnsweringRelease& r = *g_answering;
    if (r.worker) return;
    r.worker = std::make_unique<BackgroundWork>(
        [&r] {
            r.workersOwn = std::make_unique<TestWindow>(50, 50, WS_POPUP);
            r.workersWindow = r.workersOwn->hwnd;
            r.host.reset();
            r.workersOwn.reset();
        },
        "the worker's release");
    if (!r.worker->AwaitSentMessage("the release to the window's thread")) return;
    // The release's send counts as seen: the next wait wakes for the sender's send alone.
    GetQueueStatus(QS_SENDMESSAGE);
    const HWND target = r.handlersWindow;
    r.sender = std::make_unique<BackgroundWork>([target] { SendMessageW(target, kSendToTheWorker, 0, 0); },
                                                "the sender of the message that sends to the worker");
    r.sender->AwaitSentMessage("the message that sends to the worker");
}

class ReleaseAtTheGate : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_F(ReleaseAtTheGate, AnswersWhatTheWindowsThreadSendsWhileItWaits) {
    TestWindow window(200, 150, WS_POPUP);
    AnsweringRelease release;
    release.host = std::make_unique<HostWindow>();
    ASSERT_TRUE(release.host->Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
    release.host->animationSeams = {&PresentNothing, &ReleaseThenSendToTheWorker};
    release.handlersWindow = MakeWindowWith(L"ReleaseWaitedForSender", &SendingToTheWorker, HWND_MESSAGE, 0, 0, 0);
    g_answering = &release;

    release.host->Show(kEffectFade);
    ASSERT_NE(release.worker, nullptr) << "the opening never paused";
    ASSERT_NE(release.sender, nullptr);
    release.sender->Finish();
    release.worker->Finish();
    g_answering = nullptr;
    DestroyWindow(release.handlersWindow);

    EXPECT_TRUE(release.answered) << "the waiting release did not answer the window's thread";
    EXPECT_EQ(release.host, nullptr);
    DrainQueue();
}

}  // namespace
