#include "installer/InstallRules.h"

#include "installer/InstallerTexts.h"
#include "runtime/AnsiPath.h"

namespace installer {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

std::string Joined(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

std::string Quoted(const std::string& path) {
    std::string quoted;
    quoted.reserve(path.size() + 2);
    quoted.append(1, '"').append(path).append(1, '"');
    return quoted;
}

}  // namespace

std::string BrowsedInstallDir(const std::string& chosen, const std::string& installDir) {
    if (chosen.empty()) return installDir;
    const std::string product = std::string(kProductFolder) + "\\";
    // A drive root comes back with its backslash; any other folder without one.
    return runtime::EndsWithBackslash(chosen) ? chosen + product : chosen + "\\" + product;
}

bool IsUsableInstallDir(const std::string& directory) {
    if (directory.size() >= 3 && IsAsciiLetter(directory[0]) && directory[1] == ':' && directory[2] == '\\') {
        return true;
    }
    return directory.size() >= 3 && directory[0] == '\\' && directory[1] == '\\' && directory[2] != '\\';
}

std::string TemporaryArchivePath(const std::string& tempFolder) {
    return tempFolder.empty() ? std::string() : Joined(tempFolder, kTemporaryArchive);
}

InstallTargets TargetsOf(const InstallFolders& folders, const std::string& directory,
                         const payload::EditionValues& edition) {
    const std::string startMenuFolder = Joined(folders.startMenuPrograms, kProductFolder);
    const std::string application = Joined(directory, edition.applicationExecutable);
    return {
        .temporaryArchive = TemporaryArchivePath(folders.temp),
        .plotLibrary = Joined(folders.system, kPlotLibrary),
        .analogLibrary = Joined(folders.system, kAnalogLibrary),
        .registrationProgram = runtime::WithTrailingBackslash(folders.system) + kRegistrationProgram,
        .usbDriverCommandLine = UsbDriverCommandLine(directory),
        .desktopShortcut = Joined(folders.desktop, edition.shortcutName),
        .startMenuFolder = startMenuFolder,
        .startMenuShortcut = Joined(startMenuFolder, edition.shortcutName),
        .uninstallerShortcut = Joined(startMenuFolder, kUninstallerShortcut),
        .applicationTarget = application,
        .uninstallerTarget = Joined(directory, kUninstaller),
    };
}

std::string RegistrationParameters(const std::string& libraryPath) { return "/s " + Quoted(libraryPath); }

std::string UsbDriverCommandLine(const std::string& directory) { return Quoted(Joined(directory, kUsbDriverInstaller)); }

bool SameExecutableName(std::wstring_view first, std::wstring_view second) {
    if (first.size() != second.size()) return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (FoldAscii(first[i]) != FoldAscii(second[i])) return false;
    }
    return true;
}

std::string FinishProblemsText(std::uint32_t problems) {
    static constexpr struct {
        FinishProblem problem;
        const char* text;
    } kLines[] = {
        {kPlotRegistrationFailed, kPlotRegistrationProblem},
        {kAnalogRegistrationFailed, kAnalogRegistrationProblem},
        {kUsbDriverNotStarted, kUsbDriverProblem},
        {kRegistryNotWritten, kRegistryProblem},
        {kShortcutNotSaved, kShortcutProblem},
    };
    std::string text;
    for (const auto& line : kLines) {
        if (problems & line.problem) text += std::string("\r\n") + line.text;
    }
    return text.empty() ? text : kProblemsHeading + text;
}

const char* FailureText(InstallFailure failure) {
    switch (failure) {
        case InstallFailure::kFolderMissing: return kFolderMissingMessage;
        case InstallFailure::kArchiveNotWritten: return kArchiveFailedMessage;
        case InstallFailure::kPlotLibraryNotWritten: return kPlotLibraryFailedMessage;
        case InstallFailure::kAnalogLibraryNotWritten: return kAnalogLibraryFailedMessage;
        case InstallFailure::kExtractionFailed: return kExtractionFailedMessage;
    }
    return kExtractionFailedMessage;
}

}  // namespace installer
