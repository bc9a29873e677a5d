#pragma once
// The install flow, from the start press to the finish press. The start press claims the machine's
// one installation (or tells that another runs), looks up the special folders, fixes the directory
// as Windows will use it and by what its name leads to (or refuses it), asks again about a running
// application and starts one worker; the worker writes and holds the archive in a folder of its
// own, swaps the inputs for a progress bar, makes the directory, decides again by what it is (a
// refusal removes the folders it made) and tries it before it writes the control libraries,
// extracts the archive (each entry moving the bar) and removes it, and after a successful
// extraction runs the finishing steps: registering the control libraries, starting the USB driver
// installer, recording the directory and making the shortcuts, then the finish button. It ends by
// posting its outcome to the window, whose thread changes the install state and tells the user.
#include <windows.h>

#include <cstdint>
#include <string>

#include "installer/InstallRules.h"
#include "installer/Installer.h"
#include "toolkit/base/Handle.h"
#include "toolkit/controls/ButtonBase.h"

namespace installer {

// The host's click callback: the start, finish and browse buttons; nothing for another kind.
void OnElementClick(HWND window, toolkit::Handle element, WPARAM wParam, LPARAM lParam, int kind);

// The worker thread's routine (the parameter is not used) and its work.
void InstallThreadProc(void* parameter);
void InstallWorker();

// The ZIP component's progress event, on the worker: a short pause, then the bar follows.
bool OnExtractProgress(int percent);

// The desktop shortcut, the Start-menu folder and its two shortcuts for the directory, in the
// installation's folders; the FinishProblem bits of the shortcuts not saved, 0 when all three
// were. A shortcut whose folder is not known is not saved anywhere.
std::uint32_t CreateShortcuts(const Installer& installer, const std::string& directory);

// On the window's thread, from the worker's posted outcome.
void OnInstallFailed(Installer& installer, InstallFailure failure);
void OnInstallFinished(Installer& installer, std::uint32_t problems);

// The look of the start and the finish button, which share their place.
toolkit::ButtonOptions ActionButtonOptions();

}  // namespace installer
