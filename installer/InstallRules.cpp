#include "installer/InstallRules.h"

#include "installer/InstallerTexts.h"
#include <algorithm>
#include <cwchar>
#include <utility>
#include <vector>

#include "runtime/AnsiPath.h"
#include "runtime/EntryPath.h"
#include "runtime/FolderTree.h"
#include "toolkit/base/TextConversion.h"

namespace installer {
namespace {

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

std::string Joined(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

std::string Quoted(const std::string& path) {
    std::string quoted;
    quoted.reserve(path.size() + 2);
    quoted.append(1, '"').append(path).append(1, '"');
    return quoted;
}

wchar_t UpperAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Characters no file or folder name can hold; a colon is refused apart from the drive's.
bool IsRefusedCharacter(wchar_t c) { return c < 0x20 || c == L':' || std::wcschr(L"<>\"|?*", c) != nullptr; }

// Windows opens a device for these names whatever the extension or folder: CON, CON.txt, NUL .
bool IsDeviceName(std::wstring_view name) {
    std::wstring_view base = name.substr(0, name.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
    std::wstring upper(base);
    for (wchar_t& c : upper) c = UpperAscii(c);
    static constexpr const wchar_t* kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : kDevices) {
        if (upper == device) return true;
    }
    // COM1-COM9 and LPT1-LPT9, the superscript digits included.
    if (upper.size() != 4 || (upper.compare(0, 3, L"COM") != 0 && upper.compare(0, 3, L"LPT") != 0)) return false;
    const wchar_t digit = upper[3];
    return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3';
}

bool StartsWith(std::wstring_view text, std::wstring_view start) { return text.substr(0, start.size()) == start; }

// The names below the root as Windows resolves them; nothing when one is refused.
std::optional<std::vector<std::wstring>> ResolvedNames(std::wstring_view rest) {
    std::vector<std::wstring> names;
    while (!rest.empty()) {
        const std::size_t cut = rest.find(L'\\');
        std::wstring_view name = rest.substr(0, cut);
        rest = cut == std::wstring_view::npos ? std::wstring_view() : rest.substr(cut + 1);
        if (name == L".") continue;
        if (name == L"..") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        while (!name.empty() && (name.back() == L' ' || name.back() == L'.')) name.remove_suffix(1);
        if (name.empty()) continue;
        for (const wchar_t c : name) {
            if (IsRefusedCharacter(c)) return std::nullopt;
        }
        if (IsDeviceName(name)) return std::nullopt;
        names.emplace_back(name);
    }
    return names;
}

// The drive ("C:\") or share ("\\server\share\") a full path starts with, and where the rest begins.
std::optional<std::pair<std::wstring, std::size_t>> RootOf(const std::wstring& path) {
    if (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == L':' && path[2] == L'\\') {
        return std::pair{path.substr(0, 3), std::size_t{3}};
    }
    if (path.size() < 3 || path[0] != L'\\' || path[1] != L'\\' || path[2] == L'\\') return std::nullopt;
    const std::size_t serverEnd = path.find(L'\\', 2);
    if (serverEnd == std::wstring::npos) return std::nullopt;
    std::size_t shareEnd = path.find(L'\\', serverEnd + 1);
    if (shareEnd == std::wstring::npos) shareEnd = path.size();
    const std::wstring_view server = std::wstring_view(path).substr(2, serverEnd - 2);
    const std::wstring_view share = std::wstring_view(path).substr(serverEnd + 1, shareEnd - serverEnd - 1);
    if (share.empty() || share == L"." || share == L"..") return std::nullopt;
    for (const std::wstring_view part : {server, share}) {
        for (const wchar_t c : part) {
            if (IsRefusedCharacter(c)) return std::nullopt;
        }
    }
    return std::pair{path.substr(0, shareEnd) + L"\\", std::min(shareEnd + 1, path.size())};
}

// The full path with "/" read as "\", its root and the names below resolved; nothing when it is
// refused for its form (not a full path, a bypassing prefix, a character or a device name).
std::optional<std::pair<std::wstring, std::vector<std::wstring>>> ResolvedPath(const std::string& typed) {
    // Read by character in the code page: a GBK trail byte 0x5C is no backslash.
    std::wstring path = toolkit::AnsiToWide(typed);
    if (path.empty()) return std::nullopt;
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    // The forms that bypass the system's path rules (and so every check here) or name devices.
    if (StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\") || StartsWith(path, L"\\??\\")) {
        return std::nullopt;
    }
    const auto root = RootOf(path);
    if (!root) return std::nullopt;
    auto names = ResolvedNames(std::wstring_view(path).substr(root->second));
    if (!names) return std::nullopt;
    return std::pair{root->first, std::move(*names)};
}

std::wstring Joined(const std::wstring& root, const std::vector<std::wstring>& names) {
    std::wstring joined = root;
    for (const std::wstring& name : names) joined.append(name).append(1, L'\\');
    return joined;
}

// True when the directory (ending in a backslash) is the folder or lies below it.
bool IsWithin(const std::wstring& directory, const std::string& folder) {
    const auto resolved = ResolvedPath(folder);
    if (!resolved) return false;
    const std::wstring protectedFolder = Joined(resolved->first, resolved->second);
    const std::wstring_view start = std::wstring_view(directory).substr(0, protectedFolder.size());
    return start.size() == protectedFolder.size() && runtime::SameTextIgnoringCase(start, protectedFolder);
}

}  // namespace

std::optional<std::string> NormalisedInstallDir(const std::string& typed, const runtime::EntryNameLengths& entries,
                                                std::span<const std::string> protectedFolders) {
    const auto resolved = ResolvedPath(typed);
    // A root takes the files beside everything else on the drive.
    if (!resolved || resolved->second.empty()) return std::nullopt;
    const std::wstring directory = Joined(resolved->first, resolved->second);
    for (const std::string& folder : protectedFolders) {
        if (IsWithin(directory, folder)) return std::nullopt;
    }
    // Each file goes into its own folder below the directory, beside its temporary twin until it is
    // complete; the deepest folder and the longest name must both fit.
    if (directory.size() - 1 + entries.longestFolder > runtime::kMaxFolderPath ||
        directory.size() + entries.longestName > runtime::kMaxFilePath) {
        return std::nullopt;
    }
    std::string normalised = toolkit::WideToAnsi(directory);
    if (toolkit::AnsiToWide(normalised) != directory) return std::nullopt;
    return normalised;
}

std::string BrowsedInstallDir(const std::string& chosen, const std::string& installDir) {
    if (chosen.empty()) return installDir;
    const std::string product = std::string(kProductFolder) + "\\";
    // A drive root comes back with its backslash; any other folder without one.
    return runtime::EndsWithBackslash(chosen) ? chosen + product : chosen + "\\" + product;
}

InstallTargets TargetsOf(const InstallFolders& folders, const std::string& directory,
                         const payload::EditionValues& edition) {
    return {
        .plotLibrary = Joined(folders.system, kPlotLibrary),
        .analogLibrary = Joined(folders.system, kAnalogLibrary),
        .registrationProgram = runtime::WithTrailingBackslash(folders.system) + kRegistrationProgram,
        .applicationTarget = Joined(directory, edition.applicationExecutable),
        .uninstallerTarget = Joined(directory, kUninstaller),
    };
}

std::string RegistrationParameters(const std::string& libraryPath) { return "/s " + Quoted(libraryPath); }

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
        {kDesktopShortcutNotSaved, kDesktopShortcutProblem},
        {kStartMenuShortcutNotSaved, kStartMenuShortcutProblem},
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
        case InstallFailure::kFolderNotUsable: return kFolderNotUsableMessage;
        case InstallFailure::kEntryInUse: return kEntryInUseMessage;
        case InstallFailure::kDirectoryRefused: return kInvalidDirMessage;
    }
    return kExtractionFailedMessage;
}

}  // namespace installer
