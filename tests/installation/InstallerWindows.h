#pragma once
// The installer's windows as another program sees them: its main window (found by its title), the
// message boxes it shows over it, and a left click put into a window at a point of its client
// area, the way a user's click arrives. Used by the installation driver and the start-up benchmark.
#include <windows.h>

#include <string>
#include <vector>

namespace installation {

// The toolkit's window class: the installer's message boxes have it (its main window has the
// runtime layer's class).
inline constexpr wchar_t kToolkitWindowClass[] = L"Re_DovazeVA";

// The visible, ownerless window with this title, of any process but `besidesProcess` (0: of any
// process at all); null when there is none.
HWND FindMainWindow(const std::wstring& title, DWORD besidesProcess = 0);

// The process that made the window; 0 when the window is gone.
DWORD ProcessOf(HWND window);

// The visible windows of the toolkit's class that the main window's process shows besides the
// main window itself (its message boxes), in the system's z-order.
std::vector<HWND> FindMessageBoxes(HWND mainWindow);

// One line per visible top-level window (handle, class, title, owner, process, place), for a log.
std::string DescribeWindows();

// A left click at a point of the window, given from the window's top-left corner as the toolkit
// places its elements: the pointer goes to that point of the screen, and the move, press and
// release are posted with the point in client coordinates, as the system reports a user's click
// there. Posting keeps the click at the window whatever lies above it.
bool ClickAt(HWND window, POINT inWindow);

// The centre of a message box's button, counted from 1 at the rightmost, from the box's top-left
// corner: the box places its 70 x 24 buttons 75 pixels apart, 8 pixels from its right edge and
// 35 from its bottom.
POINT MessageBoxButtonCentre(HWND box, int index);

// Polls until the condition holds or the time is up; true when it held.
template <typename Condition>
bool WaitUntil(DWORD milliseconds, Condition condition) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= end) return false;
        Sleep(50);
    }
}

// A click may land while a window still plays its opening animation, which takes no input; it is
// given again after this long without its effect.
inline constexpr DWORD kClickRetryMs = 8000;

// Clicks the point of the window (from its top-left corner) until the effect shows, or the time is up; the number of clicks
// it took, 0 when the effect never showed. Only for clicks that are harmless when repeated.
template <typename Effect>
int ClickUntil(HWND window, POINT inWindow, DWORD milliseconds, Effect effect) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (int clicks = 1; GetTickCount64() < end; ++clicks) {
        ClickAt(window, inWindow);
        if (WaitUntil(kClickRetryMs, effect)) return clicks;
    }
    return 0;
}

}  // namespace installation
