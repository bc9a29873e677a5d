/*
 * Builds the start-up window and answers its messages. The template names OnMainWindowCreated as
 * the created event and OnExtractProgress as the ZIP progress event. The created event reads the
 * install directory, attaches the host, creates the elements, shows the window and ends with the
 * running-application check. OnMainWindowMessage is installed only after Show; from then on it
 * guards WM_CLOSE and takes the worker's two messages.
 */
#include "installer/MainWindow.h"

#include "installer/InstallFlow.h"
#include "installer/InstallerTexts.h"
#include "installer/RunningApplication.h"
#include "installer/StartupSteps.h"
#include "toolkit/base/Colour.h"

namespace installer {
namespace {

constexpr int kBackgroundAlpha = 200;
constexpr int kCornerRadius = 7;
constexpr int kOpenCloseEffect = 7;  // zoom

}  // namespace

// The elements below fit this 530 by 354 window: the banner spans y 30 to 268, the directory row
// starts at 276, and the start button spans y 312 to 342.
runtime::WindowTemplate StartupWindowTemplate(const payload::Edition& edition) {
    return {
        .title = edition.values.windowTitle,
        .x = 50,
        .y = 50,
        .width = 530,
        .height = 354,
        .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        .onCreated = &OnMainWindowCreated,
        .zip = {.onProgress = &OnExtractProgress},
    };
}

void OnMainWindowCreated() {
    Installer* const installer = CurrentInstaller();
    // Without an installer nothing is built, and the window is never attached.
    if (!installer) return;
    Installer& in = *installer;
    const HWND window = in.system.startupWindow();
    ReportStartupStep(StartupStep::kWindowCreated);

    const std::string stored = in.system.readRegistryText(runtime::RegistryRoot::LocalMachine, kInstallDirRegistryPath);
    // An empty registry text, whether the value is missing or unreadable, falls back to the
    // default directory.
    in.installDir = stored.empty() ? std::string(kDefaultInstallDir) : stored;

    if (!in.mainHost.Attach(window, payload::WindowBackground(), std::nullopt, std::nullopt, kBackgroundAlpha,
                            std::nullopt, kCornerRadius)) {
        // A window that is not the installer's layered host would stay invisible and keep the
        // process alive.
        if (window) DestroyWindow(window);
        return;
    }
    // RunInstaller reads this flag after loadStartupWindow returns, to tell an attached window
    // from one whose attach failed.
    in.windowAttached = true;
    ReportStartupStep(StartupStep::kLookDrawn);
    in.mainHost.SetClickCallback(&OnElementClick);

    in.buttons[kStartButton].Create(window, 215, 312, 100, 30, kStartText, ActionButtonOptions());
    in.buttons[kBrowseButton].Create(window, 400, 276, 80, 27, kBrowseText,
                                     {.textColour = toolkit::ColourToArgb(0x808000),
                                      .fontName = kFontName,
                                      .textEffect = 3,
                                      .cornerRadius = kCornerRadius});
    in.dirEditBox.Create(window, 112, 276, 290, 26, {.text = in.installDir, .inputMode = toolkit::kEditNormal});
    in.dirLabel.Create(window, 36, 276, 80, 24, kDirCaption,
                       {.textColour = toolkit::ColourToArgb(0xFFFFFF, 200),
                        .autoContrast = 1,
                        .fontName = kFontName,
                        .fontSize = 14,
                        .fontStyle = 1,
                        .alignment = 1,
                        .trimming = 3,
                        .textEffect = 3,
                        .border = 0});
    in.bannerBox.Create(window, 0, 30, 528, 238, payload::Banner());
    // A press on the banner drags the window like one on its background.
    in.bannerBox.Interactive(0);
    ReportStartupStep(StartupStep::kElementsCreated);

    in.mainHost.Show(kOpenCloseEffect);
    ReportStartupStep(StartupStep::kShown);
    in.mainHost.SetCloseEffect(kOpenCloseEffect);
    in.mainHost.SetMessageCallback(&OnMainWindowMessage);

    // Runs last, over the shown window that owns its question. A put-off answer posts WM_CLOSE,
    // which the callback set above then receives.
    CheckRunningApplication(in);
}

LRESULT OnMainWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM) {
    Installer* const installer = CurrentInstaller();
    // -1 is returned for every message this callback lets pass, and 0 for those it consumes or
    // refuses.
    if (!installer) return -1;
    switch (message) {
        case WM_CLOSE:
            // Refused silently: the worker still writes and registers.
            if (!CloseAllowed(installer->phase)) return 0;
            // Set before the close is let through, so that presses arriving while the window
            // closes start nothing.
            installer->closing = true;
            return -1;
        case kInstallFailedMessage:
            OnInstallFailed(*installer, static_cast<InstallFailure>(wParam));
            return 0;
        case kInstallFinishedMessage:
            OnInstallFinished(*installer, static_cast<std::uint32_t>(wParam));
            return 0;
        case WM_DESTROY:
            // Closed without the finish button: the installation is over all the same.
            installer->installationClaim.reset();
            return -1;
        default:
            return -1;
    }
}

}  // namespace installer
