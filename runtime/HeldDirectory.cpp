/*
 * Builds a held directory from an ANSI path. It walks up by name to the deepest folder that opens,
 * describes it and asks the caller's check, then makes each missing level relative to the handle
 * of the one above. The reason for a failure goes through the optional out-parameter, which starts
 * at kNotUsable so that every early return reports that. RemoveMadeFolders undoes a partial build
 * and is also the teardown, working from the innermost level outwards.
 */
#include "runtime/HeldDirectory.h"

#include <utility>

#include "runtime/FolderTree.h"
#include "runtime/RelativeOpen.h"
#include "toolkit/base/TextConversion.h"

namespace runtime {
namespace {

// A drive's root is named with its backslash; every other folder without one.
std::wstring FolderName(const std::wstring& path, std::size_t length) {
    std::wstring name = path.substr(0, length);
    // For "C:\Data" with length 2, the prefix "C:" would name that drive's current folder, so the
    // root gets its backslash back.
    if (name.size() == 2 && name[1] == L':') name += L'\\';
    return name;
}

}  // namespace

std::optional<HeldDirectory> MakeHeldDirectory(const std::string& path, const ExistingFolderCheck& check,
                                               HeldDirectoryFailure* failure) {
    HeldDirectoryFailure ignored;
    HeldDirectoryFailure& why = failure ? *failure : ignored;
    why = HeldDirectoryFailure::kNotUsable;
    std::wstring folder = path.empty() ? std::wstring() : FullPath(toolkit::AnsiToWide(path));
    while (folder.size() > 1 && folder.back() == L'\\') folder.pop_back();
    if (folder.empty() || folder.size() > kMaxFolderPath) return std::nullopt;

    // Up by names to the deepest folder that exists: only one that is not there lets the search go
    // on; one that is there and does not open (held by another program, no rights) ends it.
    std::size_t existing = folder.size();
    toolkit::KernelHandle found;
    for (;;) {
        found.Reset(CreateFileW(FolderName(folder, existing).c_str(), kHeldFolderAccess, kHeldFolderShare, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (found) break;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return std::nullopt;
        const std::size_t cut = existing == 0 ? std::wstring::npos : folder.rfind(L'\\', existing - 1);
        // The search stops at the first component. With no separator left, or only one at offset
        // 0, nothing above would name a folder to open.
        if (cut == std::wstring::npos || cut == 0) return std::nullopt;
        existing = cut;
    }
    std::optional<OpenedFolder> base = DescribeOpenedFolder(std::move(found));
    if (!base || base->finalPath.empty()) return std::nullopt;
    // When the whole path already exists, the loop below adds nothing and the result has a single
    // level.
    const bool complete = existing == folder.size();
    if (!check(*base, complete)) {
        why = HeldDirectoryFailure::kRefused;
        return std::nullopt;
    }

    HeldDirectory result;
    // The first level has no name and is marked as not made, so RemoveMadeFolders never removes a
    // folder that was already there.
    result.levels.push_back({std::move(*base), {}, folder.substr(0, existing), false});
    for (std::size_t start = existing + 1; start <= folder.size() && !complete;) {
        std::size_t end = folder.find(L'\\', start);
        if (end == std::wstring::npos) end = folder.size();
        const std::wstring name = folder.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        const OpenedFolder& above = result.levels.back().folder;
        bool created = false;
        std::optional<OpenedFolder> level =
            OpenPlainSubfolder(above.handle.Get(), above.finalPath, name, true, kHeldFolderAccess, &created);
        if (!level) {
            // Removes the levels made so far and closes every handle of the partial result.
            RemoveMadeFolders(result);
            return std::nullopt;
        }
        result.levels.push_back({std::move(*level), name, folder.substr(0, end), created});
    }
    why = HeldDirectoryFailure::kNone;
    return result;
}

void RemoveMadeFolders(HeldDirectory& directory) {
    for (std::size_t i = directory.levels.size(); i-- > 0;) {
        HeldLevel& level = directory.levels[i];
        // Our own hold would refuse the open that removes it.
        level.folder.handle.Reset();
        if (!level.made || i == 0) continue;
        const RelativeOpened opened =
            OpenInFolder(directory.levels[i - 1].folder.handle.Get(), level.name, true, DELETE | FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, RelativeDisposition::kOpen);
        if (!opened.handle || !IsPlainFolder(opened.handle.Get())) continue;
        // The folder goes only when the handle reached is the very folder this run made. A folder
        // swapped in under that name stays.
        if (IdentityOf(opened.handle.Get()) == level.folder.identity) RemoveThroughHandle(opened.handle.Get());
    }
}

}  // namespace runtime
