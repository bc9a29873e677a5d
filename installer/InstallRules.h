#pragma once
// The installer's decisions that need no window and no system: where things go, what the
// registration and the USB driver installer are started with, when the window may close and how
// process names compare. Paths are ANSI (GBK) texts and are scanned by character.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "payload/Edition.h"
#include "runtime/ZipEntryNames.h"

namespace installer {

// The window's install state; changed on the window's thread only.
enum class InstallPhase : int {
    kReady,     // inputs shown; start and browse act
    kRunning,   // from the start press until the worker has ended
    kFailed,    // the worker reported a failure; the inputs come back
    kFinished,  // the worker ended after the finishing steps; the finish button shows
};

// The close guard: the window closes in every state but while an installation runs.
constexpr bool CloseAllowed(InstallPhase phase) { return phase != InstallPhase::kRunning; }

// The directory after the folder browser: the product folder appended to the chosen folder (with
// one backslash between them), or the last chosen directory when the browser was cancelled (empty).
std::string BrowsedInstallDir(const std::string& chosen, const std::string& installDir);

// The directory as Windows will use it, or nothing when it is refused. A full path (a drive letter,
// a colon and a backslash, or a UNC path "\\server\share") with "/" read as "\", "." and ".."
// resolved (never above the drive root or the share), empty names dropped, trailing blanks and dots
// of each name dropped, and one final backslash. Refused: an empty, relative, drive-relative
// ("C:apps") or root-relative ("\apps") path, so nothing lands where the current directory happens
// to be; a drive root or a share's root, which would become the recorded directory that the
// uninstaller empties; a protected folder or anything below one (the Windows folder, the system
// folder: full paths as the special folders give them); a character no name can hold
// (< > " | ? *, a control character, a colon after the drive); a reserved device name (CON, NUL,
// COM1, ... with or without an extension); the "\\?\" and "\\.\" forms; and a directory that
// cannot hold every entry of the archive (each entry's own folder, and the entry with the
// extraction's temporary twin of a file) within the system's classic path limits.
std::optional<std::string> NormalisedInstallDir(const std::string& typed, const runtime::EntryNameLengths& entries,
                                                std::span<const std::string> protectedFolders);

// The special folders an installation writes into, each ending in a backslash; empty when the
// system does not tell it.
struct InstallFolders {
    std::string temp;
    std::string system;
    std::string desktop;            // for its shortcut alone
    std::string startMenuPrograms;  // for its shortcuts alone
    std::string windows;  // written into by nobody: no directory goes there
    std::string profile;  // the user's own, where every shortcut folder must lie
    // True when the folders that the files, the libraries and the directory rule need are known.
    // An unknown desktop or Start-menu folder fails only the shortcuts that go there, a finishing
    // step like the others.
    bool CanInstall() const { return !temp.empty() && !system.empty() && !windows.empty(); }
};

// Every path of one installation that is given by its name: the control libraries in the system
// folder and what the shortcuts lead to. Each name is appended with a leading backslash, so a
// folder that ends in one gives two at the seam, which Windows accepts. What is written into the
// install directory or a shortcut folder goes by the held folder's handle and a bare name instead.
struct InstallTargets {
    std::string plotLibrary;
    std::string analogLibrary;
    std::string registrationProgram;  // regsvr32.exe by its full path
    std::string applicationTarget;
    std::string uninstallerTarget;
};
InstallTargets TargetsOf(const InstallFolders& folders, const std::string& directory,
                         const payload::EditionValues& edition);

// regsvr32's parameters: silent, the library's path in quotes.
std::string RegistrationParameters(const std::string& libraryPath);

// Executable names compare with the ASCII letters folded to lower case and nothing else folded.
bool SameExecutableName(std::wstring_view first, std::wstring_view second);

// Steps after the extraction that may fail without undoing the installation; the user is told
// about them in one message.
enum FinishProblem : std::uint32_t {
    kPlotRegistrationFailed = 1,
    kAnalogRegistrationFailed = 2,
    kUsbDriverNotStarted = 4,
    kRegistryNotWritten = 8,
    kDesktopShortcutNotSaved = 16,
    kStartMenuShortcutNotSaved = 32,  // either of the Start-menu folder's two
};
// The message listing the problems, one per line; empty for none.
std::string FinishProblemsText(std::uint32_t problems);

// Why an installation stopped before its finishing steps.
enum class InstallFailure : int {
    kFolderMissing = 1,
    kArchiveNotWritten,
    kPlotLibraryNotWritten,
    kAnalogLibraryNotWritten,
    kExtractionFailed,
    kFolderNotUsable,  // the directory cannot be made or takes no file
    kEntryInUse,       // another program holds a file the extraction must replace
    kDirectoryRefused, // once made, the directory is a root or lies in a protected folder
};
// The message shown for it.
const char* FailureText(InstallFailure failure);

}  // namespace installer
