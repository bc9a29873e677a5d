#pragma once
// The installer's window as the toolkit's screenshot and look tests build it: its size, its host
// attached the way the installer attaches it, and the looks of its label and buttons.
#include <windows.h>

#include <optional>

#include "payload/Edition.h"
#include "tests/support/HostTestWindow.h"
#include "toolkit/controls/ButtonBase.h"
#include "toolkit/controls/Label.h"
#include "toolkit/host/HostWindow.h"

namespace testing_support {

inline constexpr int kInstallerWidth = 530, kInstallerHeight = 354;

// The installer's background at alpha 200, with corners of radius 7. Inline: only the areas that
// link the payload's pictures call it.
inline bool AttachAsInstaller(toolkit::HostWindow& host, HWND window) {
    return host.Attach(window, payload::WindowBackground(), std::nullopt, 0, 200, std::nullopt, 7);
}

// The installer's window, titled as the installer titles it, with its host attached the installer's
// way, for tests that show it on the screen.
struct InstallerWindow {
    TestWindow window{kInstallerWidth, kInstallerHeight, WS_OVERLAPPEDWINDOW, L"安装程序"};
    toolkit::HostWindow host;

    bool Attach() { return AttachAsInstaller(host, window.hwnd); }
    // Topmost at (left, top) of the screen, where tests running beside it put no window of theirs.
    void ShowTopmostAt(int left, int top) const {
        SetWindowPos(window.hwnd, HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
};

toolkit::LabelOptions DirectoryLabelOptions();  // "安装目录": white, bold, centred
toolkit::ButtonOptions StartButtonOptions();    // "开始安装"
toolkit::ButtonOptions BrowseButtonOptions();   // "浏览..."

}  // namespace testing_support
