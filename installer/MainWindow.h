#pragma once
// The start-up window: its template, its created event (the install directory, the host, the
// elements, the opening animation and the running-application check) and the installer's window
// message callback with the close guard. All of it runs on the window's thread.
#include <windows.h>

#include <string>

#include "installer/Installer.h"
#include "installer/InstallerMessages.h"
#include "runtime/StartupWindow.h"

namespace installer {

runtime::WindowTemplate StartupWindowTemplate(const payload::Edition& edition);

void OnMainWindowCreated();
LRESULT OnMainWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace installer
