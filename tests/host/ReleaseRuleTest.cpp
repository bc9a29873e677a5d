// Where and when a host may be released: on the thread that attached it, outside its own calls;
// once detached with no call under way, on any thread. Any other release ends the program with
// the rule's message before anything is taken apart. Each case is ordered by events and joins,
// never by time: what the other thread is doing when the release comes is fixed by the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/Waits.h"
#include "tests/support/Worker.h"
#include "toolkit/base/WinOwners.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;

namespace {

// The rule's message, and nothing of the host taken apart before it: once a case has set up the
// release, an element's destruction writes to stderr.
constexpr char kRuleFirst[] = "^toolkit: a HostWindow was released against its rule";
// abort's exit code in this C runtime.
constexpr int kAbortExitCode = 3;

void SayTakenApart(TestElement&, UINT msg) {
    if (msg == WM_DESTROY) std::fputs("an element was taken apart\n", stderr);
}

using OwnWindow = UniqueResource<ZeroIsEmpty<HWND, &DestroyWindow>>;

// A message-only window of the calling thread whose kRunWork runs g_work.
constexpr UINT kRunWork = WM_APP + 21;
void (*g_work)() = nullptr;
LRESULT CALLBACK WorkProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kRunWork && g_work) {
        g_work();
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}
OwnWindow MakeWorkWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &WorkProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ReleaseRuleWork";
    RegisterClassW(&wc);  // fails harmlessly once registered
    return OwnWindow(
        CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr));
}

// The host under test, with one element and the window it is attached to.
struct Scene {
    std::unique_ptr<TestWindow> window = std::make_unique<TestWindow>(200, 150, WS_POPUP);
    std::unique_ptr<HostWindow> host = std::make_unique<HostWindow>();
    TestElement element;
    bool Attach() {
        if (!host->Attach(window->hwnd, std::nullopt, 0x000000, 0, 200)) return false;
        element.Make(window->hwnd, {20, 20, 40, 30});
        return element.IsCreated();
    }
};
Scene* g_scene = nullptr;
void ReleaseTheHost() { g_scene->host.reset(); }

// A worker makes a call of the host whose window is gone: Show, which then runs where it is
// called and first handles the worker's own messages, among them g_work's.
void ShowOnThisThreadRunningTheWork() {
    const OwnWindow workWindow = MakeWorkWindow();
    PostMessageW(workWindow.Get(), kRunWork, 0, 0);
    g_scene->host->Show(0);
}

// Inside that call, the worker lets the attaching thread release the host and waits until it has.
KernelHandle g_inside;
KernelHandle g_released;
void WaitForTheReleaseInsideTheCall() {
    SetEvent(g_inside.Get());
    AwaitHandle(g_released.Get(), "the release beside the worker's call");
}

enum class Where {
    kOwnThread,                 // the attaching thread, nothing under way
    kNeverAttachedOnAWorker,    // a worker, the host never attached
    kWorkerAfterTheWindowWent,  // a worker, the window destroyed on its thread before
    kWorkerAfterADetach,        // a worker, the owner detached the host, the window lives on
    kInsideItsOwnCall,          // the attaching thread, from a click callback of the host
    kWorkerWhileAttached,       // a worker, the host attached and idle on its thread
    kWorkerInsideItsCall,       // a worker, from within the host's call it makes itself
    kOwnThreadBesideACall,      // the attaching thread, while a worker is inside a host's call
};

