/*
 * Builds the installer's message boxes and its close request. InstallerMessageOptions fixes the
 * look shared by every box, ShowInstallerMessage pairs it with an OK box over the start-up window,
 * and CloseMainWindow posts a close that the window's own message callback may refuse.
 */
#include "installer/InstallerMessages.h"

#include "installer/InstallerTexts.h"
#include "payload/Edition.h"

namespace installer {
namespace {

constexpr int kOpenCloseEffect = 7;  // zoom, as the window opens and closes
constexpr int kMessageBackgroundAlpha = 111;

}  // namespace

void CloseMainWindow(const Installer& installer) {
    // PostMessage to no window would post to this thread's own queue.
    if (const HWND window = installer.system.startupWindow()) PostMessageW(window, WM_CLOSE, 0, 0);
}

toolkit::MessageBoxOptions InstallerMessageOptions(int kind, int icon) {
    return {.kind = kind,
            .title = kMessageTitle,
            .icon = icon,
            .centreOnOwner = true,
            .ownLook = true,
            .backgroundImage = payload::WindowBackground(),
            .backgroundAlpha = kMessageBackgroundAlpha,
            .showEffect = kOpenCloseEffect};
}

// The owner is whatever startupWindow gives, null before the window exists. The result is passed
// on unchanged from the table's showMessageBox.
int ShowInstallerMessage(const Installer& installer, const std::string& text, int icon) {
    return installer.system.showMessageBox(installer.system.startupWindow(), text.c_str(),
                                           InstallerMessageOptions(toolkit::kMessageBoxKindOk, icon));
}

}  // namespace installer
