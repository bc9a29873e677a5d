#pragma once
// Loading a system library by its full path in the system folder. The programs run elevated from a
// folder others can write (a downloads folder); a library loaded by bare name is looked for beside
// the program first wherever the restricted library search (SetDefaultDllDirectories) is missing,
// and LOAD_LIBRARY_SEARCH_SYSTEM32 is refused there too. A full path leaves the loader no choice.
#include <windows.h>

#include <string>

namespace toolkit {

// "<system folder>\<name>"; empty when the system folder cannot be read.
std::wstring SystemLibraryPath(const wchar_t* name);

// The library of that name from the system folder (one more reference to it when it is already
// loaded); null when it is not there or does not load.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace toolkit
