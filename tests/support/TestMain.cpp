// Shared entry of every test program: GDI+ runs for the whole program, as it does in the installer.
#include <gtest/gtest.h>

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
    ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);
    const int result = RUN_ALL_TESTS();
    // And this one that the tests ran to their end: Wine can end a program that crashed with
    // status 0, which the wrapper then knows by the missing line.
    std::printf("zrl-test-program: ended with %d\n", result);
    std::fflush(stdout);
    return result;
}
