#include "installer/Installer.h"

#include <atomic>

namespace installer {
namespace {

// Set on the UI thread before any other thread of the installer starts.
std::atomic<Installer*> g_installer{nullptr};

}  // namespace

Installer* CurrentInstaller() { return g_installer; }
void UseInstaller(Installer* installer) { g_installer = installer; }

}  // namespace installer
