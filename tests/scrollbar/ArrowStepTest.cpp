// The arrows' auto-repeat keeps the position inside the range whatever the step.
#include <gtest/gtest.h>

#include <climits>

#include "tests/support/HostFixture.h"
#include "toolkit/controls/ScrollBar.h"

using namespace toolkit;
using namespace testing_support;

namespace {

TEST(ScrollBarArrowStep, AStepOfEitherSignOrAnySizeEndsInsideTheRange) {
    constexpr int kFirst = 4;     // inside the first arrow of a 200-wide bar at (0, 0)
    constexpr int kSecond = 195;  // inside the second arrow
    struct Case {
        const char* what;
        int pressX;
        int step;
        int expected;  // from 50 in 0..100, after one tick
    };
    const Case cases[] = {
        {"a negative step on the first arrow moves up", kFirst, -30, 80},
        {"a negative step on the first arrow stops at the maximum", kFirst, -1000, 100},
        {"a negative step on the second arrow stops at the minimum", kSecond, -1000, 0},
        {"the smallest int on the first arrow", kFirst, INT_MIN, 100},
        {"the smallest int on the second arrow", kSecond, INT_MIN, 0},
        {"the largest int on the first arrow", kFirst, INT_MAX, 0},
    };
    TestHost t(220, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollBar bar;
        bar.Create(t.window, 0, 0, 200, 10, {.position = 50, .arrowStep = c.step});
        bar.SendElementMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.pressX, 5));
        SendMessageW(t.window, WM_TIMER, bar.Self(), 0);
        EXPECT_EQ(bar.Position(), c.expected);
        const bool atLimit = c.expected == 0 || c.expected == 100;
        EXPECT_EQ(KillTimer(t.window, bar.Self()) != FALSE, !atLimit) << "the repeat ends at a limit";
        bar.Destroy();
    }
}

}  // namespace
