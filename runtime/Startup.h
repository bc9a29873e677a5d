#pragma once
// Start of the program on the runtime layer.
#include <windows.h>

namespace runtime {

using ProgramEntryRoutine = int (*)();

// The system's routine that restricts where libraries are searched (SetDefaultDllDirectories), or
// null where the system lacks it (Vista, Windows 7 without its update).
using RestrictLibrarySearchRoutine = BOOL(WINAPI*)(DWORD directoryFlags);
// Where start-up finds that routine: the program asks the system's kernel32; tests give one of
// their own, or none, to run the start of a system that lacks it.
using RestrictLibrarySearchLookUp = RestrictLibrarySearchRoutine (*)();
RestrictLibrarySearchRoutine SystemRestrictLibrarySearch();

// Runs the program entry on the calling thread (which becomes the UI thread) after restricting the
// library search to the system folder (first, before anything can load a library; where the
// system lacks the routine or refuses it, at least the current folder is left out of the search,
// and the libraries loaded here are taken from the system folder by full path all the same),
// joining it to a single-threaded COM apartment and making the program's folder the current
// directory; gives the entry's result. COM is left again when the entry returns.
int RunProgramEntry(ProgramEntryRoutine entry, RestrictLibrarySearchLookUp lookUp = &SystemRestrictLibrarySearch);

}  // namespace runtime
