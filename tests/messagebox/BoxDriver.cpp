#include "tests/messagebox/BoxDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "toolkit/controls/PopupCommon.h"
#include "toolkit/controls/ButtonBase.h"
#include "toolkit/controls/Label.h"
#include "toolkit/element/ElementLookup.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/host/HostAnimation.h"

using namespace toolkit;

namespace messagebox_testing {
namespace {

// Far longer than any box of these tests stays open, even on a loaded machine.
constexpr DWORD kWatchdogMs = 30000;
constexpr WPARAM kWatchdogQuitCode = 0x5D06;

// The runs whose boxes are being shown, innermost last.
std::vector<BoxRun*>& Runs() {
    static std::vector<BoxRun*> runs;
    return runs;
}

// The box's loop takes its messages through this while a run shows its box: the run's next step
// comes before each wait.
BOOL WINAPI StepThenGetMessage(LPMSG message, HWND window, UINT first, UINT last) {
    if (!Runs().empty()) Runs().back()->RunNextStep();
    return GetMessageW(message, window, first, last);
}

void CountingPresent(HWND window, HDC surface, SIZE size, const AnimationFrame& frame) {
    if (!Runs().empty()) ++Runs().back()->seen.animationFrames;
    DefaultAnimationSeams().present(window, surface, size, frame);
}

void NoSleep(DWORD) {}

void RecordBox(HWND box, int width, int height) {
    BoxRun& run = *Runs().back();
    SeenBox& seen = run.seen;
    seen.window = box;
    seen.host = FindHostWindow(box);
    seen.size = {width, height};
    GetWindowRect(box, &seen.windowRect);
    if (seen.host) {
        seen.host->animationSeams = {&CountingPresent, &NoSleep};
        seen.focus = seen.host->HP_FOCUS;
    }
    for (Handle h = FindElement(box); h != 0; h = FindElement(box, std::nullopt, h)) {
        Element* element = ElementAt(h);
        if (element->EP_KIND == kKindButton || element->EP_KIND == kKindGlowButton) {
            const auto* button = dynamic_cast<ButtonBase*>(element);
            seen.buttons.push_back({h, element->EP_KIND, button ? button->text : L"", element->EP_RECT,
                                    element->EP_TOOLTIP});
        } else if (element->EP_KIND == kKindLabel) {
            // The message label is made last; the caption's title comes before it.
            if (const auto* label = dynamic_cast<Label*>(element)) {
                seen.labelRect = element->EP_RECT;
                seen.labelText = label->text;
            }
        }
    }
    if (run.prepare) run.prepare(run);
}

// Ends a box that never closes: a quit message ends its loop.
class Watchdog {
public:
    Watchdog() : thread_(GetCurrentThreadId()), done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        worker_ = std::thread([this] {
            if (WaitForSingleObject(done_, kWatchdogMs) == WAIT_TIMEOUT) {
                fired_ = true;
                PostThreadMessageW(thread_, WM_QUIT, kWatchdogQuitCode, 0);
            }
        });
    }
    ~Watchdog() {
        Stop();
        CloseHandle(done_);
    }
    // True when it had to end the box; its quit message is then taken from the queue.
    bool Stop() {
        if (worker_.joinable()) {
            SetEvent(done_);
            worker_.join();
        }
        MSG message;
        if (fired_) PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        return fired_;
    }

private:
    DWORD thread_;
    HANDLE done_;
    bool fired_ = false;
    std::thread worker_;
};

LPARAM PointParam(POINT p) { return MAKELPARAM(p.x, p.y); }

}  // namespace

int BoxRun::Show(HWND owner, const char* text, MessageBoxOptions options) {
    options.prepare = &RecordBox;
    Runs().push_back(this);
    const GetMessageRoutine previous = SetPopupLoopGetMessage(&StepThenGetMessage);
    Watchdog watchdog;
    const int result = ShowMessageBox(owner, text, options);
    watchdogFired = watchdog.Stop();
    SetPopupLoopGetMessage(previous);
    Runs().pop_back();
    EXPECT_FALSE(watchdogFired) << "the box did not close";
    return result;
}

void BoxRun::RunNextStep() {
    if (!seen.window || next_ >= steps_.size()) return;
    steps_[next_++](*this);
}

void BoxRun::ClickAt(POINT point) const {
    PostMessageW(seen.window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point));
    PostMessageW(seen.window, WM_LBUTTONUP, 0, PointParam(point));
}

void BoxRun::ClickButton(int index) const {
    const RectF& r = seen.buttons.at(static_cast<size_t>(index - 1)).rect;
    ClickAt({Trunc(r.x + r.width / 2), Trunc(r.y + r.height / 2)});
}

void BoxRun::PressKey(WPARAM key) const {
    PostMessageW(seen.window, WM_KEYDOWN, key, 1);
    PostMessageW(seen.window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

void BoxRun::PressAccessKey(char key) const {
    constexpr LPARAM kAltDown = 1 << 29;
    PostMessageW(seen.window, WM_SYSCHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)), kAltDown | 1);
}

const SeenButton* FindButton(const SeenBox& box, const std::wstring& text) {
    for (const SeenButton& button : box.buttons)
        if (button.text == text) return &button;
    return nullptr;
}

}  // namespace messagebox_testing
