#include "runtime/FolderTree.h"

#include <windows.h>

#include <utility>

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

ContainedFolders::ContainedFolders(std::wstring root) : root_(std::move(root)) {}

bool ContainedFolders::Make(const std::wstring& folder) {
    if (folder.size() + 1 == root_.size() && root_.compare(0, folder.size(), folder) == 0) return true;
    if (folder.size() <= root_.size() || folder.compare(0, root_.size(), root_) != 0 ||
        folder.size() > kMaxFolderPath) {
        return false;
    }
    // Whole components shared with the last folder made were checked then.
    std::size_t checked = root_.size() - 1;
    for (std::size_t i = root_.size(); i <= folder.size() && i <= last_.size(); ++i) {
        const bool ends = i == folder.size() || folder[i] == L'\\';
        const bool lastEnds = i == last_.size() || last_[i] == L'\\';
        if (ends != lastEnds || (!ends && folder[i] != last_[i])) break;
        if (ends) checked = i;
        if (ends && (i == folder.size() || i == last_.size())) break;
    }
    std::wstring work = folder;
    while (checked < work.size()) {
        std::size_t end = work.find(L'\\', checked + 1);
        if (end == std::wstring::npos) end = work.size();
        const bool plain = WithPrefix(work, end, [](const wchar_t* p) {
            DWORD attributes = GetFileAttributesW(p);
            if (attributes == INVALID_FILE_ATTRIBUTES) {
                if (CreateDirectoryW(p, nullptr)) return true;
                attributes = GetFileAttributesW(p);
            }
            return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                   !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
        });
        if (!plain) return false;
        checked = end;
    }
    last_ = folder;
    return true;
}

}  // namespace runtime
