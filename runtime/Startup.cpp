#include "runtime/Startup.h"

#include <windows.h>

#include <string>

#include "runtime/ComScope.h"
#include "runtime/ModulePath.h"

namespace runtime {
namespace {

void EnterProgramFolder() {
    std::wstring path = ModuleFilePath(nullptr);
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
