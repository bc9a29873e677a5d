#pragma once
// The running-application check: a running copy of the installed application is found by its
// executable name, and the user either lets the installer end it or closes the installer.
#include <windows.h>

#include <string>

#include "installer/Installer.h"
#include "installer/SystemCalls.h"

namespace installer {

// Names compare as SameExecutableName does; the ANSI name is compared in UTF-16.
bool IsProcessRunning(const SystemCalls& system, const std::string& executable);
// The identifier of the first matching process, or 0.
DWORD FindProcessIdByName(const SystemCalls& system, const std::string& executable);
// Ends the first matching process; true when it ended and is gone.
bool TerminateProcessByName(const SystemCalls& system, const std::string& executable);

// The check at the end of the window's created event and again at the start press: asks when the
// edition's application runs; "结束程序" ends it and the installer goes on (true), any other answer
// closes the installer, noted as put off by the user (false). True when nothing runs.
bool CheckRunningApplication(Installer& installer);

}  // namespace installer
