/*
 * Finds the installer's windows from outside its process and posts clicks into them. Each search
 * hands EnumWindows a struct through the LPARAM: MatchMain stops at the first match, MatchBox
 * collects every match, and Describe appends one text line per visible window. Points for clicks
 * are measured from a window's top-left corner.
 */
#include "tests/installation/InstallerWindows.h"

#include <cstdio>

#include "toolkit/base/TextConversion.h"

namespace installation {
namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TitleOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring title(static_cast<size_t>(length) + 1, L'\0');
    // The length reported beforehand can exceed what is copied, so the string is cut to the count
    // GetWindowTextW returns, which is 0 on failure.
    title.resize(static_cast<size_t>(GetWindowTextW(window, title.data(), length + 1)));
    return title;
}

bool IsToolkitWindow(HWND window) { return IsWindowVisible(window) && ClassOf(window) == kToolkitWindowClass; }

struct MainSearch {
    const std::wstring* title;
    DWORD besidesProcess;
    HWND found;
};

BOOL CALLBACK MatchMain(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<MainSearch*>(parameter);
    // Hidden windows, owned windows and other titles are passed over; TRUE keeps the enumeration
    // going.
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr || TitleOf(window) != *search->title)
        return TRUE;
    // With two copies showing one title, this skips the named process's window so the other copy's
    // is found.
    if (search->besidesProcess != 0 && ProcessOf(window) == search->besidesProcess) return TRUE;
    search->found = window;
    // FALSE stops EnumWindows, so the first match in z-order wins.
    return FALSE;
}

struct BoxSearch {
    HWND main;
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK MatchBox(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<BoxSearch*>(parameter);
    // A box is told from the main window only by class and process, and every match is kept in
    // enumeration order.
    if (window != search->main && ProcessOf(window) == search->process && IsToolkitWindow(window))
        search->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK Describe(HWND window, LPARAM parameter) {
    if (!IsWindowVisible(window)) return TRUE;
    RECT rect{};
    GetWindowRect(window, &rect);
    char line[512];
    std::snprintf(line, sizeof line, "%p class=%s title=\"%s\" owner=%p process=%lu at %ld,%ld-%ld,%ld\n",
                  static_cast<void*>(window), toolkit::WideToAnsi(ClassOf(window), CP_UTF8).c_str(),
                  toolkit::WideToAnsi(TitleOf(window), CP_UTF8).c_str(), static_cast<void*>(GetWindow(window, GW_OWNER)),
                  ProcessOf(window), rect.left, rect.top, rect.right, rect.bottom);
    *reinterpret_cast<std::string*>(parameter) += line;
    return TRUE;
}

}  // namespace

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    if (!GetWindowThreadProcessId(window, &process)) return 0;
    return process;
}

HWND FindMainWindow(const std::wstring& title, DWORD besidesProcess) {
    MainSearch search{&title, besidesProcess, nullptr};
    EnumWindows(&MatchMain, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> FindMessageBoxes(HWND mainWindow) {
    BoxSearch search{mainWindow, ProcessOf(mainWindow), {}};
    // A closed main window gives process 0, and then no search runs.
    if (!search.process) return {};
    EnumWindows(&MatchBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string DescribeWindows() {
    std::string text;
    EnumWindows(&Describe, reinterpret_cast<LPARAM>(&text));
    return text;
}

bool ClickAt(HWND window, POINT inWindow) {
    RECT place{};
    if (!IsWindow(window) || !GetWindowRect(window, &place)) return false;
    // A window at (100, 200) and a point (30, 40) give screen (130, 240); ScreenToClient then
    // takes off the frame and title bar.
    const POINT screen{place.left + inWindow.x, place.top + inWindow.y};
    POINT client = screen;
    if (!ScreenToClient(window, &client)) return false;
    SetCursorPos(screen.x, screen.y);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    return PostMessageW(window, WM_MOUSEMOVE, 0, at) && PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at) &&
           PostMessageW(window, WM_LBUTTONUP, 0, at);
}

POINT MessageBoxButtonCentre(HWND box, int index) {
    constexpr int kPitch = 75, kRightMargin = 8, kBottomMargin = 35, kWidth = 70, kHeight = 24;
    RECT place{};
    GetWindowRect(box, &place);
    const int width = place.right - place.left, height = place.bottom - place.top;
    // A 300 x 120 box with index 1 gives (300 - 75 - 8 + 35, 120 - 35 + 12) = (252, 97); index 2
    // moves x to 177.
    return {width - index * kPitch - kRightMargin + kWidth / 2, height - kBottomMargin + kHeight / 2};
}

}  // namespace installation
