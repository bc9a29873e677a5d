#pragma once
// The installer's one state: its global objects (the host window and the elements of the start-up
// window), the edition it installs, the system calls it makes and the install state. The host's
// callbacks, the ZIP component's event and the worker reach it through one pointer, set before
// the start-up window is loaded.
//
// Threads: the install phase and the directory change on the window's thread only. The worker
// reads them (the directory is fixed from the start press until the worker has ended) and reaches
// the elements through their own setters, which carry every change to the window's thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "installer/InstallRules.h"
#include "installer/SystemCalls.h"
#include "payload/Edition.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/ImageBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/host/HostWindow.h"

namespace installer {

// The slots of the three buttons.
enum ButtonSlot : int {
    kStartButton = 0,
    kFinishButton = 1,
    kBrowseButton = 2,
};

struct Installer {
    Installer(const payload::Edition& edition, const SystemCalls& system) : edition(edition), system(system) {}

    const payload::Edition& edition;
    const SystemCalls system;

    // ---- The global objects; none is an element before its Create.
    std::string installDir;  // what the folder browser starts from and falls back to
    toolkit::HostWindow mainHost;
    std::array<toolkit::Button, 3> buttons;  // ButtonSlot order
    toolkit::EditBox dirEditBox;
    toolkit::Label dirLabel;
    toolkit::ImageBox bannerBox;
    toolkit::ProgressBar installProgress;  // created when an installation starts

    // ---- The install state.
    bool windowAttached = false;  // the start-up window became the host
    InstallPhase phase = InstallPhase::kReady;
    // The running or last installation's directory, read and normalised once at its start press,
    // and the special folders it writes into, looked up once with it.
    std::string directory;
    InstallFolders folders;
    // The machine-wide claim that no other installation runs, from the start press until the last
    // step of this one is done (the failure reported, or the finish press's shortcuts made). On
    // the window's thread only.
    std::shared_ptr<runtime::NamedClaim> installationClaim;
    bool finishPressed = false;  // the finish button acts once
    bool closing = false;        // the window let a close through: no press starts anything now
    bool installFailed = false;  // an installation of this run failed, and none finished since
    bool otherInstallerRunning = false;  // the last start press met another installation
    std::uint32_t finishProblems = 0;    // the finished installation's FinishProblem bits
    bool deferred = false;       // the user chose to install later ("下次再说")
};

// The installer the callbacks serve; nullptr before one is set.
Installer* CurrentInstaller();
void UseInstaller(Installer* installer);

}  // namespace installer
