#pragma once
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

}  // namespace runtime
