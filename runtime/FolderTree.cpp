#include "runtime/FolderTree.h"

#include <windows.h>

#include <utility>

#include "runtime/EntryPath.h"
#include "runtime/RelativeOpen.h"

namespace runtime {
namespace {

bool IsFolder(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The prefix of the path up to (not including) offset `length`, as a zero-terminated string, without
// copying the path: the character at `length` is swapped for a zero while `use` runs.
template <typename Use>
bool WithPrefix(std::wstring& path, std::size_t length, Use use) {
    if (length >= path.size()) return use(path.c_str());
    const wchar_t saved = path[length];
    path[length] = L'\0';
    const bool result = use(path.c_str());
    path[length] = saved;
    return result;
}


}  // namespace

bool IsFolder(const std::wstring& path) { return IsFolder(path.c_str()); }

bool NameLeadsNowhere(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return {};
    full.resize(length);
    return full;
}

// One pass up to the deepest folder that exists, then one pass down making the rest: no recursion,
// and no copy of the path per level, whatever the number of components.
bool CreateFolderTree(const std::wstring& path, std::vector<std::wstring>* made) {
    std::wstring folder = path;
    while (folder.size() > 1 && folder.back() == L'\\') folder.pop_back();
    if (folder.empty() || folder.size() > kMaxFolderPath) return false;
    std::size_t existing = folder.size();
    while (existing > 0 && !WithPrefix(folder, existing, [](const wchar_t* p) { return IsFolder(p); })) {
        const std::size_t cut = folder.rfind(L'\\', existing - 1);
        existing = cut == std::wstring::npos ? 0 : cut;
    }
    while (existing < folder.size()) {
        std::size_t end = folder.find(L'\\', existing + 1);
        if (end == std::wstring::npos) end = folder.size();
        // A leading separator (a rooted or UNC path) names no folder of its own. Another process may
        // create the same folder at the same moment; existing is what counts.
        const auto makeOneLevel = [&](const wchar_t* level) {
            if (!CreateDirectoryW(level, nullptr)) return IsFolder(level);
            if (made) made->emplace_back(level);
            return true;
        };
        if (end > 0 && folder[end - 1] != L'\\' && !WithPrefix(folder, end, makeOneLevel)) return false;
        existing = end;
    }
    return true;
}

ContainedFolders::ContainedFolders(HANDLE root, std::wstring rootFinalPath)
    : root_(root), rootFinalPath_(std::move(rootFinalPath)) {}

HANDLE ContainedFolders::Make(std::wstring_view folder) {
    if (!root_ || rootFinalPath_.empty() || rootFinalPath_.back() != L'\\') return nullptr;
    std::vector<std::wstring_view> names;
    for (std::size_t start = 0; start < folder.size();) {
        std::size_t end = folder.find(L'\\', start);
        if (end == std::wstring_view::npos) end = folder.size();
        if (end == start) return nullptr;
        names.push_back(folder.substr(start, end - start));
        start = end + 1;
    }
    // Whole levels shared with the last folder were checked then, and have been held since.
    std::size_t kept = 0;
    while (kept < names.size() && kept < levels_.size() && SameTextIgnoringCase(names[kept], levels_[kept].name)) {
        ++kept;
    }
    levels_.resize(kept);
    for (std::size_t i = kept; i < names.size(); ++i) {
        const HANDLE above = i == 0 ? root_ : levels_[i - 1].folder.handle.Get();
        const std::wstring& aboveFinal = i == 0 ? rootFinalPath_ : levels_[i - 1].folder.finalPath;
        // A name that is there and no plain folder (a link, a junction, a file) is refused as it is.
        std::optional<OpenedFolder> level = OpenPlainSubfolder(above, aboveFinal, names[i], true, kHeldFolderAccess);
        if (!level) {
            levels_.resize(i);
            return nullptr;
        }
        levels_.push_back({std::wstring(names[i]), std::move(*level)});
    }
    return levels_.empty() ? root_ : levels_.back().folder.handle.Get();
}

const std::wstring& ContainedFolders::FinalPathOfLast() const {
    return levels_.empty() ? rootFinalPath_ : levels_.back().folder.finalPath;
}

}  // namespace runtime
