#pragma once
// The installer's window as the toolkit's screenshot and look tests build it: its size, its host
// attached the way the installer attaches it, and the looks of its label and buttons.
#include <windows.h>

#include <optional>

#include "payload/Edition.h"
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

toolkit::LabelOptions DirectoryLabelOptions();  // "安装目录": white, bold, centred
toolkit::ButtonOptions StartButtonOptions();    // "开始安装"
toolkit::ButtonOptions BrowseButtonOptions();   // "浏览..."

}  // namespace testing_support
