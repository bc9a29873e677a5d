/*
 * Finds the edition's application among the running processes and asks whether to end it.
 * FindProcessIdByName converts the ANSI name to UTF-16 and scans listProcesses in the system's
 * order. IsProcessRunning and TerminateProcessByName build on it, and CheckRunningApplication uses
 * both together with the installer's question box.
 */
#include "installer/RunningApplication.h"

#include "installer/InstallRules.h"
#include "installer/InstallerTexts.h"
#include "installer/InstallerMessages.h"
#include "toolkit/base/TextConversion.h"

namespace installer {

DWORD FindProcessIdByName(const SystemCalls& system, const std::string& executable) {
    const std::wstring name = toolkit::AnsiToWide(executable);
    // A name that converts to nothing matches no process, so the application counts as not
    // running.
    if (name.empty()) return 0;
    for (const ProcessEntry& process : system.listProcesses()) {
        if (SameExecutableName(process.executable, name)) return process.id;
    }
    return 0;
}

bool IsProcessRunning(const SystemCalls& system, const std::string& executable) {
    return FindProcessIdByName(system, executable) != 0;
}

bool TerminateProcessByName(const SystemCalls& system, const std::string& executable) {
    const DWORD id = FindProcessIdByName(system, executable);
    // When no process is found, false comes back without endProcess being called.
    return id != 0 && system.endProcess(id);
}

bool CheckRunningApplication(Installer& installer) {
    const std::string executable = installer.edition.values.applicationExecutable;
    if (!IsProcessRunning(installer.system, executable)) return true;
    toolkit::MessageBoxOptions question = InstallerMessageOptions(toolkit::kMessageBoxKindOkCancel, MB_ICONWARNING);
    // The first text is the rightmost button, which has the focus: Enter does not end anything.
    question.buttonTexts = std::vector<std::string>{kLaterButton, kEndProgramButton};
    const int answer = installer.system.showMessageBox(installer.system.startupWindow(), kRunningQuestion, question);
    // Only OK ends the program. Any other result, including a box closed without a choice, marks
    // the installation as put off and closes the window.
    if (answer == toolkit::kMessageBoxOk) {
        // Only the first copy; whether it ended shows when its files are replaced.
        TerminateProcessByName(installer.system, executable);
        return true;
    }
    installer.deferred = true;
    CloseMainWindow(installer);
    return false;
}

}  // namespace installer
