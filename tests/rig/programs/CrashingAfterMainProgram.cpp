// A test program whose tests all pass and whose shared test main prints its last line, and which
// then crashes while its static objects go, for the rig's check that such a crash fails with its
// backtrace shown whatever status Wine ends the process with.
#include <gtest/gtest.h>

namespace {

struct CrashesWhenGone {
    ~CrashesWhenGone() {
        volatile int* const nowhere = nullptr;
        *nowhere = 1;
    }
} g_crashesWhenGone;

}  // namespace

TEST(CrashAfterMain, Passes) { SUCCEED(); }
