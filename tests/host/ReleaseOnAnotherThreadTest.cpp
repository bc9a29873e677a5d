// Releasing a created control, or a host that is still attached, on another thread than the
// window's (the installer's worker does): all of its teardown runs on the window's thread, which
// uses its timers, caret, input context, pictures, surfaces, DC and tooltip window.
#include <gtest/gtest.h>
#include <windows.h>
#include <imm.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/EncodedImage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/ImportSpy.h"
#include "tests/support/Worker.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CaptionButton.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/GlowButton.h"
#include "toolkit/controls/ImageBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/MenuItemElement.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/host/HostAnimation.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;

namespace {

// The system calls that end what a control or a host holds, counted by the thread they run on.
std::atomic<int> g_onWindowThread{0};
std::atomic<int> g_elsewhere{0};
DWORD g_windowThread = 0;

void CountCall() { (GetCurrentThreadId() == g_windowThread ? g_onWindowThread : g_elsewhere)++; }

template <int Slot, class F>
struct Tap;
template <int Slot, class R, class... A>
struct Tap<Slot, R(WINAPI*)(A...)> {
    static inline void* original = nullptr;
    static R WINAPI Call(A... arguments) {
        CountCall();
        return reinterpret_cast<R(WINAPI*)(A...)>(original)(arguments...);
    }
};

struct TeardownSpies {
    template <int Slot, class F>
    void Add(const char* module, const char* function, F) {
        spies.push_back(std::make_unique<ImportSpy>(module, function, reinterpret_cast<void*>(&Tap<Slot, F>::Call)));
        Tap<Slot, F>::original = spies.back()->Original();
        installed = installed && spies.back()->Installed();
    }
    TeardownSpies() {
        Add<0>("user32.dll", "KillTimer", &KillTimer);
        Add<1>("user32.dll", "DestroyCaret", &DestroyCaret);
        Add<2>("user32.dll", "DestroyWindow", &DestroyWindow);
        Add<3>("user32.dll", "ReleaseDC", &ReleaseDC);
        Add<4>("gdi32.dll", "DeleteDC", &DeleteDC);
        Add<5>("gdi32.dll", "DeleteObject", &DeleteObject);
        Add<6>("gdiplus.dll", "GdipDeleteGraphics", &gdip::GdipDeleteGraphics);
        Add<7>("gdiplus.dll", "GdipDisposeImage", &gdip::GdipDisposeImage);
        Add<8>("gdiplus.dll", "GdipDeleteStringFormat", &gdip::GdipDeleteStringFormat);
        Add<9>("gdiplus.dll", "GdipDeleteFont", &gdip::GdipDeleteFont);
        Add<10>("imm32.dll", "ImmAssociateContext", &ImmAssociateContext);
    }
    std::vector<std::unique_ptr<ImportSpy>> spies;
    bool installed = true;
};

void StartCounting() {
    g_windowThread = GetCurrentThreadId();
    g_onWindowThread = 0;
    g_elsewhere = 0;
}

// Releases the object on a worker while this thread, the window's, answers what it carries here;
// counts the teardown calls made meanwhile.
template <class T>
void ReleaseOnWorker(std::unique_ptr<T>& object) {
    const TeardownSpies spies;
    ASSERT_TRUE(spies.installed);
    StartCounting();
    RunOnWorker([&] { object.reset(); });
}

struct ControlCase {
    const char* name;
    // Makes the control on the window, in the state that holds the most (focus, timers, pictures).
    std::function<std::unique_ptr<Element>(HWND window, HostWindow& host)> make;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

std::unique_ptr<Element> MakeButton(HWND window, HostWindow&) {
    auto button = std::make_unique<Button>();
    button->Create(window, 10, 10, 80, 24, "OK(&O)");
    button->Disabled(1);  // posts messages that arrive while the button goes
    return button;
}
std::unique_ptr<Element> MakeGlowButton(HWND window, HostWindow& host) {
    auto button = std::make_unique<GlowButton>();
    button->Create(window, 10, 10, 80, 24, "Go");
    host.SetFocus(button->Self());  // the glow timer runs
    return button;
}
std::unique_ptr<Element> MakeLabel(HWND window, HostWindow&) {
    auto label = std::make_unique<Label>();
    label->Create(window, 10, 10, 120, 20, "label");
    return label;
}
std::unique_ptr<Element> MakeImageBox(HWND window, HostWindow&) {
    auto box = std::make_unique<ImageBox>();
    box->Create(window, 10, 10, 40, 30, EncodeSolidImage(40, 30, 0xFF336699));
    return box;
}
std::unique_ptr<Element> MakeProgressBar(HWND window, HostWindow&) {
    auto bar = std::make_unique<ProgressBar>();
    bar->Create(window, 10, 10, 120, 12);
    return bar;
}
std::unique_ptr<Element> MakeScrollBar(HWND window, HostWindow&) {
    auto bar = std::make_unique<ScrollBar>();
    bar->Create(window, 10, 10, 16, 100);
    return bar;
}
std::unique_ptr<Element> MakeEditBox(HWND window, HostWindow& host) {
    auto box = std::make_unique<EditBox>();
    // A password box holds the window's input context away while it has the focus.
    box->Create(window, 10, 10, 150, 24, {.text = "C:\\Program Files", .inputMode = kEditPassword});
    host.SetFocus(box->Self());  // the caret, its blink timer and the input context are the box's
    EXPECT_NE(box->savedInputContext, nullptr) << "the box holds the window's input context";
    return box;
}
std::unique_ptr<Element> MakeMenuItem(HWND window, HostWindow&) {
    auto item = std::make_unique<MenuItemElement>();
    MenuItemRecord record;
    record.text = L"Cut(&T)";  // an access key, a string format and a caption to paint
    item->Create(window, 8, 4, 120, 22, record);
    return item;
}
std::unique_ptr<Element> MakeCaptionButton(HWND window, HostWindow&) {
    auto button = std::make_unique<CaptionButton>();
    button->Create(window, 150, 7, 39, 19, kCaptionButtonClose);
    return button;
}

class ReleaseOnAnotherThread : public ::testing::TestWithParam<ControlCase> {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_P(ReleaseOnAnotherThread, EndsEverythingTheControlHoldsOnTheWindowsThread) {
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
    std::unique_ptr<Element> control = GetParam().make(window.hwnd, host);
    ASSERT_TRUE(control->IsCreated());
    const Handle handle = control->Self();

