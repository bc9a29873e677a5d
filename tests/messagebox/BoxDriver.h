#pragma once
// Runs a message box as a user meets it. The box's prepare routine records what the box was built
// with (read from its window and its elements) and puts recorders on its host's animation seams;
// the steps of a run's script then run one at a time whenever the box's loop asks for its next
// message, so that the input they post arrives while the box is shown and its loop runs. A
// watchdog ends a box that never closes by a quit message, and the run reports it as a failure.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/BeepRecorder.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/host/HostWindow.h"

namespace messagebox_testing {

// A button of the box as its element has it.
struct SeenButton {
    toolkit::Handle handle = 0;
    int kind = 0;
    std::wstring text;
    toolkit::RectF rect;
    std::string toolTip;
};

// The box as the prepare routine found it.
struct SeenBox {
    HWND window = nullptr;
    toolkit::HostWindow* host = nullptr;
    SIZE size{};         // what the prepare routine was given
    RECT windowRect{};
    std::vector<SeenButton> buttons;  // buttons and glow buttons in sibling order
    toolkit::Handle focus = 0;
    toolkit::RectF labelRect;
    std::wstring labelText;
    int animationFrames = 0;  // frames the opening animation presented
};

class BoxRun;
using BoxStep = std::function<void(BoxRun& run)>;

class BoxRun {
public:
    explicit BoxRun(std::vector<BoxStep> steps = {}) : steps_(std::move(steps)) {}

    // ShowMessageBox with the options, the prepare routine being the run's own; a test's own
    // preparation goes in `prepare`, called after the box is recorded.
    int Show(HWND owner, const char* text, toolkit::MessageBoxOptions options = {});

    SeenBox seen;
    std::function<void(BoxRun& run)> prepare;
    bool watchdogFired = false;

    // Input posted to the box, as the system would post it.
    void ClickButton(int index) const;  // 1-based, a button the box was found with
    void ClickAt(POINT point) const;
    void PressKey(WPARAM key) const;
    void PressAccessKey(char key) const;  // Alt + key

    // Runs the next step, if any; called each time the box's loop asks for a message.
    void RunNextStep();

private:
    std::vector<BoxStep> steps_;
    size_t next_ = 0;
};

using testing_support::BeepRecorder;

// The button with the text, or nullptr.
const SeenButton* FindButton(const SeenBox& box, const std::wstring& text);

}  // namespace messagebox_testing
