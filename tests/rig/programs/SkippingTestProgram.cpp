// A test program whose tests skip themselves, one of them then ending its process with the status
// of a crash that Wine did not report, for the rig's check that only a skip whose program ended
// cleanly counts as skipped.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

bool g_endLikeACrash = false;

// After the test main's last line, as a crash in a static destructor would.
struct EndsLikeACrashWhenGone {
    ~EndsLikeACrashWhenGone() {
        if (g_endLikeACrash) TerminateProcess(GetCurrentProcess(), STATUS_ACCESS_VIOLATION);
    }
} g_endsLikeACrashWhenGone;

}  // namespace

TEST(Skip, Cleanly) { GTEST_SKIP() << "nothing to test here"; }

TEST(Skip, ThenEndsWithACrashStatus) {
    g_endLikeACrash = true;
    GTEST_SKIP() << "and then the process ends with 0xC0000005";
}
