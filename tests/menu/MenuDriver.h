#pragma once
// Drives shown menus in tests without the real pointer, foreground or activation, which tests
// running beside each other on one display share: the menus' system calls are replaced (a cursor
// the test places, a window under it the test names, a recorded foreground), real activation and
// mouse-leave messages of the popups are held back, and the test's steps run one by one, each when
// a menu loop finds no posted message waiting. A watchdog closes every menu of the test's thread
// when the menu loops stop asking for messages, so that a fault fails the test instead of hanging
// it.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/base/Handle.h"
#include "toolkit/controls/ShownMenu.h"
#include "toolkit/controls/PopupMenu.h"

namespace menu_testing {

class MenuDriver {
public:
    MenuDriver();
    ~MenuDriver();
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    // Lets the driver take each popup of the menu over as soon as it is built, before it shows:
    // the menu's open callback becomes the driver's.
    static void Watch(toolkit::PopupMenu& menu);
    // Queues a step; steps run in order, one each time a menu loop is idle. After a step the
    // driver wakes the loop itself, so that a step that posts nothing leaves no loop waiting.
    void Then(std::function<void()> step);
    // A step after which the loop is left waiting: only what the step started wakes it (a wake
    // that goes missing leaves the loop to the watchdog).
    void ThenWaitForItsWake(std::function<void()> step);
    // A step that runs at the first idle loop once `ready` holds: for a step that depends on an
    // event (a popup destroyed) rather than on the loop being idle. Until then the loop waits for
    // its messages as usual, and one that never brings the event is left to the watchdog.
    void ThenOnce(std::function<bool()> ready, std::function<void()> step);
    bool AllStepsRan() const;
    // The next call of the menus' GetMessage fails (-1).
    void FailNextGetMessage() { failGetMessage_ = true; }
    // Calls of GetMessage made by the menu loops.
    int GetMessageCalls() const { return getMessageCalls_; }
    bool WatchdogFired() const;
    // Each menu property a menu popup still held at its WM_NCDESTROY (nothing may outlive the
    // window that a later window could take the handle of), and how many menu popups went.
    const std::vector<std::wstring>& PropertiesLeftAtDestroy() const { return propertiesLeft_; }
    int ShownMenusDestroyed() const { return popupsDestroyed_; }

    // ---- The stand-ins of the system.
    POINT cursor{};                   // what the menus read as the pointer position
    HWND windowUnderCursor = nullptr;  // what they read as the window under it
    std::vector<HWND> foreground;     // each window they brought to the foreground

    // ---- Input, as the system delivers it: posted to the popup.
    // Puts the cursor on the middle of the item (screen coordinates) over the popup and posts the
    // pointer's move there.
    void PostMoveTo(HWND popup, toolkit::Handle item);
    void PostClick(HWND popup, toolkit::Handle item);
    void PostKey(HWND popup, WPARAM key);
    // The activation leaving the popup for `activated`, sent as the system sends it.
    void SendDeactivation(HWND popup, HWND activated);

    // ---- What is shown.
    // The thread's menu popups, roots first, each submenu after its owner.
    static std::vector<HWND> MenuPopups();
    static HWND RootMenu();            // nullptr: none shown
    static HWND SubmenuOf(HWND popup);  // nullptr: none
    // The item elements of a popup in display order.
    static std::vector<toolkit::Handle> Items(HWND popup);

private:
    friend BOOL WINAPI DriverGetMessage(LPMSG, HWND, UINT, UINT);
    friend LRESULT CALLBACK NoteDestroyedPopup(int, WPARAM, LPARAM);
    BOOL GetMessage(LPMSG msg, HWND window, UINT first, UINT last);
    void NoteDestroy(HWND popup);

    struct Step {
        std::function<void()> run;
        bool wakesLoop;
        std::function<bool()> ready;  // empty: ready at once
    };

    toolkit::MenuSystemCalls previous_;
    toolkit::GetMessageRoutine previousGetMessage_ = nullptr;
    std::vector<Step> steps_;
    std::size_t nextStep_ = 0;
    bool failGetMessage_ = false;
    int getMessageCalls_ = 0;
    HANDLE stop_ = nullptr;
    HANDLE watchdog_ = nullptr;
    HHOOK destroyHook_ = nullptr;
    std::vector<std::wstring> propertiesLeft_;
    int popupsDestroyed_ = 0;
};

// The driver of the running test; nullptr between tests.
MenuDriver* Driver();

}  // namespace menu_testing
