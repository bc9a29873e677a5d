#pragma once
#include <windows.h>

#include <string>

namespace runtime {

using ThreadRoutine = void (*)(void* parameter);

// Runs the routine on a new thread (not joined to COM) and lets it go; true when it started.
bool StartThread(ThreadRoutine routine, void* parameter);

// Starts the command line shown normally in the working folder (a full path) and waits at most
// 1000 ms for the program to become ready for input, not for its end; true when it started. The
// folder is always given: a child left in this program's own folder (the user's downloads) would
// search it for its libraries.
bool LaunchProgram(const std::string& commandLine, const std::string& workingFolder);

// The same for a program file this program holds (no other may write, rename or delete it) in a
// folder it holds: started by the final path read through the file's handle, quoted as its whole
// command line, in the folder's final path, so that what starts is the file that was held, wherever
// a name on the way leads by now. The file stays held until the program has started.
bool LaunchHeldProgram(HANDLE program, HANDLE workingFolder);

}  // namespace runtime
