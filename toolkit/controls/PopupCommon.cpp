#include "toolkit/controls/PopupCommon.h"

#include <algorithm>
#include <vector>

#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/base/WorkArea.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace toolkit {
namespace {

constexpr int kDefaultWidth = 380;
constexpr int kDefaultHeight = 250;
constexpr DWORD kDefaultStyle = WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU;

// The popups whose loops run on this thread, innermost last.
thread_local std::vector<HWND> t_runningLoops;

// Marks a popup's loop as running for its lifetime.
class RunningLoop {
public:
    explicit RunningLoop(HWND popup) : popup_(popup) { t_runningLoops.push_back(popup); }
    ~RunningLoop() { t_runningLoops.pop_back(); }
    RunningLoop(const RunningLoop&) = delete;
    RunningLoop& operator=(const RunningLoop&) = delete;

private:
    HWND popup_;
};

void PostClose(HWND window) {
    // A popup whose link is missing or stale has nothing to close.
    if (window && IsWindow(window)) PostMessageW(window, WM_CLOSE, 0, 0);
}

// A stored root handle may outlive its popup and name another window since: it is closed only
// while it is still a menu popup that is the root of its cascade.
void PostCloseToRoot(HWND root) {
    if (root && PropertyValue(root, kPopupFlagsProperty) == kPopupMenu &&
        PropertyWindow(root, kMenuRootProperty) == root)
        PostClose(root);
}

void RemoveProperties(HWND window, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* name : names) RemovePropW(window, name);
}

// The owner popup must never post a WM_CLOSE to this window's handle once it is reused.
void UnlinkFromOwnerMenu(HWND window) {
    const HWND owner = GetWindow(window, GW_OWNER);
    if (!owner || PropertyWindow(owner, kMenuSubmenuProperty) != window) return;
    RemoveProperties(owner, {kMenuSubmenuProperty, kMenuActiveItemProperty});
}

}  // namespace

HWND CreatePopupWindow(const PopupWindowOptions& options) {
    WorkArea area;  // all zero when the query fails
    GetWorkArea(area);
    const int width = options.width.value_or(kDefaultWidth);
    const int height = options.height.value_or(kDefaultHeight);
    const int x = options.x.value_or(area.left + (area.width - width) / 2);
    const int y = options.y.value_or(area.top + (area.height - height) / 2);
    const std::wstring className =
        options.className ? AnsiToWide(*options.className) : std::wstring(kToolkitWindowClass);
    const std::wstring title = AnsiToWide(options.title.value_or(std::string()));
    // The class's instance: toolkit start-up registers it for the program's own module.
    std::int32_t creationData = 0;
    HWND window = CreateWindowExW(options.exStyle.value_or(0), className.c_str(), title.c_str(),
                                  options.style.value_or(kDefaultStyle), x, y, width, height,
                                  options.owner.value_or(nullptr), nullptr, GetModuleHandleW(nullptr), &creationData);
    if (!window) return nullptr;
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(GetWindowIcon(window, false)));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(GetWindowIcon(window, true)));
    if (options.show.value_or(false)) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    }
    return window;
}

void PostPopupWake(HWND popup) {
    PostThreadMessageW(GetCurrentThreadId(), kPopupWakeMessage, reinterpret_cast<WPARAM>(popup), 0);
}

void TakePopupWake(HWND popup) {
    const HWND threadMessagesOnly = reinterpret_cast<HWND>(-1);
    // Wakes of popups whose loops still run further out go back into the queue: those loops wait
    // for them. Any other wake (a submenu's, gone with its root) wakes nothing any more.
    std::vector<MSG> waited;
    MSG message;
    while (PeekMessageW(&message, threadMessagesOnly, kPopupWakeMessage, kPopupWakeMessage, PM_REMOVE)) {
        const auto named = reinterpret_cast<HWND>(message.wParam);
        if (named != popup && std::find(t_runningLoops.begin(), t_runningLoops.end(), named) != t_runningLoops.end())
            waited.push_back(message);
    }
    for (const MSG& other : waited) PostThreadMessageW(GetCurrentThreadId(), other.message, other.wParam, other.lParam);
}

