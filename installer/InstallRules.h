#pragma once
// The installer's decisions that need no window and no system: where things go, what the
// registration and the USB driver installer are started with, when the window may close and how
// process names compare. Paths are ANSI (GBK) texts and are scanned by character.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "payload/Edition.h"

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

// True for a full path: a drive letter, a colon and a backslash, or a UNC path ("\\server\share").
// Empty, drive-relative ("C:apps"), root-relative ("\apps") and relative paths are refused, so
// nothing lands where the current directory happens to be.
bool IsUsableInstallDir(const std::string& directory);

// The directory as Windows will use it, or nothing when it is refused. A usable full path (above)
// with "/" read as "\", "." and ".." resolved (never above the drive root or the share), empty
// names dropped, trailing blanks and dots of each name dropped, and one final backslash. Refused:
// a character no name can hold (< > " | ? *, a control character, a colon after the drive), a
// reserved device name (CON, NUL, COM1, ... with or without an extension), the "\\?\" and "\\.\"
// forms, and a directory too long to hold an entry name of longestEntry characters (and the
// extraction's temporary twin of a file) within the system's classic path limit.
std::optional<std::string> NormalisedInstallDir(const std::string& typed, std::size_t longestEntry);

// The special folders an installation writes into, each ending in a backslash.
struct InstallFolders {
    std::string temp;
    std::string system;
    std::string desktop;
    std::string startMenuPrograms;
    bool Complete() const { return !temp.empty() && !system.empty() && !desktop.empty() && !startMenuPrograms.empty(); }
};

// Every path of one installation. Each name is appended with a leading backslash, so a folder
// that ends in one gives two at the seam, which Windows accepts.
struct InstallTargets {
    std::string temporaryArchive;
    std::string plotLibrary;
    std::string analogLibrary;
    std::string registrationProgram;  // regsvr32.exe by its full path
    std::string usbDriverCommandLine;
    std::string desktopShortcut;
    std::string startMenuFolder;
    std::string startMenuShortcut;
    std::string uninstallerShortcut;
    std::string applicationTarget;
    std::string uninstallerTarget;
};
InstallTargets TargetsOf(const InstallFolders& folders, const std::string& directory,
                         const payload::EditionValues& edition);

// The temporary archive in the temp folder (empty when the folder is not known).
std::string TemporaryArchivePath(const std::string& tempFolder);

// regsvr32's parameters: silent, the library's path in quotes.
std::string RegistrationParameters(const std::string& libraryPath);

// The USB driver installer's command line: its full path in quotes, so that a blank in the
// directory does not split it.
std::string UsbDriverCommandLine(const std::string& directory);

// Executable names compare with the ASCII letters folded to lower case and nothing else folded.
bool SameExecutableName(std::wstring_view first, std::wstring_view second);

// Steps after the extraction that may fail without undoing the installation; the user is told
// about them in one message.
enum FinishProblem : std::uint32_t {
    kPlotRegistrationFailed = 1,
    kAnalogRegistrationFailed = 2,
    kUsbDriverNotStarted = 4,
    kRegistryNotWritten = 8,
    kShortcutNotSaved = 16,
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
    kArchiveInUse,     // another program (another copy of the installer) holds the temporary archive
};
// The message shown for it.
const char* FailureText(InstallFailure failure);

}  // namespace installer
