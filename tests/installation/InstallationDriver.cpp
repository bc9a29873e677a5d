// Plays the user's part in an installation run by tests/installation/run-installation.sh: sets the
// install directory the installer reads, notes every file of drive C:, finds the installer's
// windows and clicks them. Each command prints what it found on one line and exits 0, or exits 1
// with the reason on the error output.
//   set-install-dir DIR                 HKLM\SOFTWARE\zrl\path := DIR
//   snapshot FILE                       every file of C: with its size and write time, into FILE
//   wait-window TITLE SECONDS           the main window's place once it shows: left top right bottom
// Points (X, Y) are given from the window's top-left corner, as the toolkit places its elements.
//   wait-class CLASS SECONDS            waits for a visible window of that class (the application stand-in)
//   start TITLE X Y DIR SECONDS         clicks (X, Y) until the installation has begun (see below)
//   click TITLE X Y                     one click at (X, Y) of the main window
//   wait-box TITLE SECONDS              a message box's rectangle once the main window shows one
//   press-box TITLE INDEX SECONDS       clicks button INDEX (1 = rightmost) until the box is gone
//   close TITLE                         posts WM_CLOSE to the main window
//   windows                             lists the visible top-level windows (for a failure's log)
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/installation/FileSnapshot.h"
#include "tests/installation/InstallerWindows.h"

namespace {

using namespace installation;

int Fail(const char* what) {
    std::fprintf(stderr, "installation-driver: %s\n", what);
    return 1;
}

DWORD Milliseconds(const wchar_t* seconds) { return static_cast<DWORD>(_wtoi(seconds)) * 1000; }

// The window's place on the screen: the clicks' points and the screenshots are taken from it.
void PrintRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring TemporaryArchive() {
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    return std::wstring(folder) + L"temp.tmp";
}

int SetInstallDir(const std::wstring& directory) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\zrl", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return Fail("cannot open HKLM\\SOFTWARE\\zrl");
    const DWORD bytes = static_cast<DWORD>((directory.size() + 1) * sizeof(wchar_t));
    const LSTATUS status =
        RegSetValueExW(key, L"path", 0, REG_SZ, reinterpret_cast<const BYTE*>(directory.c_str()), bytes);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 0 : Fail("cannot write HKLM\\SOFTWARE\\zrl\\path");
}

int WaitWindow(const std::wstring& title, DWORD ms) {
    HWND window = nullptr;
    if (!WaitUntil(ms, [&] { return (window = FindMainWindow(title)) != nullptr; }))
        return Fail("the main window did not show");
    PrintRect(window);
    return 0;
}

bool HasVisibleWindowOfClass(const std::wstring& name) {
    for (HWND window = FindWindowW(name.c_str(), nullptr); window; window = FindWindowExW(nullptr, window, name.c_str(), nullptr))
        if (IsWindowVisible(window)) return true;
    return false;
}

// The start press has taken effect once the worker wrote the temporary archive or the extraction
// made the install directory, once the window shows a message (a failure) or once it is gone.
// Pressing again is harmless: a second start press starts nothing, and a press where no element is
// only begins a window move that the release ends.
int Start(const std::wstring& title, POINT at, const std::wstring& directory, DWORD ms) {
    HWND window = FindMainWindow(title);
    if (!window) return Fail("no main window to start in");
    const int presses = ClickUntil(window, at, ms, [&] {
        return !IsWindow(window) || Exists(TemporaryArchive()) || Exists(directory) || !FindMessageBoxes(window).empty();
    });
    if (!presses) return Fail("the start press had no effect");
    std::printf("begun after %d press(es)\n", presses);
    return 0;
}

int Click(const std::wstring& title, POINT at) {
    HWND window = FindMainWindow(title);
    if (!window) return Fail("no main window to click");
    return ClickAt(window, at) ? 0 : Fail("the click could not be posted");
}

int WaitBox(const std::wstring& title, DWORD ms) {
    HWND box = nullptr;
    const bool shown = WaitUntil(ms, [&] {
        HWND window = FindMainWindow(title);
        const std::vector<HWND> boxes = window ? FindMessageBoxes(window) : std::vector<HWND>{};
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
    });
    if (!shown) return Fail("no message box showed");
    PrintRect(box);
    return 0;
}

int PressBox(const std::wstring& title, int index, DWORD ms) {
    HWND window = FindMainWindow(title);
    const std::vector<HWND> boxes = window ? FindMessageBoxes(window) : std::vector<HWND>{};
    if (boxes.empty()) return Fail("no message box to press");
    HWND box = boxes.front();
    const int presses = ClickUntil(box, MessageBoxButtonCentre(box, index), ms,
                                   [&] { return !IsWindow(box) || !IsWindowVisible(box); });
    if (!presses) return Fail("the message box stayed");
    std::printf("closed after %d press(es)\n", presses);
    return 0;
}

int Close(const std::wstring& title) {
    HWND window = FindMainWindow(title);
    if (!window) return Fail("no main window to close");
    return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : Fail("WM_CLOSE could not be posted");
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::vector<std::wstring> a(argv, argv + argc);
    LocalFree(argv);
    const auto is = [&](const wchar_t* command, int arguments) {
        return a.size() == static_cast<size_t>(arguments) + 2 && a[1] == command;
    };
    const auto point = [&](size_t x) { return POINT{_wtoi(a[x].c_str()), _wtoi(a[x + 1].c_str())}; };
    if (is(L"set-install-dir", 1)) return SetInstallDir(a[2]);
    if (is(L"snapshot", 1))
        return SaveFileSnapshot(TakeFileSnapshot(L"C:\\"), a[2]) ? 0 : Fail("cannot save the snapshot");
    if (is(L"wait-window", 2)) return WaitWindow(a[2], Milliseconds(a[3].c_str()));
    if (is(L"wait-class", 2))
        return WaitUntil(Milliseconds(a[3].c_str()), [&] { return HasVisibleWindowOfClass(a[2]); })
                   ? 0
                   : Fail("no window of that class showed");
    if (is(L"start", 5)) return Start(a[2], point(3), a[5], Milliseconds(a[6].c_str()));
    if (is(L"click", 3)) return Click(a[2], point(3));
    if (is(L"wait-box", 2)) return WaitBox(a[2], Milliseconds(a[3].c_str()));
    if (is(L"press-box", 3)) return PressBox(a[2], _wtoi(a[3].c_str()), Milliseconds(a[4].c_str()));
    if (is(L"close", 1)) return Close(a[2]);
    if (is(L"windows", 0)) return std::printf("%s", DescribeWindows().c_str()) < 0;
    return Fail("unknown command or wrong number of arguments");
}
