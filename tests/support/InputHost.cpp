/*
 * InputHost attaches a HostWindow to a TestWindow, routes every mouse and focus callback to Record
 * instantiations that append to one process-wide call log, and routes the system mouse actions to
 * recorders that count drags, size edges and maximise toggles. Both logs are function-local
 * statics that each new InputHost clears, so only one should be live at a time. Mouse and Send
 * deliver through SendMessageW, so the logs are complete when they return.
 */
#include "tests/support/InputHost.h"

#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;

namespace testing_support {
namespace {

// One instantiation per Event gives each callback a plain function pointer that still records
// which event fired.
template <Event E>
void Record(HWND, Handle element, WPARAM wParam, LPARAM lParam, int kind) {
    InputHost::Calls().push_back({E, element, wParam, lParam, kind});
}

void RecordDrag(HWND) { ++InputHost::SystemMouse().drags; }
void RecordSize(HWND, int edge) { InputHost::SystemMouse().sizeEdges.push_back(edge); }
void RecordToggle(HWND) { ++InputHost::SystemMouse().maximiseToggles; }

}  // namespace

InputHost::InputHost(int width, int height, std::optional<int> captionFlags, const wchar_t* title)
    : window(width, height, WS_OVERLAPPEDWINDOW, title) {
    // The toolkit is initialised and the logs cleared before the host attaches and any callback
    // can fire.
    InitToolkit();
    Calls().clear();
    SystemMouse() = {};
    host.systemMouse = {&RecordDrag, &RecordSize, &RecordToggle};
    host.Attach(window.hwnd, std::nullopt, 0x336699, captionFlags, std::nullopt, std::nullopt, std::nullopt, false);
    host.SetMouseDownCallback(&Record<Event::kMouseDown>);
    host.SetMouseUpCallback(&Record<Event::kMouseUp>);
    host.SetClickCallback(&Record<Event::kClick>);
    host.SetDoubleClickCallback(&Record<Event::kDoubleClick>);
    host.SetRightDownCallback(&Record<Event::kRightDown>);
    host.SetRightUpCallback(&Record<Event::kRightUp>);
    host.SetMouseEnterCallback(&Record<Event::kEnter>);
    host.SetMouseLeaveCallback(&Record<Event::kLeave>);
    host.SetGotFocusCallback(&Record<Event::kGotFocus>);
    host.SetLostFocusCallback(&Record<Event::kLostFocus>);
}

InputHost::~InputHost() {
    // Capture held by this window is released before the window is destroyed.
    if (GetCapture() == window.hwnd) ReleaseCapture();
    if (IsWindow(window.hwnd)) DestroyWindow(window.hwnd);
}

LRESULT InputHost::Mouse(UINT msg, int x, int y, WPARAM wParam) {
    return SendMessageW(window.hwnd, msg, wParam, MAKELPARAM(x, y));
}

LRESULT InputHost::Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(window.hwnd, msg, wParam, lParam);
}

void InputHost::Click(int x, int y) {
    Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    // The button-up carries no key flags, because no button is down after it.
    Mouse(WM_LBUTTONUP, x, y);
}

std::vector<EventCall>& InputHost::Calls() {
    static std::vector<EventCall> calls;
    return calls;
}

std::vector<EventCall> InputHost::CallsOf(Event event) {
    std::vector<EventCall> found;
    for (const EventCall& call : Calls())
        if (call.event == event) found.push_back(call);
    return found;
}

SystemMouseLog& InputHost::SystemMouse() {
    static SystemMouseLog log;
    return log;
}

Handle MakeElement(testing_support::TestElement& element, HWND window, const RectF& rect, int kind, int interactive,
                   std::optional<int> cursorId) {
    // Elements made here are always visible, with the given interactivity and cursor.
    return element.Create(window, rect, kind, 1, {.interactive = interactive, .cursorId = cursorId});
}

Handle MakeChild(testing_support::TestElement& element, const Element& parent, const RectF& rect) {
    return element.Create(parent, rect, kKindButton, 1);
}

std::vector<UINT> MessagesOf(const testing_support::TestElement& element) {
    std::vector<UINT> messages;
    for (const testing_support::ReceivedMessage& m : element.log)
        if (m.msg != WM_PAINT && m.msg != WM_CREATE) messages.push_back(m.msg);
    return messages;
}

const testing_support::ReceivedMessage* Find(const testing_support::TestElement& element, UINT msg) {
    for (const testing_support::ReceivedMessage& m : element.log)
        if (m.msg == msg) return &m;
    return nullptr;
}

}  // namespace testing_support
