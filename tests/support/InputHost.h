#pragma once
// An attached host on a test window with every callback recording into one log, and the system's
// move and size loops replaced by recorders: a test can press anywhere without starting a loop
// that would never end.
#include <windows.h>

#include <optional>
#include <vector>

#include "tests/support/HostTestWindow.h"
#include "tests/support/HostFixture.h"
#include "toolkit/host/HostWindow.h"

namespace testing_support {

enum class Event { kMouseDown, kMouseUp, kClick, kDoubleClick, kRightDown, kRightUp, kEnter, kLeave, kGotFocus, kLostFocus };

struct EventCall {
    Event event;
    toolkit::Handle element;
    WPARAM wParam;
    LPARAM lParam;
    int kind;
};

// What reached the system's mouse actions.
struct SystemMouseLog {
    int drags = 0;
    std::vector<int> sizeEdges;
    int maximiseToggles = 0;
};

class InputHost {
public:
    // A window that is not resizable, captioned by the flags (absent: the parts its style asks
    // for); the tests turn on what else they need.
    explicit InputHost(int width = 300, int height = 200, std::optional<int> captionFlags = 0,
                       const wchar_t* title = L"");
    ~InputHost();
    InputHost(const InputHost&) = delete;
    InputHost& operator=(const InputHost&) = delete;

    TestWindow window;
    toolkit::HostWindow host;

    // Sends a mouse message at (x, y), as the system does, and gives the window's answer.
    LRESULT Mouse(UINT msg, int x, int y, WPARAM wParam = 0);
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    void Click(int x, int y);

    // The recorded callbacks, all of them or those of one event.
    static std::vector<EventCall>& Calls();
    static std::vector<EventCall> CallsOf(Event event);
    static SystemMouseLog& SystemMouse();
};

// A created, visible test element on the window (or under a parent element); kind button unless
// given. Every test element of these tests is made here.
toolkit::Handle MakeElement(testing_support::TestElement& element, HWND window, const toolkit::RectF& rect,
                            int kind = toolkit::kKindButton, int interactive = 1,
                            std::optional<int> cursorId = std::nullopt);
toolkit::Handle MakeChild(testing_support::TestElement& element, const toolkit::Element& parent,
                          const toolkit::RectF& rect);

// The messages an element received, in order, without its painting.
std::vector<UINT> MessagesOf(const testing_support::TestElement& element);
// The first received message `msg`, or nullptr.
const testing_support::ReceivedMessage* Find(const testing_support::TestElement& element, UINT msg);

}  // namespace testing_support
