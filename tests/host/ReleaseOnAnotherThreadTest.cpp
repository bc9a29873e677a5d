// Releasing a created control on another thread than the window's (the installer's worker does):
// all of its teardown runs on the window's thread, which uses its timers, caret, input context,
// pictures, surfaces and DC.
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
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CaptionButton.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/GlowButton.h"
#include "toolkit/controls/ImageBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/MenuItemElement.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/controls/ScrollBar.h"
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

}  // namespace
