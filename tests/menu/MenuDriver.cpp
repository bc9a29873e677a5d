/*
 * Replaces the menus' cursor, window-under-point, foreground and GetMessage calls with routines
 * that read from and record into the one live driver held in g_driver. This lets a test's queued
 * steps run inside the menu loop's own GetMessage. Each of those calls counts progress for a
 * watchdog thread and moves newly built popups onto a callback that holds back stray activation
 * and mouse-leave messages. It runs the next step only when no posted message is waiting. A hook
 * on the test thread notes each menu popup's destruction. The constructor installs all of this and
 * the destructor undoes it in reverse order; g_driver holds only the latest driver.
 */
#include "tests/menu/MenuDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

#include "tests/support/Waits.h"
#include "toolkit/controls/PopupCommon.h"
#include "toolkit/element/Element.h"
#include "toolkit/host/HostWindow.h"

using namespace toolkit;

namespace menu_testing {
namespace {

// This long without a menu loop asking for a message means a loop waits for what never comes: the
// tests' hang bound (Waits.h), not a guess at how slow a loaded machine may be, so that a slow
// opening never has its menus closed under it. The last chance ends well before the wrapper's limit.
constexpr DWORD kWatchdogMs = testing_support::kHangMs;
// How long the watchdog waits, after posting WM_CLOSE to the menus, before ending the whole
// process.
constexpr DWORD kLastChanceMs = 20000;

// Read without a check by the replaced system calls, so they may run only while a driver lives.
MenuDriver* g_driver = nullptr;
// Atomic because the watchdog thread reads and writes it beside the test thread.
std::atomic<bool> g_watchdogFired{false};
std::atomic<int> g_progress{0};
DWORD g_testThread = 0;
// True only during SendDeactivation, so that HeldBackCallback lets that one WM_ACTIVATE through.
bool g_sendingActivation = false;

BOOL WINAPI FakeCursorPos(LPPOINT point) {
    *point = g_driver->cursor;
    return TRUE;
}
HWND WINAPI FakeWindowFromPoint(POINT) { return g_driver->windowUnderCursor; }
BOOL WINAPI RecordForeground(HWND window) {
    g_driver->foreground.push_back(window);
    return TRUE;
}

// A popup counts as a menu only by its exact window title; the 32-character buffer cuts longer
// titles, so those never match.
bool IsMenuPopup(HWND window) {
    wchar_t title[32] = {};
    GetWindowTextW(window, title, 32);
    return std::wstring(title) == L"Re_DovazeVA_Menu";
}

BOOL CALLBACK CollectMenus(HWND window, LPARAM list) {
    if (IsMenuPopup(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> ThreadMenus(DWORD thread) {
    std::vector<HWND> found;
    EnumThreadWindows(thread, &CollectMenus, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The real activation changes with every window any test shows; only the test's own arrives.
LRESULT HeldBackCallback(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Held-back messages return 0 and never reach the popup's own handling.
    if (msg == WM_ACTIVATE && !g_sendingActivation) return 0;
    if (msg == WM_MOUSELEAVE) return 0;
    return PopupMessageCallback(window, msg, wParam, lParam);
}

// Repeated calls change nothing: a popup already on HeldBackCallback is skipped. Its animation
// sleep becomes a no-op so animations do not wait real time.
void AdoptPopups() {
    for (HWND popup : ThreadMenus(GetCurrentThreadId())) {
        HostWindow* host = FindHostWindow(popup);
        if (!host || host->HP_MESSAGECALLBACK == &HeldBackCallback) continue;
        host->SetMessageCallback(&HeldBackCallback);
        host->animationSeams.sleep = [](DWORD) {};
    }
}

void AdoptOnOpen(HWND, int) { AdoptPopups(); }

DWORD WINAPI WatchdogThread(void* stop) {
    // seen starts at -1, so the first pass always waits. The loop goes on while some GetMessage
    // call moved g_progress during the last kWatchdogMs, and returns at once when stop is
    // signalled.
    for (int seen = -1; seen != g_progress;) {
        seen = g_progress;
        if (WaitForSingleObject(stop, kWatchdogMs) != WAIT_TIMEOUT) return 0;
    }
    g_watchdogFired = true;
    // Posted from the watchdog thread to the test thread's popups, so the stuck loops can end and
    // the test can fail through WatchdogFired.
    for (HWND popup : ThreadMenus(g_testThread)) PostMessageW(popup, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(stop, kLastChanceMs) != WAIT_TIMEOUT) return 0;
    std::fprintf(stderr, "FAILED: the menus of the test did not close\n");
    std::fflush(stderr);
    // The menus stayed open through the last chance, so the process ends with code 3 instead of
    // hanging.
    TerminateProcess(GetCurrentProcess(), 3);
    return 0;
}

// The centre is in popup coordinates; PostMoveTo adds the popup's screen origin for the cursor.
POINT ItemCentre(toolkit::Handle item) {
    const RectF& rect = ElementAt(item)->EP_RECT;
    return {Trunc(rect.x + rect.width / 2), Trunc(rect.y + rect.height / 2)};
}

}  // namespace

// A free routine, because the popup loop takes a plain routine pointer; it forwards to the live
// driver.
BOOL WINAPI DriverGetMessage(LPMSG msg, HWND window, UINT first, UINT last) {
    return g_driver->GetMessage(msg, window, first, last);
}

LRESULT CALLBACK NoteDestroyedPopup(int code, WPARAM wParam, LPARAM lParam) {
    const auto* const call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // A WH_CALLWNDPROC hook sees the message before the popup's procedure does, so it records
    // properties that earlier handling left behind.
    if (code == HC_ACTION && call->message == WM_NCDESTROY && g_driver && IsMenuPopup(call->hwnd))
        g_driver->NoteDestroy(call->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

MenuDriver::MenuDriver() {
    // g_driver is set before the replaced calls that dereference it are installed. stop_ exists
    // before the watchdog thread that waits on it starts.
    g_driver = this;
    g_watchdogFired = false;
    g_testThread = GetCurrentThreadId();
    previous_ = SetMenuSystemCalls({&FakeCursorPos, &FakeWindowFromPoint, &RecordForeground});
    previousGetMessage_ = SetPopupLoopGetMessage(&DriverGetMessage);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    watchdog_ = CreateThread(nullptr, 0, &WatchdogThread, stop_, 0, nullptr);
    destroyHook_ = SetWindowsHookExW(WH_CALLWNDPROC, &NoteDestroyedPopup, nullptr, g_testThread);
    EXPECT_NE(destroyHook_, nullptr);
}

MenuDriver::~MenuDriver() {
    // The hook goes first so no destruction reaches a driver being torn down. The watchdog thread
    // is joined before its handle and event close, and g_driver is cleared last.
    if (destroyHook_) UnhookWindowsHookEx(destroyHook_);
    SetEvent(stop_);
    WaitForSingleObject(watchdog_, INFINITE);
    CloseHandle(watchdog_);
    CloseHandle(stop_);
    SetPopupLoopGetMessage(previousGetMessage_);
    SetMenuSystemCalls(previous_);
    g_driver = nullptr;
}

MenuDriver* Driver() { return g_driver; }

void MenuDriver::Watch(PopupMenu& menu) { menu.SetOpenCallback(&AdoptOnOpen); }

void MenuDriver::Then(std::function<void()> step) { steps_.push_back({std::move(step), true, {}}); }

void MenuDriver::ThenWaitForItsWake(std::function<void()> step) { steps_.push_back({std::move(step), false, {}}); }

void MenuDriver::ThenOnce(std::function<bool()> ready, std::function<void()> step) {
    steps_.push_back({std::move(step), true, std::move(ready)});
}

void MenuDriver::NoteDestroy(HWND popup) {
    // Counts every menu popup at WM_NCDESTROY, and names each menu property it still holds.
    ++popupsDestroyed_;
    for (const wchar_t* name : {kPopupFlagsProperty, kMenuRootProperty, kMenuSubmenuProperty, kMenuActiveItemProperty,
                                kMenuEventProperty, kMenuColourProperty})
        if (GetPropW(popup, name)) propertiesLeft_.push_back(name);
}

// False while any queued step was never reached, for example when the menu closed early.
bool MenuDriver::AllStepsRan() const { return nextStep_ == steps_.size(); }

bool MenuDriver::WatchdogFired() const { return g_watchdogFired; }

BOOL MenuDriver::GetMessage(LPMSG msg, HWND window, UINT first, UINT last) {
    ++getMessageCalls_;
    ++g_progress;
    AdoptPopups();
    MSG waiting;
    // At most one step runs per call: only once the step is ready and no posted message is waiting
    // (PM_QS_POSTMESSAGE looks only at posted ones).
    if (nextStep_ < steps_.size() && (!steps_[nextStep_].ready || steps_[nextStep_].ready()) &&
        !PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE | PM_QS_POSTMESSAGE)) {
        // A step may open a nested loop that runs the steps after it.
        const Step step = steps_[nextStep_++];
        step.run();
        // A step that posts nothing must not leave the loop waiting: the next step runs after it.
        if (step.wakesLoop) PostMessageW(nullptr, WM_NULL, 0, 0);
    }
    // The injected failure happens once, after any step, and returns without reading a message.
    if (failGetMessage_) {
        failGetMessage_ = false;
        return -1;
    }
    return GetMessageW(msg, window, first, last);
}

void MenuDriver::PostMoveTo(HWND popup, toolkit::Handle item) {
    const POINT at = ItemCentre(item);
    RECT rect{};
    GetWindowRect(popup, &rect);
    // The cursor is in screen coordinates while the posted lParam stays in popup coordinates.
    cursor = {rect.left + at.x, rect.top + at.y};
    windowUnderCursor = popup;
    PostMessageW(popup, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}

void MenuDriver::PostClick(HWND popup, toolkit::Handle item) {
    PostMoveTo(popup, item);
    const POINT at = ItemCentre(item);
    // Move, down and up are all posted, so they arrive in this order at the same point.
    PostMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// An lParam of 1 gives a repeat count of 1.
void MenuDriver::PostKey(HWND popup, WPARAM key) { PostMessageW(popup, WM_KEYDOWN, key, 1); }

void MenuDriver::SendDeactivation(HWND popup, HWND activated) {
    g_sendingActivation = true;
    // Sent rather than posted, so the flag is true exactly while the popup handles it.
    SendMessageW(popup, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(activated));
    g_sendingActivation = false;
}

std::vector<HWND> MenuDriver::MenuPopups() {
    std::vector<HWND> ordered;
    for (HWND popup : ThreadMenus(GetCurrentThreadId())) {
        // Only a popup whose root property names itself starts a chain. Following SubmenuOf then
        // gives roots first, for example {A, B} for root A with submenu B.
        if (PropertyWindow(popup, kMenuRootProperty) != popup) continue;
        for (HWND at = popup; at; at = SubmenuOf(at)) ordered.push_back(at);
    }
    return ordered;
}

HWND MenuDriver::RootMenu() {
    const std::vector<HWND> popups = MenuPopups();
    return popups.empty() ? nullptr : popups.front();
}

HWND MenuDriver::SubmenuOf(HWND popup) {
    const HWND sub = PropertyWindow(popup, kMenuSubmenuProperty);
    // A submenu window that no longer exists reads as none, which ends the chain in MenuPopups.
    return sub && IsWindow(sub) ? sub : nullptr;
}

std::vector<toolkit::Handle> MenuDriver::Items(HWND popup) {
    std::vector<toolkit::Handle> items;
    HostWindow* host = FindHostWindow(popup);
    // A popup without a host window has no items.
    if (!host) return items;
    for (Element& element : host->Children())
        if (element.EP_KIND == kKindMenuItem) items.push_back(element.Self());
    return items;
}

}  // namespace menu_testing
