#include "runtime/MessageLoop.h"

#include <windows.h>

#include <optional>

#include "runtime/StartupWindow.h"

namespace runtime {

void RunMessageLoop() {
    MSG message;
    while (StartupWindowHandle()) {
        // PeekMessage also delivers messages sent from other threads, so a window closed by one
        // of those ends the loop as well.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return;
            TranslateMessage(&message);
            DispatchMessageW(&message);
            if (!StartupWindowHandle()) return;
        }
        if (!StartupWindowHandle()) return;
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void Pause(std::uint32_t milliseconds) {
    const std::uint32_t start = GetTickCount();
    std::optional<WPARAM> quit;
    MSG message;
    for (;;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = message.wParam;
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const std::uint32_t now = GetTickCount();
        if (TickDeadlinePassed(start, now, milliseconds)) break;
        // Sleep until a message arrives or until just past the deadline.
        const DWORD left = milliseconds - static_cast<std::uint32_t>(now - start) + 1;
        MsgWaitForMultipleObjectsEx(0, nullptr, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    if (quit) PostQuitMessage(static_cast<int>(*quit));
}

}  // namespace runtime
