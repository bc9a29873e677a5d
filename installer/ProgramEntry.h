#pragma once
// The installer's program entry: it builds the global objects, starts the toolkit, loads the
// start-up window (whose created event does the rest) and runs the message loop until the window
// is gone. The runtime layer calls it on the UI thread with COM ready and the program's folder
// as the current directory.
#include "installer/Installer.h"
#include "payload/Edition.h"

namespace installer {

// Results of ProgramEntry besides 0, the end of the message loop.
inline constexpr int kExitWindowNotLoaded = 1;
inline constexpr int kExitWindowNotAttached = 2;

// The global objects of the edition's installer with the real system calls. Made by the first
// call, the same object after it, and never destroyed: a worker still running when the message
// loop ends never meets a freed object.
Installer& CreateGlobals(const payload::Edition& edition);

// Starts the toolkit, loads the start-up window for the installer and runs the message loop.
int RunInstaller(Installer& installer);

int ProgramEntry(const payload::Edition& edition);

}  // namespace installer
