// Shared entry of every test program: GDI+ runs for the whole program, as it does in the installer.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cstdio>

#include "toolkit/base/Gdiplus.h"

namespace {

class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

private:
    ULONG_PTR token_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Before anything else: the line tells the test command's wrapper (scripts/wine-test-program.sh)
    // that the program ran, so that it never runs again a program that ended badly.
    std::fputs("zrl-test-program: started\n", stdout);
    std::fflush(stdout);
    ::testing::InitGoogleTest(&argc, argv);
    // A thread's first report of a failure makes GoogleTest start a thread of its own that watches
    // it; this thread's is started now, while a thread can surely be made, so that a failure later
    // (when threads or address space have run out, as under an emulator) is reported, not lost.
    { const ::testing::ScopedFakeTestPartResultReporter watched(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, nullptr); }
    ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);
    const int result = RUN_ALL_TESTS();
    // And this one that the tests ran to their end: Wine can end a program that crashed with
    // status 0, which the wrapper then knows by the missing line.
    std::printf("zrl-test-program: ended with %d\n", result);
    std::fflush(stdout);
    return result;
}
