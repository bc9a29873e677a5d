#pragma once
// The toolkit's popup windows: the message box and the popup menus are top-level windows of their
// own, each driven by a HostWindow. CreatePopupWindow makes every such window; window properties
// identify a popup and link the windows of a menu cascade; PopupMessageCallback, registered as the
// message callback of every popup's host, closes the popup on Escape or when the activation leaves
// it and removes the popup properties when the window is destroyed.
//
// The creator sets kPopupFlagsProperty right after creating the window, attaches a host and
// registers the callback. Everything runs on the thread that creates the window.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/host/MessageSkip.h"

namespace toolkit {

// Window properties of popups (values are handles or small integers).
inline constexpr wchar_t kPopupFlagsProperty[] = L"Re_Wnd_Flags";
inline constexpr wchar_t kMessageBoxIconProperty[] = L"Re_DovazeVA_MsgBox";
inline constexpr wchar_t kMenuRootProperty[] = L"Re_DovazeVA_Host";      // root popup of the cascade
inline constexpr wchar_t kMenuSubmenuProperty[] = L"Re_DovazeVA_Sub";    // open submenu popup, or 0
inline constexpr wchar_t kMenuActiveItemProperty[] = L"Re_DovazeVA_Act"; // item whose submenu is open
inline constexpr wchar_t kMenuEventProperty[] = L"Re_DovazeVA_Event";    // owner's element under the cursor
inline constexpr wchar_t kMenuColourProperty[] = L"Re_DovazeVA_pWnd";    // a colour of the menu's look

// Values of kPopupFlagsProperty.
enum PopupKind : int {
    kPopupMenu = 1,
    kPopupClosesWhenInactive = 2,  // a popup that closes itself when it loses activation
    kPopupMessageBox = 3,
};

// Arguments of CreatePopupWindow; absent ones take the defaults noted.
struct PopupWindowOptions {
    std::optional<HWND> owner{};            // none
    std::optional<std::string> title{};     // empty; ANSI
    std::optional<int> x{};                 // centred in the work area
    std::optional<int> y{};                 // centred in the work area
    std::optional<int> width{};             // 380
    std::optional<int> height{};            // 250
    std::optional<std::string> className{}; // "Re_DovazeVA"; ANSI
    std::optional<DWORD> style{};  // WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU
    std::optional<DWORD> exStyle{};         // 0
    std::optional<bool> show{};             // false
};

// A new top-level popup window with the window's icons set (falling back to its class's), shown
// when asked; nullptr when the window cannot be created.
HWND CreatePopupWindow(const PopupWindowOptions& options = {});

// The thread message that wakes a loop waiting for the thread's next message once its popup is
// gone, however the popup went (its owner closed, a message from another thread); wParam names
// the popup. The popup callback posts it on WM_DESTROY, and the popup's loop takes it.
inline constexpr UINT kPopupWakeMessage = 10280;
void PostPopupWake(HWND popup);
// Takes the popup's wake from the thread's queue, with those of popups whose loops no longer run;
// no other message is touched.
void TakePopupWake(HWND popup);

// The message callback of every popup's host; always -1, so the host goes on with the message.
// A destroyed popup wakes its thread's message loop with a null message: a popup destroyed inside
// GetMessageW (a message sent from another thread, its owner destroyed that way) leaves no loop
// waiting for it. A menu popup destroyed while it is its owner popup's open submenu leaves that
// owner's submenu and active-item links cleared.
LRESULT PopupMessageCallback(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// The window or the handle a popup property holds, read whole (pointer-sized); 0 for none.
HWND PropertyWindow(HWND window, const wchar_t* name);
std::uintptr_t PropertyHandle(HWND window, const wchar_t* name);
void SetPropertyHandle(HWND window, const wchar_t* name, std::uintptr_t value);
// The small integer a popup property holds (a kind, an icon value); 0 for none.
int PropertyValue(HWND window, const wchar_t* name);
void SetPropertyValue(HWND window, const wchar_t* name, int value);

// GetMessageW or a stand-in that tests put in its place.
using GetMessageRoutine = BOOL(WINAPI*)(LPMSG message, HWND window, UINT first, UINT last);
// How every popup loop of the process (menus and message boxes alike) takes its next message:
// GetMessageW, unless a test has put a routine in its place that steps its script before each
// wait. Set gives the routine replaced. UI thread only.
GetMessageRoutine PopupLoopGetMessage();
GetMessageRoutine SetPopupLoopGetMessage(GetMessageRoutine routine);

// A modal popup's message loop: dispatches the thread's messages, but those `skip` names, until the
// popup window is gone, and takes the popup's wake. A failed GetMessageW (-1) or a quit message ends
// the loop too: a popup still there is then destroyed with the windows it owns, and the quit is
// posted again with its code, so that every loop outside this one, the program's last, sees it.
// True when a quit ended the loop.
bool RunPopupLoop(HWND popup, MessageSkip skip = nullptr);

}  // namespace toolkit
