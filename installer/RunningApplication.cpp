#include "installer/RunningApplication.h"

#include "installer/InstallRules.h"
#include "installer/InstallerTexts.h"
#include "installer/MainWindow.h"
#include "toolkit/base/TextConversion.h"

namespace installer {

DWORD FindProcessIdByName(const SystemCalls& system, const std::string& executable) {
    const std::wstring name = toolkit::AnsiToWide(executable);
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
    return id != 0 && system.endProcess(id);
}

void CheckRunningApplication(const Installer& installer) {
    const std::string executable = installer.edition.values.applicationExecutable;
    if (!IsProcessRunning(installer.system, executable)) return;
    toolkit::MessageBoxOptions question = InstallerMessageOptions(toolkit::kMessageBoxKindOkCancel, MB_ICONWARNING);
    // The first text is the rightmost button, which has the focus: Enter does not end anything.
    question.buttonTexts = std::vector<std::string>{kLaterButton, kEndProgramButton};
    const int answer = installer.system.showMessageBox(installer.system.startupWindow(), kRunningQuestion, question);
    if (answer == toolkit::kMessageBoxOk) {
        // Only the first copy; whether it ended shows when its files are replaced.
        TerminateProcessByName(installer.system, executable);
    } else {
        CloseMainWindow(installer);
    }
}

}  // namespace installer
