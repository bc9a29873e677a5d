/*
 * Holds the watcher in an atomic pointer; ReportStartupStep loads it once and calls it only when
 * one is set.
 */
#include "installer/StartupSteps.h"

#include <atomic>

namespace installer {
namespace {

std::atomic<StartupWatcher> g_watcher{nullptr};

}  // namespace

void WatchStartup(StartupWatcher watcher) { g_watcher = watcher; }

void ReportStartupStep(StartupStep step) {
    if (const StartupWatcher watcher = g_watcher) watcher(step);
}

}  // namespace installer
