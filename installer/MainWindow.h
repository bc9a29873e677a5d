#pragma once
// The start-up window: its template, its created event (the install directory, the host, the
// elements, the opening animation and the running-application check) and the installer's window
// message callback with the close guard. All of it runs on the window's thread.
#include <windows.h>

#include <string>

#include "installer/Installer.h"
#include "runtime/StartupWindow.h"

namespace installer {

// Posted by the install worker as its last act; handled on the window's thread.
inline constexpr UINT kInstallFailedMessage = WM_APP + 1;    // wParam: the InstallFailure
inline constexpr UINT kInstallFinishedMessage = WM_APP + 2;  // wParam: the FinishProblem bits

// 530 x 354 at (50, 50) with the edition's title; a caption with minimise and close only, no
// sizing frame: the layout is fixed. Created event and ZIP progress event are the installer's.
runtime::WindowTemplate StartupWindowTemplate(const payload::Edition& edition);

void OnMainWindowCreated();
LRESULT OnMainWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Posts WM_CLOSE to the start-up window, whose close guard decides; nothing without a window.
void CloseMainWindow(const Installer& installer);

// The look of every box the installer shows: its title, the window's background at a lower alpha,
// centred on the window, opening with the window's own effect.
toolkit::MessageBoxOptions InstallerMessageOptions(int kind, int icon);

// A message in the toolkit's box over the start-up window, in the look of the installer's
// question; gives the box's result.
int ShowInstallerMessage(const Installer& installer, const std::string& text, int icon);

}  // namespace installer
