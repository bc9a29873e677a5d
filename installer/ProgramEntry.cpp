#include "installer/ProgramEntry.h"

#include "installer/MainWindow.h"
#include "installer/StartupSteps.h"
#include "runtime/MessageLoop.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace installer {

Installer& CreateGlobals(const payload::Edition& edition, const SystemCalls& system) {
    static Installer* const installer = [&] {
        // The edit boxes' context menu exists before the toolkit adds its items.
        toolkit::EditContextMenu();
        return new Installer(edition, system);
    }();
    return *installer;
}

Installer& CreateGlobals(const payload::Edition& edition) { return CreateGlobals(edition, DefaultSystemCalls()); }

int RunInstaller(Installer& installer) {
    UseInstaller(&installer);
    toolkit::InitToolkit();
    ReportStartupStep(StartupStep::kToolkitStarted);
    if (!installer.system.loadStartupWindow(StartupWindowTemplate(installer.edition))) return kExitWindowNotLoaded;
    if (!installer.windowAttached) {
        if (const HWND window = installer.system.startupWindow()) DestroyWindow(window);
        return kExitWindowNotAttached;
    }
    runtime::RunMessageLoop();
    return ExitCodeOf(installer);
}

int ExitCodeOf(const Installer& installer) {
    if (installer.phase == InstallPhase::kFinished) {
        return installer.finishProblems == 0 ? kExitInstalled : kExitInstalledWithProblems;
    }
    if (installer.deferred) return kExitInstallDeferred;
    if (installer.otherInstallerRunning) return kExitOtherInstallerRunning;
    return installer.installFailed ? kExitInstallFailed : kExitNotInstalled;
}

int ProgramEntry(const payload::Edition& edition) { return RunInstaller(CreateGlobals(edition)); }

}  // namespace installer
