// A test program whose only test ends the process with status 0 in its middle, as Wine can end a
// program that crashed, for the rig's check that such an end fails all the same.
#include <windows.h>

#include <gtest/gtest.h>

TEST(SilentEnd, EndsTheProcessWithZeroInTheMiddleOfATest) { ExitProcess(0); }