LRESULT PopupMessageCallback(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    const int flags = PropertyValue(window, kPopupFlagsProperty);
    switch (msg) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) break;
        if (flags == kPopupMenu) {
            // Only when the activation leaves the menus altogether does the whole cascade close.
            const HWND activated = reinterpret_cast<HWND>(lParam);
            if (!activated || !PropertyWindow(activated, kMenuRootProperty))
                PostCloseToRoot(PropertyWindow(window, kMenuRootProperty));
        } else if (flags == kPopupClosesWhenInactive) {
            PostClose(window);
        }
        break;
    case WM_KEYDOWN:
        // In a menu a plain key press selects an item by its access key: by the character the
        // key types, never by its key code, which for F1 to F12 and the number pad equals a
        // lower-case letter (F5 is 't', the edit menu's cut). A key that types nothing printable
        // (arrows, Enter, Tab) is offered nothing, so it neither chooses an item nor beeps.
        if (flags == kPopupMenu) {
            const UINT typed = MapVirtualKeyW(static_cast<UINT>(wParam), MAPVK_VK_TO_CHAR) & 0x7FFFFFFF;
            if (typed >= L' ') SendMessageW(window, WM_SYSCHAR, typed, lParam);
        }
        if (wParam == VK_ESCAPE) PostClose(window);
        break;
    case WM_DESTROY:
        if (flags == kPopupMenu) UnlinkFromOwnerMenu(window);
        if (flags == kPopupMenu)
            RemoveProperties(window, {kMenuRootProperty, kMenuSubmenuProperty, kMenuActiveItemProperty,
                                      kMenuEventProperty, kMenuColourProperty});
        else if (flags == kPopupMessageBox)
            RemoveProperties(window, {kMessageBoxIconProperty});
        RemovePropW(window, kPopupFlagsProperty);
        PostPopupWake(window);
        break;
    default:
        break;
    }
    return -1;
}

HWND PropertyWindow(HWND window, const wchar_t* name) { return static_cast<HWND>(GetPropW(window, name)); }

std::uintptr_t PropertyHandle(HWND window, const wchar_t* name) {
    return reinterpret_cast<std::uintptr_t>(GetPropW(window, name));
}

void SetPropertyHandle(HWND window, const wchar_t* name, std::uintptr_t value) {
    SetPropW(window, name, reinterpret_cast<HANDLE>(value));
}

int PropertyValue(HWND window, const wchar_t* name) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(window, name)));
}

void SetPropertyValue(HWND window, const wchar_t* name, int value) {
    SetPropW(window, name, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)));
}

namespace {
GetMessageRoutine g_popupLoopGetMessage = &GetMessageW;
}  // namespace

GetMessageRoutine PopupLoopGetMessage() { return g_popupLoopGetMessage; }

GetMessageRoutine SetPopupLoopGetMessage(GetMessageRoutine routine) {
    const GetMessageRoutine old = g_popupLoopGetMessage;
    g_popupLoopGetMessage = routine;
    return old;
}

bool RunPopupLoop(HWND popup, MessageSkip skip) {
    const GetMessageRoutine getMessage = g_popupLoopGetMessage;
    const RunningLoop running(popup);
    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg{};
    while (IsWindow(popup)) {
        const BOOL got = getMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        if (got == -1) break;  // no queue to read: nothing would ever close the popup
        if (skip && skip(msg, popup)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (IsWindow(popup)) DestroyWindow(popup);
    // A wake still queued (the loop saw its popup gone before the wake came) must not wake a loop
    // outside this one.
    TakePopupWake(popup);
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    return quit;
}

}  // namespace toolkit
