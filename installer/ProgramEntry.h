#pragma once
// The installer's program entry: it builds the global objects, starts the toolkit, loads the
// start-up window (whose created event does the rest) and runs the message loop until the window
// is gone. The runtime layer calls it on the UI thread with COM ready and the program's folder
// as the current directory.
#include <windows.h>

#include <span>

#include "installer/Installer.h"
#include "payload/Edition.h"

namespace installer {

// The results of ProgramEntry, the program's exit code: 0 only after an installation whose every
// step succeeded.
inline constexpr int kExitInstalled = 0;
inline constexpr int kExitWindowNotLoaded = 1;
inline constexpr int kExitWindowNotAttached = 2;
// An installation failed and none finished after it (whatever a later press met), then the
// window closed.
inline constexpr int kExitInstallFailed = 3;
inline constexpr int kExitNotInstalled = 4;      // closed without installing
inline constexpr int kExitInstallDeferred = 5;   // "下次再说": the application runs and stays
// Installed, but a finishing step (a registration, the USB driver installer, the registry value, a
// shortcut) did not succeed: the application's files are in place, the machine needs a look.
inline constexpr int kExitInstalledWithProblems = 6;
// The last start press met another installation under way (of either edition) and no installation
// of this run failed: nothing was tried or written, so trying again later is all it takes; not
// the failure 3, which needs a fix.
inline constexpr int kExitOtherInstallerRunning = 7;

// The exit code once the window of the installer has gone.
int ExitCodeOf(const Installer& installer);

// The global objects of the edition's installer with the real system calls. Made by the first
// call, the same object after it, and never destroyed: a worker still running when the message
// loop ends never meets a freed object.
Installer& CreateGlobals(const payload::Edition& edition);
// The same with system calls of the caller's (a program that watches the installation from
// inside); only the first call's calls count.
Installer& CreateGlobals(const payload::Edition& edition, const SystemCalls& system);

// Starts the toolkit, loads the start-up window for the installer and runs the message loop. A
// window that cannot be made or attached is said in the system's box before the exit code.
int RunInstaller(Installer& installer);

int ProgramEntry(const payload::Edition& edition);

// The entry of a program that binds system libraries late: binds the records' libraries first
// (runtime/LateBinding.h); where one does not load or lacks a routine, says so in a system message
// box and ends with kExitWindowNotLoaded, before anything could call into it.
int ProgramEntryBindingFirst(const payload::Edition& edition, std::span<const IMAGE_DELAYLOAD_DESCRIPTOR* const> lateBound);

}  // namespace installer
