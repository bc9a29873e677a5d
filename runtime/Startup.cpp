#include "runtime/Startup.h"

#include <windows.h>

#include <string>

#include "runtime/ComScope.h"

namespace runtime {
namespace {

void EnterProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t cut = path.find_last_of(L'\\');
    if (cut == std::wstring::npos) return;
    // A program in a drive's root keeps the root's backslash.
    path.resize(cut == 2 && path[1] == L':' ? cut + 1 : cut);
    SetCurrentDirectoryW(path.c_str());
}

}  // namespace

int RunProgramEntry(ProgramEntryRoutine entry) {
    const ComScope com;
    EnterProgramFolder();
    return entry ? entry() : 0;
}

}  // namespace runtime
