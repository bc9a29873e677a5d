// A test program whose only test crashes, for the rig's check that a crash under the test command
// fails at once with its backtrace shown and is not run again (rig-check.sh).
#include <gtest/gtest.h>

TEST(DeliberateCrash, WritesThroughANullPointer) {
    volatile int* const nowhere = nullptr;
    *nowhere = 1;
}
