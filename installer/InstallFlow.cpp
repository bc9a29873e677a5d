#include "installer/InstallFlow.h"

#include <array>
#include <vector>

#include "installer/DirectoryIdentity.h"
#include "installer/InstallerTexts.h"
#include "installer/InstallerMessages.h"
#include "installer/RunningApplication.h"
#include "runtime/EntryPath.h"
#include "runtime/ZipEntryNames.h"
#include "runtime/ComScope.h"
#include "toolkit/base/Colour.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/element/ElementMessages.h"

namespace installer {
namespace {

using runtime::SpecialFolderKind;

constexpr std::uint32_t kPausePerEntryMs = 200;

// What the worker posts when it ends.
struct WorkerOutcome {
    UINT message;
    WPARAM value;
};

WorkerOutcome Failed(InstallFailure failure) { return {kInstallFailedMessage, static_cast<WPARAM>(failure)}; }

// A shortcut folder opened as its writes will reach it: itself a plain folder (a link, a junction or
// a mount point at its name is refused) whose final path lies in the user's own profile, the
// profile as its name leads. Nothing otherwise: then its shortcuts alone fail.
std::optional<runtime::OpenedFolder> OpenShortcutFolder(const SystemCalls& system, const std::string& folder,
                                                        const std::string& profile) {
    if (folder.empty() || profile.empty()) return std::nullopt;
    const std::optional<runtime::OpenedFolder> root = system.openFolder(toolkit::AnsiToWide(profile));
    std::optional<runtime::OpenedFolder> opened = system.openPlainFolder(toolkit::AnsiToWide(folder));
    if (!root || !opened || root->finalPath.empty() || opened->finalPath.size() <= root->finalPath.size() ||
        !runtime::SameTextIgnoringCase(std::wstring_view(opened->finalPath).substr(0, root->finalPath.size()),
                                       root->finalPath)) {
        return std::nullopt;
    }
    return opened;
}

// No directory goes into these or below them, by its name or by what it is.
std::array<std::string, 2> ProtectedFolders(const InstallFolders& folders) { return {folders.windows, folders.system}; }

void SetInputsVisible(Installer& in, int visible) {
    in.dirLabel.Visible(visible);
    in.dirEditBox.Visible(visible);
    in.buttons[kStartButton].Visible(visible);
    in.buttons[kBrowseButton].Visible(visible);
}

void CreateProgressBar(Installer& in) {
    in.installProgress.Create(in.system.startupWindow(), 16, 290, 490, 20,
                              {.barStart = toolkit::ColourToArgb(0x8080),
                               .barEnd = toolkit::ColourToArgb(0xFF8800),
                               .border = toolkit::ColourToArgb(0x808080),
                               .rounded = 7});
}

bool WritePayload(const Installer& in, const std::string& path, payload::Bytes bytes) {
    return in.system.writeBytesToFile(path, bytes.data(), bytes.size());
}

// The held program (nothing when the extraction did not hold it) goes once its process has started.
std::uint32_t RunFinishingSteps(Installer& in, const InstallFolders& folders, const InstallTargets& targets,
                                const runtime::OpenedFolder& directory, toolkit::KernelHandle program) {
    const SystemCalls& system = in.system;
    const HWND window = system.startupWindow();
    std::uint32_t problems = 0;
    // Each registration is a program of its own that takes a while to start under any system: the
    // two run beside each other and beside the steps below, and are awaited only for the report.
    const RegistrationEnd plotRegistered = system.startRegistration(
        window, targets.registrationProgram, RegistrationParameters(targets.plotLibrary), folders.system);
    const RegistrationEnd analogRegistered = system.startRegistration(
        window, targets.registrationProgram, RegistrationParameters(targets.analogLibrary), folders.system);
    // The file that was written and held since, by its final path, in its own folder where its
    // files are: never this program's folder, the user's downloads.
    if (!program || !system.launchHeldProgram(program.Get(), directory)) problems |= kUsbDriverNotStarted;
    program.Reset();
    if (!system.writeRegistryText(runtime::RegistryRoot::LocalMachine, kInstallDirRegistryPath, in.directory)) {
        problems |= kRegistryNotWritten;
    }
    problems |= CreateShortcuts(in, in.directory);
    if (!plotRegistered()) problems |= kPlotRegistrationFailed;
    if (!analogRegistered()) problems |= kAnalogRegistrationFailed;
    in.buttons[kFinishButton].Create(window, 215, 312, 100, 30, kFinishText, ActionButtonOptions());
    return problems;
}

// Everything the worker does, up to the outcome it posts.
WorkerOutcome Install(Installer& in) {
    const SystemCalls& system = in.system;
    // No folder means no path: nothing may land in a drive's root or be found by a search.
    const InstallFolders& folders = in.folders;
    if (!folders.CanInstall()) return Failed(InstallFailure::kFolderMissing);

    // Held from its writing until the extraction has read it: no other program can change what
    // gets extracted, and so run elevated. It lies in a folder of its own made anew in the user's
    // temp folder, and goes with this pointer, removed through its own handles: nothing that was
    // in the temp folder before is touched, whatever ends the worker.
    std::shared_ptr<runtime::HeldFile> archive =
        system.writeHeldFile(folders.temp, kTemporaryArchiveFolderPrefix, kTemporaryArchive,
                             in.edition.applicationArchive.data(), in.edition.applicationArchive.size());
    if (!archive) return Failed(InstallFailure::kArchiveNotWritten);
    SetInputsVisible(in, 0);
    CreateProgressBar(in);
    // Decided by what it is, not by its name: the deepest folder of it that exists before anything
    // is made below it, and the directory once made. From here on it is held, and every write of the
    // installation goes through its handle: a link on the way re-pointed since carries nothing
    // elsewhere.
    const auto protectedFolders = ProtectedFolders(folders);
    runtime::HeldDirectoryFailure failure = runtime::HeldDirectoryFailure::kNone;
    std::optional<runtime::HeldDirectory> held = system.makeHeldDirectory(
        in.directory,
        [&](const runtime::OpenedFolder& existing, bool isDirectory) {
            return !OpenedFolderRefused(system, existing, isDirectory, protectedFolders);
        },
        &failure);
    if (!held) {
        return Failed(failure == runtime::HeldDirectoryFailure::kRefused ? InstallFailure::kDirectoryRefused
                                                                         : InstallFailure::kFolderNotUsable);
    }
    // What gets recorded, and what the shortcuts lead to, is the folder that was checked and is
    // written, as its final path names it: the typed name may lead elsewhere by then.
    const std::wstring reached = runtime::NameFormOf(held->Folder().finalPath);
    const std::string recorded = toolkit::WideToAnsi(reached);
    if (OpenedFolderRefused(system, held->Folder(), true, protectedFolders) || toolkit::AnsiToWide(recorded) != reached) {
        // The innermost first: each is empty when its turn comes, unless someone else filled it.
        system.removeMadeFolders(*held);
        return Failed(InstallFailure::kDirectoryRefused);
    }
    // The window's thread reads it again only once the worker's outcome has come.
    in.directory = recorded;
    const InstallTargets targets = TargetsOf(folders, in.directory, in.edition.values);
    // Nothing changes in the system folder before the target is known to take the files.
    if (!system.heldFolderTakesFiles(held->Folder())) return Failed(InstallFailure::kFolderNotUsable);
    if (!WritePayload(in, targets.plotLibrary, payload::PlotControlLibrary())) {
        return Failed(InstallFailure::kPlotLibraryNotWritten);
    }
    if (!WritePayload(in, targets.analogLibrary, payload::AnalogControlLibrary())) {
        return Failed(InstallFailure::kAnalogLibraryNotWritten);
    }
    in.bannerBox.SetImage(payload::InstallingBanner(), {.effect = 4, .frames = 10, .interval = 50});
    runtime::ExtractReport report;
    const int extracted = system.extractZip(runtime::StartupZipComponent(), *archive, held->Folder(),
                                            toolkit::AnsiToWide(kUsbDriverInstaller), report);
    // Read to its end: it goes now, before the finishing steps.
    archive.reset();
    // The last progress event brings 100 after a failed entry too: only the result tells.
    if (extracted != runtime::kExtractDone) {
        return Failed(report.entryInUse ? InstallFailure::kEntryInUse : InstallFailure::kExtractionFailed);
    }
    return {kInstallFinishedMessage,
            RunFinishingSteps(in, folders, targets, held->Folder(), std::move(report.heldEntry))};
}

InstallFolders LookUpFolders(const SystemCalls& system) {
    return {
        .temp = system.specialFolder(SpecialFolderKind::Temp),
        .system = system.specialFolder(SpecialFolderKind::System),
        .desktop = system.specialFolder(SpecialFolderKind::Desktop),
        .startMenuPrograms = system.specialFolder(SpecialFolderKind::StartMenuPrograms),
        .windows = system.specialFolder(SpecialFolderKind::Windows),
        .profile = system.specialFolder(SpecialFolderKind::Profile),
    };
}

void OnStartPressed(Installer& in) {
    if (in.phase != InstallPhase::kReady) return;
    // Before anything is asked or ended: another installation (of either edition) that is under
    // way, even past its extraction, goes on undisturbed.
    std::shared_ptr<runtime::NamedClaim> claim = in.system.claimName(kInstallationClaim);
    if (!claim) {
        // An earlier failure of this run stays: a press that tried nothing undid none of it.
        in.otherInstallerRunning = true;
        ShowInstallerMessage(in, kOtherInstallerRunningMessage, MB_ICONWARNING);
        return;
    }
    in.otherInstallerRunning = false;
    const InstallFolders folders = LookUpFolders(in.system);
    // The one directory of this installation, whatever the box shows later, as Windows will use it.
    const auto protectedFolders = ProtectedFolders(folders);
    const runtime::EntryNameLengths entries =
        runtime::EntryNameLengthsOf(in.edition.applicationArchive).value_or(runtime::EntryNameLengths{});
    const std::optional<std::string> directory =
        NormalisedInstallDir(in.dirEditBox.Text(), entries, protectedFolders);
    // The name first, then where it leads, before any folder is made.
    if (!directory || DirectoryReachesProtectedFolder(in.system, *directory, protectedFolders)) {
        ShowInstallerMessage(in, kInvalidDirMessage, MB_ICONWARNING);
        return;
    }
    // The application may have been started again since the window opened.
    if (!CheckRunningApplication(in)) return;
    in.directory = *directory;
    in.folders = folders;
    in.phase = InstallPhase::kRunning;
    in.installationClaim = std::move(claim);
    if (!in.system.startThread(&InstallThreadProc, nullptr)) {
        in.phase = InstallPhase::kReady;
        in.installationClaim.reset();
        ShowInstallerMessage(in, kNotStartedMessage, MB_ICONERROR);
    }
}

void OnFinishPressed(Installer& in) {
    // A press during the closing animation would make the shortcuts once more.
    if (in.phase != InstallPhase::kFinished || in.finishPressed) return;
    in.finishPressed = true;
    CreateShortcuts(in, in.directory);
    // The installation's last step: another may begin.
    in.installationClaim.reset();
    CloseMainWindow(in);
}

void OnBrowsePressed(Installer& in) {
    if (in.phase != InstallPhase::kReady) return;
    const std::string directory = BrowsedInstallDir(in.system.browseForFolder(in.installDir), in.installDir);
    in.dirEditBox.Text(directory, false);
    in.installDir = directory;
}

}  // namespace

toolkit::ButtonOptions ActionButtonOptions() {
    return {.textColour = toolkit::ColourToArgb(0x60C0),
            .fontName = kFontName,
            .fontSize = 14,
            .fontStyle = 1,
            .textEffect = 3,
            .cornerRadius = 7};
}

void OnElementClick(HWND, toolkit::Handle element, WPARAM, LPARAM, int kind) {
    Installer* const installer = CurrentInstaller();
    // Once the window is closing the process ends with its animation: a worker started now would
    // be killed half way.
    if (!installer || installer->closing || kind != toolkit::kKindButton || element == 0) return;
    if (element == installer->buttons[kStartButton].GetHandle()) {
        OnStartPressed(*installer);
    } else if (element == installer->buttons[kFinishButton].GetHandle()) {
        OnFinishPressed(*installer);
    } else if (element == installer->buttons[kBrowseButton].GetHandle()) {
        OnBrowsePressed(*installer);
    }
}

void InstallThreadProc(void*) { InstallWorker(); }

void InstallWorker() {
    Installer* const installer = CurrentInstaller();
    if (!installer) return;
    WorkerOutcome outcome{};
    {
        // For the registrations' shell start and the shortcuts, for the worker's whole life.
        const runtime::ComScope com;
        outcome = Install(*installer);
    }
    if (const HWND window = installer->system.startupWindow()) PostMessageW(window, outcome.message, outcome.value, 0);
}

bool OnExtractProgress(int percent) {
    Installer* const installer = CurrentInstaller();
    if (!installer) return true;
    installer->system.pause(kPausePerEntryMs);
    installer->installProgress.Position(percent);
    return true;
}

std::uint32_t CreateShortcuts(const Installer& installer, const std::string& directory) {
    const SystemCalls& system = installer.system;
    const InstallFolders& folders = installer.folders;
    const InstallTargets targets = TargetsOf(folders, directory, installer.edition.values);
    const std::wstring shortcutName = toolkit::AnsiToWide(installer.edition.values.shortcutName);
    std::uint32_t problems = 0;
    const std::optional<runtime::OpenedFolder> desktop = OpenShortcutFolder(system, folders.desktop, folders.profile);
    if (!desktop || !system.saveShortcut(*desktop, shortcutName, targets.applicationTarget)) {
        problems |= kDesktopShortcutNotSaved;
    }
    const std::optional<runtime::OpenedFolder> programs =
        OpenShortcutFolder(system, folders.startMenuPrograms, folders.profile);
    // Made new, or there already as a plain folder of the programs folder.
    const std::optional<runtime::OpenedFolder> product =
        programs ? system.openPlainSubfolder(*programs, toolkit::AnsiToWide(kProductFolder)) : std::nullopt;
    if (!product) return problems | kStartMenuShortcutNotSaved;
    // Both are tried, whichever fails.
    const bool application = system.saveShortcut(*product, shortcutName, targets.applicationTarget);
    const bool uninstaller =
        system.saveShortcut(*product, toolkit::AnsiToWide(kUninstallerShortcut), targets.uninstallerTarget);
    if (!application || !uninstaller) problems |= kStartMenuShortcutNotSaved;
    return problems;
}

void OnInstallFailed(Installer& in, InstallFailure failure) {
    if (in.phase != InstallPhase::kRunning) return;
    in.phase = InstallPhase::kFailed;
    in.installFailed = true;
    // The worker has ended and removed what it made; the user may sit on the message.
    in.installationClaim.reset();
    // Back to the window the user started from, so that another directory can be tried.
    in.installProgress.Destroy();
    in.bannerBox.SetImage(payload::Banner());
    SetInputsVisible(in, 1);
    ShowInstallerMessage(in, FailureText(failure), MB_ICONERROR);
    if (in.phase == InstallPhase::kFailed) in.phase = InstallPhase::kReady;
}

void OnInstallFinished(Installer& in, std::uint32_t problems) {
    if (in.phase != InstallPhase::kRunning) return;
    in.phase = InstallPhase::kFinished;
    in.installFailed = false;
    in.finishProblems = problems;
    const std::string text = FinishProblemsText(problems);
    if (!text.empty()) ShowInstallerMessage(in, text, MB_ICONWARNING);
}

}  // namespace installer
