// A test program whose first start ends silently with Wine's status for a start that failed (66,
// STATUS_DLL_INIT_FAILED) while its static objects are made, before the shared test main prints
// its first line, as Wine's start fails under load; every later start runs its test. The rig
// checks that the wrapper still starts such a program again, and that the second start passes.
#include <windows.h>

#include <gtest/gtest.h>

#include "FirstStart.h"

namespace {

struct EndsOnTheFirstStart {
    EndsOnTheFirstStart() {
        if (IsFirstStart()) ExitProcess(66);
    }
} g_endsOnTheFirstStart;

}  // namespace

TEST(SilentFirstStart, RunsOnTheNextStart) {}
