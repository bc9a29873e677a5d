#include "installer/ProgramEntry.h"

#include <cstdio>
#include <string>

#include "installer/MainWindow.h"
#include "installer/StartupSteps.h"
#include "installer/InstallerTexts.h"
#include "runtime/LateBinding.h"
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
    if (!installer.system.loadStartupWindow(StartupWindowTemplate(installer.edition))) {
        installer.system.showSystemMessage(kWindowNotLoadedMessage);
        return kExitWindowNotLoaded;
    }
    if (!installer.windowAttached) {
        if (const HWND window = installer.system.startupWindow()) DestroyWindow(window);
        installer.system.showSystemMessage(kWindowNotAttachedMessage);
        return kExitWindowNotAttached;
    }
    runtime::RunMessageLoop();
    return ExitCodeOf(installer);
}

int ExitCodeOf(const Installer& installer) {
    if (installer.phase == InstallPhase::kFinished) {
        return installer.finishProblems == 0 ? kExitInstalled : kExitInstalledWithProblems;
    }
    // A failed installation may have left files behind (the control libraries in the system
    // folder): "put off" or "nothing was tried" would hide it, whatever a later press met.
    if (installer.installFailed) return kExitInstallFailed;
    if (installer.deferred) return kExitInstallDeferred;
    return installer.otherInstallerRunning ? kExitOtherInstallerRunning : kExitNotInstalled;
}

int ProgramEntry(const payload::Edition& edition) { return RunInstaller(CreateGlobals(edition)); }

namespace {

// The texts are GBK, whose trail bytes never take the value of '%', so the format is read right.
std::string UnboundLibraryText(const runtime::LateBindingFailure& failure) {
    char text[512];
    if (failure.routine.empty()) {
        std::snprintf(text, sizeof text, kLibraryMissingMessage, failure.library.c_str());
    } else {
        std::snprintf(text, sizeof text, kRoutineMissingMessage, failure.library.c_str(), failure.routine.c_str());
    }
    return text;
}

}  // namespace

int ProgramEntryBindingFirst(const payload::Edition& edition, std::span<const IMAGE_DELAYLOAD_DESCRIPTOR* const> lateBound) {
    if (const auto failure = runtime::BindLateBoundLibraries(lateBound)) {
        // Neither GDI+ nor the toolkit can be trusted here: the system's own box says it.
        ShowSystemMessage(UnboundLibraryText(*failure).c_str());
        return kExitWindowNotLoaded;
    }
    return ProgramEntry(edition);
}

}  // namespace installer
