#include "runtime/Startup.h"

#include <windows.h>

#include <string>

#include "runtime/ComScope.h"
#include "runtime/ModulePath.h"
#include "toolkit/base/SystemLibrary.h"

namespace runtime {
namespace {

// The program runs elevated from a folder others can write (a downloads folder): every library
// loaded by name from here on comes from the system folder, never from the program's folder or
// the current one. A system without the routine keeps at least the current folder out.
void RestrictLibrarySearch(RestrictLibrarySearchLookUp lookUp) {
    const RestrictLibrarySearchRoutine restrict = lookUp ? lookUp() : nullptr;
    if (!restrict || !restrict(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectoryW(L"");
}

// Libraries that are not imported but loaded on the way, by the program's first call (GDI+ and the
// common controls) or by the system's code for it (the imaging codecs GDI+ decodes pictures with,
// which some systems' GDI+ looks up by bare name past the restricted search). Loaded now by their
// full paths in the system folder, they are the modules every later load by name finds; they stay
// loaded for the process's life.
void LoadSystemLibrariesUsedLater() {
    for (const wchar_t* name : {L"gdiplus.dll", L"comctl32.dll", L"windowscodecs.dll"}) {
        toolkit::LoadSystemLibrary(name);
    }
}

void EnterProgramFolder() {
    std::wstring path = ModuleFilePath(nullptr);
    const std::size_t cut = path.find_last_of(L'\\');
    if (cut == std::wstring::npos) return;
    // A program in a drive's root keeps the root's backslash.
    path.resize(cut == 2 && path[1] == L':' ? cut + 1 : cut);
    SetCurrentDirectoryW(path.c_str());
}

}  // namespace

RestrictLibrarySearchRoutine SystemRestrictLibrarySearch() {
    return reinterpret_cast<RestrictLibrarySearchRoutine>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
}

int RunProgramEntry(ProgramEntryRoutine entry, RestrictLibrarySearchLookUp lookUp) {
    RestrictLibrarySearch(lookUp);
    LoadSystemLibrariesUsedLater();
    const ComScope com;
    EnterProgramFolder();
    return entry ? entry() : 0;
}

}  // namespace runtime
