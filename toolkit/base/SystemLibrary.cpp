#include "toolkit/base/SystemLibrary.h"

namespace toolkit {

std::wstring SystemLibraryPath(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length);
    }
    if (path.back() != L'\\') path += L'\\';
    return path + name;
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    const std::wstring path = SystemLibraryPath(name);
    // No search flags: what the library itself imports follows the program's restricted search.
    return path.empty() ? nullptr : LoadLibraryW(path.c_str());
}

}  // namespace toolkit
