#pragma once
// Start of the program on the runtime layer.

namespace runtime {

using ProgramEntryRoutine = int (*)();

// Runs the program entry on the calling thread (which becomes the UI thread) after restricting the
// library search to the system folder (first, before anything can load a library), joining it to
// a single-threaded COM apartment and making the program's folder the current directory; gives
// the entry's result. COM is left again when the entry returns.
int RunProgramEntry(ProgramEntryRoutine entry);

}  // namespace runtime
