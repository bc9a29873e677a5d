#include "installer/DirectoryIdentity.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "runtime/EntryPath.h"
#include "toolkit/base/TextConversion.h"

namespace installer {
namespace {

using runtime::FileIdentity;
using runtime::OpenedFolder;

constexpr std::wstring_view kVerbatim = L"\\\\?\\";
constexpr std::wstring_view kVerbatimShare = L"\\\\?\\UNC\\";

// Where the backslash after the given one is, or npos.
std::size_t NextBackslash(std::wstring_view path, std::size_t after) {
    return after == std::wstring_view::npos ? after : path.find(L'\\', after + 1);
}

// The length of the root that a path ending in a backslash starts with: "C:\" or
// "\\server\share\" for a name (skip 0), "\\?\C:\" or "\\?\UNC\server\share\" for a final path
// (skip the verbatim start); 0 when it has none.
std::size_t RootLength(std::wstring_view path, std::size_t skip) {
    const std::wstring_view rest = path.substr(skip);
    std::size_t end = std::wstring_view::npos;
    if (rest.size() >= 3 && rest[1] == L':' && rest[2] == L'\\') {
        end = 2;
    } else if (skip == 0 && rest.substr(0, 2) == L"\\\\") {
        end = NextBackslash(rest, NextBackslash(rest, 1));
    }
    return end == std::wstring_view::npos ? 0 : skip + end + 1;
}

std::size_t FinalRootLength(std::wstring_view path) {
    if (runtime::SameTextIgnoringCase(path.substr(0, kVerbatimShare.size()), kVerbatimShare)) {
        const std::size_t server = kVerbatimShare.size() - 1;
        const std::size_t end = NextBackslash(path, NextBackslash(path, server));
        return end == std::wstring_view::npos ? 0 : end + 1;
    }
    return path.substr(0, kVerbatim.size()) == kVerbatim ? RootLength(path, kVerbatim.size()) : 0;
}

// The folder above one that ends in a backslash, ending in one itself.
void ToParent(std::wstring& folder) { folder.erase(folder.rfind(L'\\', folder.size() - 2) + 1); }

// Nothing when a protected folder does not open: without its identity no folder can be told apart
// from it.
std::optional<std::vector<FileIdentity>> IdentitiesOf(const SystemCalls& system, std::span<const std::string> folders) {
    std::vector<FileIdentity> identities;
    for (const std::string& folder : folders) {
        const auto opened = system.openFolder(toolkit::AnsiToWide(folder));
        if (!opened) return std::nullopt;
        identities.push_back(opened->identity);
    }
    return identities;
}

// The opened folder or one above it on its final path is a protected folder; a folder whose final
// path is not known is not known to lie elsewhere. A root is refused only as the directory itself:
// a directory below a drive's root is the common case.
bool Refused(const SystemCalls& system, const OpenedFolder& opened, bool isDirectory,
             std::span<const std::string> protectedFolders) {
    const std::size_t root = FinalRootLength(opened.finalPath);
    if (root == 0 || (isDirectory && opened.finalPath.size() == root)) return true;
    const std::optional<std::vector<FileIdentity>> identities = IdentitiesOf(system, protectedFolders);
    if (!identities) return true;
    const auto isProtected = [&](const FileIdentity& identity) {
        return std::find(identities->begin(), identities->end(), identity) != identities->end();
    };
    if (isProtected(opened.identity)) return true;
    // Every folder on the final path is a folder of its own name: no link is left on the way.
    for (std::wstring folder = opened.finalPath; folder.size() > root;) {
        ToParent(folder);
        const auto above = system.openFolder(folder);
        if (!above || isProtected(above->identity)) return true;
    }
    return false;
}

}  // namespace

bool DirectoryReachesProtectedFolder(const SystemCalls& system, const std::string& directory,
                                     std::span<const std::string> protectedFolders) {
    std::wstring folder = toolkit::AnsiToWide(directory);
    if (folder.empty() || folder.back() != L'\\') return true;
    const std::size_t root = RootLength(folder, 0);
    for (bool isDirectory = true;; isDirectory = false) {
        if (const auto opened = system.openFolder(folder)) return Refused(system, *opened, isDirectory, protectedFolders);
        if (!system.nameLeadsNowhere(folder)) return true;
        if (folder.size() <= root || root == 0) return false;
        ToParent(folder);
    }
}

bool OpenedFolderRefused(const SystemCalls& system, const OpenedFolder& opened, bool isDirectory,
                         std::span<const std::string> protectedFolders) {
    return Refused(system, opened, isDirectory, protectedFolders);
}

}  // namespace installer