    ReleaseOnWorker(control);
    EXPECT_EQ(g_elsewhere, 0) << "teardown calls made on the releasing thread";
    EXPECT_GT(g_onWindowThread, 0) << "the control's surface at least goes on the window's thread";
    EXPECT_FALSE(host.IsLiveElement(handle));
    EXPECT_EQ(host.HP_FIRSTCHILD, 0u);
    EXPECT_EQ(host.HP_FOCUS, 0u);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &info));
    EXPECT_EQ(info.hwndCaret, nullptr) << "a caret is left on the window's thread";
    const HIMC inputContext = ImmGetContext(window.hwnd);
    EXPECT_NE(inputContext, nullptr) << "the window's input context was not given back";
    if (inputContext) ImmReleaseContext(window.hwnd, inputContext);
    DrainQueue();  // what was posted to the control arrives after it went
}

INSTANTIATE_TEST_SUITE_P(Controls, ReleaseOnAnotherThread,
                         ::testing::Values(ControlCase{"Button", &MakeButton}, ControlCase{"GlowButton", &MakeGlowButton},
                                           ControlCase{"Label", &MakeLabel}, ControlCase{"ImageBox", &MakeImageBox},
                                           ControlCase{"ProgressBar", &MakeProgressBar},
                                           ControlCase{"ScrollBar", &MakeScrollBar},
                                           ControlCase{"EditBox", &MakeEditBox},
                                           ControlCase{"MenuItem", &MakeMenuItem},
                                           ControlCase{"CaptionButton", &MakeCaptionButton}),
                         [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

class HostReleaseOnAnotherThread : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_F(HostReleaseOnAnotherThread, DetachesOnTheWindowsThreadWithItsElementsAndTooltipWindow) {
    TestWindow window(200, 150, WS_POPUP);
    auto host = std::make_unique<HostWindow>();
    ASSERT_TRUE(host->Attach(window.hwnd, std::nullopt, 0x000000, std::nullopt, 200));
    const HWND toolTip = host->HP_TOOLTIPWINDOW;
    ASSERT_TRUE(IsWindow(toolTip));
    TestElement parent, child;
    parent.Make(window.hwnd, {10, 10, 60, 60});
    ASSERT_NE(child.Create(parent, {20, 20, 10, 10}, kKindButton, 1), 0u);

    ReleaseOnWorker(host);
    EXPECT_EQ(g_elsewhere, 0) << "teardown calls made on the releasing thread";
    EXPECT_FALSE(IsWindow(toolTip)) << "the tooltip window is left behind";
    EXPECT_EQ(window.Procedure(), TestWindow::OwnProcedure());
    EXPECT_EQ(GetHostOfWindow(window.hwnd), 0u);
    for (const TestElement* element : {&parent, &child}) {
        EXPECT_FALSE(element->IsCreated());
        ASSERT_EQ(element->Count(WM_DESTROY), 1);
        for (const ReceivedMessage& m : element->log) {
            if (m.msg == WM_DESTROY) {
                EXPECT_EQ(m.thread, GetCurrentThreadId());
            }
        }
    }
    DrainQueue();
}

// The window is destroyed on its own thread while a worker releases its host: the worker's call
// reaches the window only once the host has put the old procedure back, and is not carried.
std::unique_ptr<HostWindow>* g_racedHost = nullptr;
std::unique_ptr<BackgroundWork>* g_racingRelease = nullptr;

LRESULT ReleaseOnWorkerAtDestroy(HWND, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_DESTROY) return -1;
    *g_racingRelease = std::make_unique<BackgroundWork>([] { g_racedHost->reset(); }, "the worker's release");
    // The worker's call is waiting for this thread when the host's own detach begins.
    (*g_racingRelease)->AwaitSentMessage("the release to the window's thread");
    return -1;
}

TEST_F(HostReleaseOnAnotherThread, WaitsForTheWindowsOwnDestructionInsteadOfTearingDownBesideIt) {
    TestWindow window(200, 150, WS_POPUP);
    auto host = std::make_unique<HostWindow>();
    ASSERT_TRUE(host->Attach(window.hwnd, std::nullopt, 0x000000, std::nullopt, 200));
    TestElement element;
    element.Make(window.hwnd, {10, 10, 60, 60});
    std::unique_ptr<BackgroundWork> release;
    g_racedHost = &host;
    g_racingRelease = &release;
    host->SetMessageCallback(&ReleaseOnWorkerAtDestroy);
    const TeardownSpies spies;
    ASSERT_TRUE(spies.installed);
    StartCounting();

    DestroyWindow(window.hwnd);
    ASSERT_NE(release, nullptr);
    release->Finish();
    EXPECT_EQ(host, nullptr);
    EXPECT_EQ(g_elsewhere, 0) << "teardown calls made on the releasing thread beside the window's own";
    EXPECT_EQ(element.Count(WM_DESTROY), 1);
    EXPECT_FALSE(element.IsCreated());
    DrainQueue();
}

// A worker releases the host while its window plays the opening animation: the release reaches the
// window's thread in a pause between two frames, and waits there until the opening has returned.
struct OpeningRelease {
    std::unique_ptr<HostWindow> host;
    std::unique_ptr<BackgroundWork> worker;
    bool opening = false;
    int framesAfterTheRelease = 0;
    bool destroyedWhileOpening = false;
};
OpeningRelease* g_opening = nullptr;

void PresentNothing(HWND, HDC, SIZE, const AnimationFrame&) {
    if (g_opening->worker) ++g_opening->framesAfterTheRelease;
}

// The first pause starts the worker and waits until its call is queued for this thread, which the
// pause then handles with its other messages; no pause waits for time.
void ReleaseInTheFirstPause(DWORD) {
    if (g_opening->worker) return;
    g_opening->worker = std::make_unique<BackgroundWork>([] { g_opening->host.reset(); }, "the worker's release");
    g_opening->worker->AwaitSentMessage("the release to the window's thread");
}

TEST_F(HostReleaseOnAnotherThread, DuringTheOpeningAnimationWaitsForItsLastFrame) {
    TestWindow window(200, 150, WS_POPUP);
    OpeningRelease release;
    g_opening = &release;
    release.host = std::make_unique<HostWindow>();
    ASSERT_TRUE(release.host->Attach(window.hwnd, std::nullopt, 0x336699, 0, 200));
    release.host->animationSeams = {&PresentNothing, &ReleaseInTheFirstPause};
    TestElement element;
    element.Make(window.hwnd, {10, 10, 60, 30});
    element.onMessage = [](TestElement&, UINT msg) {
        if (msg == WM_DESTROY && g_opening->opening) g_opening->destroyedWhileOpening = true;
    };

    release.opening = true;
    release.host->Show(kEffectZoom);
    release.opening = false;
    ASSERT_NE(release.worker, nullptr) << "the opening never paused";
    release.worker->Finish();

    EXPECT_FALSE(release.destroyedWhileOpening) << "the host was taken apart under its opening animation";
    EXPECT_GT(release.framesAfterTheRelease, 1) << "the opening stopped at the release";
    EXPECT_EQ(release.host, nullptr);
    EXPECT_EQ(element.Count(WM_DESTROY), 1);
    EXPECT_FALSE(element.IsCreated());
    EXPECT_EQ(GetHostOfWindow(window.hwnd), 0u);
    DrainQueue();
    g_opening = nullptr;
}

// A worker releases the host while the system's move or size loop has the mouse, started by a
// press that goes the whole way (the host's mouse input, the system's own loop, no stand-ins): the release's call comes straight into the loop, waits there
// until the loop has ended, and the host goes after it, with no rule broken.
struct SystemLoopCase {
    const char* name;
    bool resizable;
    POINT (*press)(const HostWindow& host);  // where the press lands
};
void PrintTo(const SystemLoopCase& c, std::ostream* os) { *os << c.name; }

POINT OnTheTitle(const HostWindow& host) {
    const RectF title = host.HP_TITLE.EP_RECT;
    return {static_cast<LONG>(title.x + title.width / 2), static_cast<LONG>(title.y + title.height / 2)};
}
POINT OnTheRightEdge(const HostWindow& host) { return {host.HP_SIZE.cx - 2, host.HP_SIZE.cy / 2}; }

struct LoopRelease {
    std::unique_ptr<HostWindow> host;
    std::unique_ptr<BackgroundWork> worker;
    bool looping = false;
    bool destroyedInTheLoop = false;
};
LoopRelease* g_loop = nullptr;

// When the loop begins, the worker's release starts and its call is queued for this thread; then
// the button's release is posted. The loop answers the call before it takes the posted release,
// which ends it.
LRESULT ReleaseWhenTheLoopBegins(HWND window, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_ENTERSIZEMOVE && !g_loop->worker) {
        g_loop->looping = true;
        g_loop->worker = std::make_unique<BackgroundWork>([] { g_loop->host.reset(); }, "the worker's release");
        g_loop->worker->AwaitSentMessage("the release to the window's thread");
        PostMessageW(window, WM_LBUTTONUP, 0, 0);
    }
    if (msg == WM_EXITSIZEMOVE) g_loop->looping = false;
    return -1;
}

class ReleaseDuringASystemLoopSerial : public ::testing::TestWithParam<SystemLoopCase> {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_P(ReleaseDuringASystemLoopSerial, WaitsUntilTheLoopHasEnded) {
    TestWindow window(200, 150, WS_POPUP, L"Drag");
    LoopRelease release;
    g_loop = &release;
    release.host = std::make_unique<HostWindow>();
    ASSERT_TRUE(release.host->Attach(window.hwnd, std::nullopt, 0x336699, kCaptionTitle, 200, std::nullopt,
                                     std::nullopt, GetParam().resizable));
    release.host->SetMessageCallback(&ReleaseWhenTheLoopBegins);
    TestElement element;
    element.Make(window.hwnd, {10, 60, 40, 30});
    element.onMessage = [](TestElement&, UINT msg) {
        if (msg == WM_DESTROY && g_loop->looping) g_loop->destroyedInTheLoop = true;
    };
    ShowWindow(window.hwnd, SW_SHOWNORMAL);
    const POINT at = GetParam().press(*release.host);

    SendMessageW(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ASSERT_NE(release.worker, nullptr) << "the press started no system loop";
    release.worker->Finish();

    EXPECT_FALSE(release.destroyedInTheLoop) << "the host was taken apart inside the loop";
    EXPECT_EQ(release.host, nullptr);
    EXPECT_FALSE(element.IsCreated());
    EXPECT_EQ(GetHostOfWindow(window.hwnd), 0u);
    DrainQueue();
    g_loop = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Loops, ReleaseDuringASystemLoopSerial,
                         ::testing::Values(SystemLoopCase{"MoveByTheCaption", false, &OnTheTitle},
                                           SystemLoopCase{"SizeByTheRightEdge", true, &OnTheRightEdge}),
                         [](const ::testing::TestParamInfo<SystemLoopCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
