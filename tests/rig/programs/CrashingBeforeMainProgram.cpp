// A test program that crashes while its static objects are made, before the shared test main
// prints its first line (as a library's start can), for the rig's check that such a crash fails
// with its backtrace shown even when Wine ends the process with status 0.
#include <gtest/gtest.h>

namespace {

struct CrashesWhenMade {
    CrashesWhenMade() {
        volatile int* const nowhere = nullptr;
        *nowhere = 1;
    }
} g_crashesWhenMade;

}  // namespace

TEST(CrashBeforeMain, NeverRuns) {}
