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
    if (name.size() == 2 && name[1] == L':') name += L'\\';
    return name;
}

toolkit::KernelHandle Duplicate(HANDLE handle) {
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return {};
    }
    return toolkit::KernelHandle(copy);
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
        if (cut == std::wstring::npos || cut == 0) return std::nullopt;
        existing = cut;
    }
    std::optional<OpenedFolder> base = DescribeOpenedFolder(std::move(found));
    if (!base || base->finalPath.empty()) return std::nullopt;
    const bool complete = existing == folder.size();
    if (!check(*base, complete)) {
        why = HeldDirectoryFailure::kRefused;
        return std::nullopt;
    }

    HeldDirectory result;
    if (complete) {
        result.folder = std::move(*base);
        why = HeldDirectoryFailure::kNone;
        return result;
    }
    // Every level stays held until the directory is: no one can move one away meanwhile.
    std::vector<OpenedFolder> levels;
    for (std::size_t start = existing + 1; start <= folder.size();) {
        std::size_t end = folder.find(L'\\', start);
        if (end == std::wstring::npos) end = folder.size();
        const std::wstring name = folder.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        const OpenedFolder& above = levels.empty() ? *base : levels.back();
        bool created = false;
        std::optional<OpenedFolder> level =
            OpenPlainSubfolder(above.handle.Get(), above.finalPath, name, true, kHeldFolderAccess | DELETE, &created);
        toolkit::KernelHandle removal = level && created ? Duplicate(level->handle.Get()) : toolkit::KernelHandle();
        if (!level || (created && !removal)) {
            if (removal) RemoveThroughHandle(removal.Get());
            for (auto made = result.made.rbegin(); made != result.made.rend(); ++made) RemoveMadeFolder(*made);
            return std::nullopt;
        }
        if (created) result.made.push_back({folder.substr(0, end), std::move(removal)});
        levels.push_back(std::move(*level));
    }
    if (levels.empty()) return std::nullopt;
    result.folder = std::move(levels.back());
    why = HeldDirectoryFailure::kNone;
    return result;
}

bool RemoveMadeFolder(MadeFolder& folder) {
    const bool removed = folder.handle && RemoveThroughHandle(folder.handle.Get());
    folder.handle.Reset();
    return removed;
}

}  // namespace runtime
