// A test program that ends the process with status 0 while its static objects are made, before the
// shared test main prints its first line (as a library's start, or a 32-bit start, can end a
// program silently), for the rig's check that such an end fails instead of passing unseen.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

struct EndsWhenMade {
    EndsWhenMade() { ExitProcess(0); }
} g_endsWhenMade;

}  // namespace

TEST(EndBeforeMain, NeverRuns) {}
