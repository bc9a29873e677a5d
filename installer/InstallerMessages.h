#pragma once
// What the installer tells the user and its window: the boxes it shows over the start-up window,
// the messages its worker posts there, and the close request. Used by the start-up window, the
// install flow and the running-application check alike.
#include <windows.h>

#include <string>

#include "installer/Installer.h"
#include "toolkit/controls/MessageBox.h"

namespace installer {

// Posted by the install worker as its last act; handled on the window's thread.
inline constexpr UINT kInstallFailedMessage = WM_APP + 1;    // wParam: the InstallFailure
inline constexpr UINT kInstallFinishedMessage = WM_APP + 2;  // wParam: the FinishProblem bits

// Posts WM_CLOSE to the start-up window, whose close guard decides; nothing without a window.
void CloseMainWindow(const Installer& installer);

// The look of every box the installer shows: its title, the window's background at a lower alpha,
// centred on the window, opening with the window's own effect.
toolkit::MessageBoxOptions InstallerMessageOptions(int kind, int icon);

// A message in the toolkit's box over the start-up window, in the look of the installer's
// question; gives the box's result.
int ShowInstallerMessage(const Installer& installer, const std::string& text, int icon);

}  // namespace installer
