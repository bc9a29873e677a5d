#pragma once
// The steps of the installer's start-up, each reported as it is done to a watcher that a measuring
// program sets before the entry runs; the edition programs set none, and a report is then one
// test of an empty pointer. The watcher runs on the UI thread, inside the start-up it watches.
namespace installer {

enum class StartupStep {
    kToolkitStarted,   // GDI+, the default font, the toolkit's own pictures and window class
    kWindowCreated,    // the start-up window exists, not yet a host
    kLookDrawn,        // attached: the background picture decoded and the window's look drawn
    kElementsCreated,  // the buttons, the edit box, the label and the banner, each painted once
    kShown,            // the opening animation played and the whole window presented
};

using StartupWatcher = void (*)(StartupStep step);

void WatchStartup(StartupWatcher watcher);
void ReportStartupStep(StartupStep step);

}  // namespace installer
