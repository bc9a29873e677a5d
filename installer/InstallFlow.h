#pragma once
// The install flow, from the start press to the finish press. The start press claims the machine's
// one installation (or tells that another runs), looks up the special folders, fixes the directory
// as Windows will use it and by what its name leads to (or refuses it), asks again about a running
// application and starts one worker; the worker writes and holds the archive in a folder of its
// own, swaps the inputs for a progress bar, makes the directory from the deepest folder of it that
// exists, deciding about that folder before anything is made below it and about the directory once
// made (a refusal removes the folders it made, through their handles), holds it and tries it before
// it writes the control libraries, extracts the archive into the held directory (each entry moving
// the bar) and removes it, and after a successful extraction runs the finishing steps: registering
// the control libraries, starting the USB driver installer (the file the extraction wrote and held
// since, by its final path), recording the directory (its final path) and making the shortcuts in
// folders opened as plain folders of the user's profile, then the finish button. It ends by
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
// were. A shortcut whose folder is not known, is a link, a junction or a mount point, or lies
// outside the user's profile is not saved anywhere; the product folder is made new or must be a
// plain folder; each shortcut is written through a file of our own in the held folder.
std::uint32_t CreateShortcuts(const Installer& installer, const std::string& directory);

// On the window's thread, from the worker's posted outcome.
void OnInstallFailed(Installer& installer, InstallFailure failure);
void OnInstallFinished(Installer& installer, std::uint32_t problems);

// The look of the start and the finish button, which share their place.
toolkit::ButtonOptions ActionButtonOptions();

}  // namespace installer
