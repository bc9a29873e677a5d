// Plays the user's part in an installation run by tests/installation/run-installation.sh: sets the
// install directory the installer reads, notes every file of drive C:, finds the installer's
// windows and clicks them. Each command prints what it found on one line and exits 0, or exits 1
// with the reason on the error output.
//   set-install-dir DIR                 HKLM\SOFTWARE\zrl\path := DIR
//   set-temp DIR                        the user's TEMP and TMP := DIR, for the programs started next
//   snapshot FILE                       every file of C: with its size and write time, into FILE
//   written-since FILE                  lists the files of C: written since that snapshot; exits 1
//                                       when there is one
//   wait-window TITLE SECONDS           the main window's place once it shows: left top right bottom
// Points (X, Y) are given from the window's top-left corner, as the toolkit places its elements.
//   wait-class CLASS SECONDS            waits for a visible window of that class (the application stand-in)
//   start TITLE X Y DIR SECONDS         clicks (X, Y) until the installation has begun (see below)
//   click TITLE X Y                     one click at (X, Y) of the main window
//   wait-box TITLE SECONDS              a message box's rectangle once the main window shows one
//   press-box TITLE INDEX SECONDS       clicks button INDEX (1 = rightmost) until the box is gone
//   close TITLE                         posts WM_CLOSE to the main window
//   round-trip TITLE SECONDS            returns once the main window's thread has taken a message
//                                       sent to it (in its loop, a box's, or an animation's pause)
//   windows                             lists the visible top-level windows (for a failure's log)
//   process-of TITLE                    the process of the main window with that title
// Before any command, `--besides PROCESS` makes it look past that process's main window: with two
// copies of the installer showing one title, the second copy's.
// With a gated installer (ArchiveGate.h), which stops at its gate (holding its archive, or after
// the extraction):
//   wait-gate SECONDS                   waits until the installer has reached its gate and waits
//   go-on                               lets the installer go on
//   contend-archive                     tries the held archive as another program of the user would:
//                                       reading works; writing, renaming and deleting are refused
//   contend-file FILE REPLACEMENT       the same for a file the installer holds (the USB driver
//                                       installer), and putting REPLACEMENT in its place (by a copy
//                                       over it, by renaming it away first, by deleting it first) is
//                                       refused too
// Besides:
//   hold-folder FOLDER                  opens FOLDER sharing nothing, as another program of the user
//                                       could, prints "held" and keeps it so until release-folder
//   release-folder                      lets the holding driver close the folder and end
//   plant-link FILE                     writes FILE and makes "temp.tmp" in the temp folder a hard
//                                       link to it, as a program of the user could beforehand
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/installation/ArchiveGate.h"
#include "tests/installation/FileSnapshot.h"
#include "tests/installation/InstallerWindows.h"
#include "tests/installation/TemporaryArchive.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

