// A program whose host windows and elements have static storage and are still attached and created
// when main returns, as the installer's globals are: they go among the static objects at exit,
// in whatever order the toolkit's own objects go, one host before its elements and one after. It
// says so and exits with 0 only when the last static object goes, after all of them went without
// a crash or a hang.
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

// Every kind of element on one window.
struct Elements {
    toolkit::Button button;
    toolkit::GlowButton glowButton;
    toolkit::EditBox editBox;
    toolkit::Label label;
    toolkit::ImageBox imageBox;
    toolkit::ProgressBar progressBar;

    void Create(HWND window, toolkit::HostWindow& host) {
        button.Create(window, 10, 10, 80, 24, "OK(&O)");
        glowButton.Create(window, 100, 10, 80, 24, "Go");
        editBox.Create(window, 10, 40, 150, 24, {.text = "C:\\Program Files"});
        label.Create(window, 10, 70, 150, 20, "label");
        std::uint8_t nothing = 0;
        imageBox.Create(window, 10, 100, 40, 30, std::span<const std::uint8_t>(&nothing, 0));
        progressBar.Create(window, 10, 140, 150, 12);
        host.SetFocus(editBox.Self());
        button.Disabled(1);
        label.Invalidate();
    }
};

// Static objects go in the reverse order of their declaration: this host goes after its
// elements...
toolkit::HostWindow g_hostBeforeItsElements;
Elements g_elementsAfterTheirHost;
// ...and this one before its elements.
Elements g_elementsBeforeTheirHost;
toolkit::HostWindow g_hostAfterItsElements;

bool AttachWithElements(toolkit::HostWindow& host, Elements& elements) {
    HWND window = CreateWindowExW(0, toolkit::kToolkitWindowClass, L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window || !host.Attach(window, std::nullopt, 0x336699, std::nullopt, 200)) return false;
    elements.Create(window, host);
    return true;
}

}  // namespace

int main() {
    toolkit::InitToolkit();
    if (!AttachWithElements(g_hostBeforeItsElements, g_elementsAfterTheirHost) ||
        !AttachWithElements(g_hostAfterItsElements, g_elementsBeforeTheirHost))
        return 1;
    g_ready = true;
    std::puts("leaving main with the windows attached");
    return 0;  // the windows, their posted messages and every element are still there
}
