#include "runtime/FolderTree.h"

#include <windows.h>

namespace runtime {

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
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

bool CreateFolderTree(const std::wstring& path) {
    std::wstring folder = path;
    while (folder.size() > 1 && folder.back() == L'\\') folder.pop_back();
    if (folder.empty()) return false;
    if (IsFolder(folder)) return true;
    const std::size_t cut = folder.find_last_of(L'\\');
    if (cut != std::wstring::npos && cut > 0 && !CreateFolderTree(folder.substr(0, cut))) return false;
    // Another process may create the same folder at the same moment; existing is what counts.
    return CreateDirectoryW(folder.c_str(), nullptr) || IsFolder(folder);
}

}  // namespace runtime
