// A program whose host window and elements have static storage and are still attached and created
// when main returns, as the installer's globals are: they go among the static objects at exit,
// in whatever order the toolkit's own objects go. It exits with 0 only when the last static
// object goes, after all of them went without a crash or a hang.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "toolkit/controls/Button.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/GlowButton.h"
#include "toolkit/controls/ImageBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace {

bool g_ready = false;

// Made first, so it goes last.
struct LastToGo {
    ~LastToGo() {
        std::puts(g_ready ? "every static object went" : "the program never got ready");
        std::fflush(stdout);
        std::_Exit(g_ready ? 0 : 1);
    }
} g_lastToGo;

toolkit::HostWindow g_host;
toolkit::Button g_button;
toolkit::GlowButton g_glowButton;
toolkit::EditBox g_editBox;
toolkit::Label g_label;
toolkit::ImageBox g_imageBox;
toolkit::ProgressBar g_progressBar;

}  // namespace

int main() {
    toolkit::InitToolkit();
    HWND window = CreateWindowExW(0, toolkit::kToolkitWindowClass, L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window || !g_host.Attach(window, std::nullopt, 0x336699, std::nullopt, 200)) return 1;
    g_button.Create(window, 10, 10, 80, 24, "OK(&O)");
    g_glowButton.Create(window, 100, 10, 80, 24, "Go");
    g_editBox.Create(window, 10, 40, 150, 24, {.text = "C:\\Program Files"});
    g_label.Create(window, 10, 70, 150, 20, "label");
    std::uint8_t nothing = 0;
    g_imageBox.Create(window, 10, 100, 40, 30, std::span<const std::uint8_t>(&nothing, 0));
    g_progressBar.Create(window, 10, 140, 150, 12);
    g_host.SetFocus(g_editBox.Self());
    g_button.Disabled(1);
    g_label.Invalidate();
    g_ready = true;
    std::puts("leaving main with the window attached");
    return 0;  // the window, its posted messages and every element are still there
}