void ReleaseWhere(Where where) {
    Scene scene;
    g_scene = &scene;
    if (where != Where::kNeverAttachedOnAWorker && !scene.Attach()) {
        std::fputs("the scene's host did not attach\n", stderr);
        return;
    }
    const auto release = [&scene](auto&& how) {
        scene.element.onMessage = &SayTakenApart;
        how();
    };
    switch (where) {
    case Where::kOwnThread:
        release(&ReleaseTheHost);
        return;
    case Where::kNeverAttachedOnAWorker:
    case Where::kWorkerWhileAttached:
        release([] { RunOnWorker(&ReleaseTheHost); });
        return;
    case Where::kWorkerAfterTheWindowWent:
        scene.window.reset();
        release([] { RunOnWorker(&ReleaseTheHost); });
        return;
    case Where::kWorkerAfterADetach:
        scene.host->OnDestroy(scene.window->hwnd);
        release([] { RunOnWorker(&ReleaseTheHost); });
        return;
    case Where::kInsideItsOwnCall:
        scene.host->SetClickCallback([](HWND, Handle, WPARAM, LPARAM, int) { ReleaseTheHost(); });
        release([&scene] {
            const LPARAM at = MAKELPARAM(30, 30);
            SendMessageW(scene.window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(scene.window->hwnd, WM_LBUTTONUP, 0, at);
        });
        return;
    case Where::kWorkerInsideItsCall:
        scene.window.reset();
        g_work = &ReleaseTheHost;
        release([] { RunOnWorker(&ShowOnThisThreadRunningTheWork); });
        return;
    case Where::kOwnThreadBesideACall: {
        scene.window.reset();
        g_inside.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        g_released.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        g_work = &WaitForTheReleaseInsideTheCall;
        BackgroundWork worker(&ShowOnThisThreadRunningTheWork, "the worker inside the host's call");
        if (!AwaitHandle(g_inside.Get(), "the worker inside the host's call")) return;
        release(&ReleaseTheHost);
        SetEvent(g_released.Get());
        worker.Finish();
        return;
    }
    }
}

struct RuleCase {
    const char* name;
    Where where;
    bool allowed;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class HostReleaseRule : public ::testing::TestWithParam<RuleCase> {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

// An allowed release runs in a child as well, so that every row is decided the same way: the
// child ends with 0 once the release has returned.
TEST_P(HostReleaseRule, IsAllowedOrEndsTheProgramBeforeAnythingIsTakenApart) {
    const RuleCase& c = GetParam();
    if (c.allowed) {
        EXPECT_EXIT(
            {
                ReleaseWhere(c.where);
                std::fputs("released\n", stderr);
                std::fflush(stderr);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "released");
    } else {
        EXPECT_EXIT(ReleaseWhere(c.where), ::testing::ExitedWithCode(kAbortExitCode), kRuleFirst);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostReleaseRule,
    ::testing::Values(RuleCase{"OwnThread", Where::kOwnThread, true},
                      RuleCase{"NeverAttachedOnAWorker", Where::kNeverAttachedOnAWorker, true},
                      RuleCase{"WorkerAfterTheWindowWent", Where::kWorkerAfterTheWindowWent, true},
                      RuleCase{"WorkerAfterADetach", Where::kWorkerAfterADetach, true},
                      RuleCase{"InsideItsOwnCall", Where::kInsideItsOwnCall, false},
                      RuleCase{"WorkerWhileAttached", Where::kWorkerWhileAttached, false},
                      RuleCase{"WorkerInsideItsCall", Where::kWorkerInsideItsCall, false},
                      RuleCase{"OwnThreadBesideACall", Where::kOwnThreadBesideACall, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// What an allowed release leaves, seen in this process: the window gets its own procedure back
// and no host property, and the elements are left not created.
class HostReleaseRuleAllowed : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_F(HostReleaseRuleAllowed, OnItsOwnThreadLetsGoOfTheWindowAndItsElements) {
    Scene scene;
    ASSERT_TRUE(scene.Attach());
    scene.host.reset();
    EXPECT_EQ(scene.window->Procedure(), TestWindow::OwnProcedure());
    EXPECT_EQ(GetHostOfWindow(scene.window->hwnd), 0u);
    EXPECT_EQ(scene.element.Count(WM_DESTROY), 1);
    EXPECT_FALSE(scene.element.IsCreated());
    DrainQueue();
}

TEST_F(HostReleaseRuleAllowed, OnAWorkerAfterADetachLeavesTheWindowAsItWas) {
    Scene scene;
    ASSERT_TRUE(scene.Attach());
    scene.host->OnDestroy(scene.window->hwnd);
    ASSERT_FALSE(scene.host->IsAttached());
    RunOnWorker([&] { scene.host.reset(); });
    EXPECT_TRUE(IsWindow(scene.window->hwnd));
    EXPECT_EQ(scene.window->Procedure(), TestWindow::OwnProcedure());
    EXPECT_EQ(GetHostOfWindow(scene.window->hwnd), 0u);
    EXPECT_FALSE(scene.element.IsCreated());
    DrainQueue();
}

}  // namespace