namespace {

using namespace installation;

// The process whose main window the commands look past (--besides); 0 for none.
DWORD g_besides = 0;

HWND MainWindow(const std::wstring& title) { return FindMainWindow(title, g_besides); }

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

bool SetText(HKEY root, const wchar_t* keyPath, const wchar_t* name, const std::wstring& text) {
    toolkit::RegistryKey key;
    if (RegCreateKeyExW(root, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Receive(), nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes) ==
           ERROR_SUCCESS;
}

int SetInstallDir(const std::wstring& directory) {
    return SetText(HKEY_LOCAL_MACHINE, L"SOFTWARE\\zrl", L"path", directory)
               ? 0
               : Fail("cannot write HKLM\\SOFTWARE\\zrl\\path");
}

// The user's own environment, which every program started afterwards takes its temp folder from.
int SetTemp(const std::wstring& folder) {
    return SetText(HKEY_CURRENT_USER, L"Environment", L"TEMP", folder) &&
                   SetText(HKEY_CURRENT_USER, L"Environment", L"TMP", folder)
               ? 0
               : Fail("cannot write TEMP and TMP in HKCU\\Environment");
}

int WrittenSince(const std::wstring& snapshot) {
    FileSnapshot before;
    if (!LoadFileSnapshot(snapshot, before)) return Fail("cannot read the snapshot");
    const std::vector<std::wstring> written = WrittenFiles(before, TakeFileSnapshot(L"C:\\"));
    for (const std::wstring& path : written) std::printf("%s\n", toolkit::WideToAnsi(path, CP_UTF8).c_str());
    return written.empty() ? 0 : Fail("files were written");
}

int WaitWindow(const std::wstring& title, DWORD ms) {
    HWND window = nullptr;
    if (!WaitUntil(ms, [&] { return (window = MainWindow(title)) != nullptr; }))
        return Fail("the main window did not show");
    PrintRect(window);
    return 0;
}

bool HasVisibleWindowOfClass(const std::wstring& name) {
    for (HWND window = FindWindowW(name.c_str(), nullptr); window; window = FindWindowExW(nullptr, window, name.c_str(), nullptr))
        if (IsWindowVisible(window)) return true;
    return false;
}

// The start press has taken effect once the worker made its temporary archive's folder or the
// install directory, once the window shows a message (a failure) or once it is gone. What was
// there before the press (another copy's archive folder) shows nothing of this press.
// Pressing again is harmless: a second start press starts nothing, and a press where no element is
// only begins a window move that the release ends.
int Start(const std::wstring& title, POINT at, const std::wstring& directory, DWORD ms) {
    HWND window = MainWindow(title);
    if (!window) return Fail("no main window to start in");
    const std::vector<std::wstring> archivesBefore = ArchiveFolders();
    const bool directoryBefore = Exists(directory);
    const int presses = ClickUntil(window, at, ms, [&] {
        return !IsWindow(window) || ArchiveFolders() != archivesBefore || (!directoryBefore && Exists(directory)) ||
               !FindMessageBoxes(window).empty();
    });
    if (!presses) return Fail("the start press had no effect");
    std::printf("begun after %d press(es)\n", presses);
    return 0;
}

int Click(const std::wstring& title, POINT at) {
    HWND window = MainWindow(title);
    if (!window) return Fail("no main window to click");
    return ClickAt(window, at) ? 0 : Fail("the click could not be posted");
}

// A box shows over the main window: once that window is gone, none can come.
int WaitBox(const std::wstring& title, DWORD ms) {
    const HWND window = MainWindow(title);
    if (!window) return Fail("no main window for a message box to show over");
    HWND box = nullptr;
    const bool shown = WaitUntil(ms, [&] {
        const std::vector<HWND> boxes = FindMessageBoxes(window);
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr || !IsWindow(window);
    });
    if (!box) return Fail(shown ? "the main window went before a message box showed" : "no message box showed");
    PrintRect(box);
    return 0;
}

int PressBox(const std::wstring& title, int index, DWORD ms) {
    HWND window = MainWindow(title);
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
    HWND window = MainWindow(title);
    if (!window) return Fail("no main window to close");
    return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : Fail("WM_CLOSE could not be posted");
}

// An animation's thread takes its messages in the pause after each frame and presents the next
// frame as it comes out of it: a screen that stays the same across two of these has no frame
// coming (run-installation.sh's settled_shot).
int RoundTrip(const std::wstring& title, DWORD ms) {
    HWND window = MainWindow(title);
    if (!window) return Fail("no main window to send to");
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, ms, &answer) ? 0
                                                                               : Fail("the window's thread took no message");
}

int ProcessOfWindow(const std::wstring& title) {
    HWND window = MainWindow(title);
    const DWORD process = window ? ProcessOf(window) : 0;
    if (!process) return Fail("no main window with that title");
    std::printf("%lu\n", process);
    return 0;
}

// The gate's event, once the gated installer has made it; null when it did not within the time.
toolkit::KernelHandle OpenGateEvent(const wchar_t* name, DWORD access, DWORD ms) {
    toolkit::KernelHandle event;
    WaitUntil(ms, [&] {
        event = toolkit::KernelHandle(OpenEventW(access, FALSE, name));
        return static_cast<bool>(event);
    });
    return event;
}

int WaitGate(DWORD ms) {
    const toolkit::KernelHandle reached = OpenGateEvent(kGateReachedEvent, SYNCHRONIZE, ms);
    if (!reached) return Fail("no gated installer is running");
    if (WaitForSingleObject(reached.Get(), ms) != WAIT_OBJECT_0) return Fail("the installer did not reach its gate");
    std::printf("the installer waits at its gate\n");
    return 0;
}

int GoOn() {
    const toolkit::KernelHandle goOn = OpenGateEvent(kGoOnEvent, EVENT_MODIFY_STATE, 0);
    if (!goOn || !SetEvent(goOn.Get())) return Fail("the gated installer could not be let go on");
    return 0;
}

// What another program of the same user gets when it tries a file the installer holds: every way
// to change what the installer will read or start is refused, and only reading is let through. With
// a replacement, putting it in the file's place is tried as well: copied over it, moved in after the
// file was renamed away, and moved in after the file was deleted.
int ContendHeld(const std::wstring& file, const std::wstring& replacement) {
    const std::wstring moved = file + L".moved";
    const auto opens = [&](DWORD access) {
        const toolkit::KernelHandle opened(CreateFileW(file.c_str(), access,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return static_cast<bool>(opened);
    };
    const bool read = opens(GENERIC_READ);
    const bool written = opens(GENERIC_WRITE);
    const bool appended = opens(FILE_APPEND_DATA);
    const bool renamed = MoveFileExW(file.c_str(), moved.c_str(), 0) != FALSE;
    bool replaced = false;
    if (renamed) {
        // Renamed away, as a user's program would before moving its own file in.
        if (!replacement.empty()) replaced = CopyFileW(replacement.c_str(), file.c_str(), TRUE) != FALSE;
        if (!replaced) MoveFileExW(moved.c_str(), file.c_str(), 0);
    }
    const bool deleted = DeleteFileW(file.c_str()) != FALSE;
    if (deleted && !replacement.empty()) replaced = CopyFileW(replacement.c_str(), file.c_str(), TRUE) != FALSE || replaced;
    const bool copiedOver = !replacement.empty() && CopyFileW(replacement.c_str(), file.c_str(), FALSE) != FALSE;
    std::printf("read %s, write %s, append %s, rename %s, delete %s", read ? "let through" : "refused",
                written ? "LET THROUGH" : "refused", appended ? "LET THROUGH" : "refused",
                renamed ? "LET THROUGH" : "refused", deleted ? "LET THROUGH" : "refused");
    if (!replacement.empty()) {
        std::printf(", copy over %s, replace %s", copiedOver ? "LET THROUGH" : "refused",
                    replaced ? "LET THROUGH" : "refused");
    }
    std::printf("\n");
    if (!read) return Fail("the held file cannot be read");
    return written || appended || renamed || deleted || copiedOver || replaced ? Fail("the held file could be changed")
                                                                                : 0;
}

int ContendArchive() {
    const std::wstring archive = HeldArchive();
    if (archive.empty()) return Fail("no installation holds an archive");
    return ContendHeld(archive, {});
}

// The folder stays open, sharing nothing, until release-folder sets the event; bounded, so that a
// run that never releases it still ends.
constexpr wchar_t kReleaseFolderEvent[] = L"ZrlInstallationDriver.ReleaseFolder";
constexpr DWORD kHoldFolderMs = 600000;

int HoldFolder(const std::wstring& folder) {
    const toolkit::KernelHandle release(CreateEventW(nullptr, TRUE, FALSE, kReleaseFolderEvent));
    if (!release) return Fail("cannot make the release event");
    const toolkit::KernelHandle held(CreateFileW(folder.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!held) return Fail("cannot open the folder");
    std::printf("held\n");
    std::fflush(stdout);
    return WaitForSingleObject(release.Get(), kHoldFolderMs) == WAIT_OBJECT_0 ? 0 : Fail("the folder was never released");
}

int ReleaseFolder() {
    const toolkit::KernelHandle release(OpenEventW(EVENT_MODIFY_STATE, FALSE, kReleaseFolderEvent));
    return release && SetEvent(release.Get()) ? 0 : Fail("no driver holds a folder");
}

int PlantLink(const std::wstring& file) {
    const toolkit::KernelHandle target(
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!target) return Fail("cannot write the link's file");
    static constexpr char kContent[] = "the planted link's own file";
    DWORD written = 0;
    if (!WriteFile(target.Get(), kContent, sizeof kContent - 1, &written, nullptr)) return Fail("cannot write the link's file");
    const std::wstring archive = TempFolder() + L"temp.tmp";
    DeleteFileW(archive.c_str());
    return CreateHardLinkW(archive.c_str(), file.c_str(), nullptr) ? 0 : Fail("cannot make the hard link");
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> a(argv, argv + argc);
    LocalFree(argv);
    if (a.size() >= 3 && a[1] == L"--besides") {
        g_besides = static_cast<DWORD>(_wtoi(a[2].c_str()));
        a.erase(a.begin() + 1, a.begin() + 3);
    }
    const auto is = [&](const wchar_t* command, int arguments) {
        return a.size() == static_cast<size_t>(arguments) + 2 && a[1] == command;
    };
    const auto point = [&](size_t x) { return POINT{_wtoi(a[x].c_str()), _wtoi(a[x + 1].c_str())}; };
    if (is(L"set-install-dir", 1)) return SetInstallDir(a[2]);
    if (is(L"set-temp", 1)) return SetTemp(a[2]);
    if (is(L"written-since", 1)) return WrittenSince(a[2]);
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
    if (is(L"round-trip", 2)) return RoundTrip(a[2], Milliseconds(a[3].c_str()));
    if (is(L"process-of", 1)) return ProcessOfWindow(a[2]);
    if (is(L"wait-gate", 1)) return WaitGate(Milliseconds(a[2].c_str()));
    if (is(L"go-on", 0)) return GoOn();
    if (is(L"contend-archive", 0)) return ContendArchive();
    if (is(L"contend-file", 2)) return ContendHeld(a[2], a[3]);
    if (is(L"hold-folder", 1)) return HoldFolder(a[2]);
    if (is(L"release-folder", 0)) return ReleaseFolder();
    if (is(L"plant-link", 1)) return PlantLink(a[2]);
    if (is(L"windows", 0)) return std::printf("%s", DescribeWindows().c_str()) < 0;
    return Fail("unknown command or wrong number of arguments");
}
