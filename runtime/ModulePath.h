#pragma once
// The file a loaded program or library was loaded from. Header-only, so that the small stand-in
// programs of the payload can use it without linking the runtime layer.
#include <windows.h>

#include <string>

namespace runtime {

// Full path of the module's file (null: the program itself); empty when it cannot be read. The
// buffer grows until the whole path fits, so a long path is never cut short.
inline std::wstring ModuleFilePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace runtime
