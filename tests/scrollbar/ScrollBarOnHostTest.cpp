// A scroll bar pressed through its host's mouse input: a press that ends without its release
// ends the arrow's repeat.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/InputHost.h"
#include "toolkit/controls/ScrollBar.h"

using namespace toolkit;
using namespace testing_support;

namespace {

// How the held press is lost.
enum class PressLost { kTheWindowIsDeactivated, kAnotherWindowTakesTheCapture };

class ScrollBarHeldArrow : public ::testing::TestWithParam<PressLost> {};

TEST_P(ScrollBarHeldArrow, StopsWhenThePressIsLost) {
    InputHost t;
    TestWindow elsewhere(100, 100);
    ScrollBar bar;
    ASSERT_NE(bar.Create(t.window.hwnd, 20, 100, 200, 10, {.position = 50}), 0u);
    // The element timer's ticks, as the host forwards them.
    const auto tick = [&] { t.Send(WM_TIMER, bar.Self()); };
    t.Mouse(WM_MOUSEMOVE, 215, 105);
    t.Mouse(WM_LBUTTONDOWN, 215, 105, MK_LBUTTON);  // the right arrow
    tick();
    ASSERT_EQ(bar.Position(), 51) << "the arrow repeats while it is held";

    switch (GetParam()) {
    case PressLost::kTheWindowIsDeactivated:
        t.Send(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(elsewhere.hwnd));
        break;
    case PressLost::kAnotherWindowTakesTheCapture:
        SetCapture(elsewhere.hwnd);
        break;
    }
    for (int i = 0; i < 5; ++i) tick();

    EXPECT_EQ(bar.Position(), 51);
    EXPECT_EQ(bar.pressedPart, kScrollPartNone);
    EXPECT_FALSE(KillTimer(t.window.hwnd, bar.Self())) << "the repeat timer is gone";
    if (GetCapture() == elsewhere.hwnd) ReleaseCapture();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarHeldArrow,
                         ::testing::Values(PressLost::kTheWindowIsDeactivated, PressLost::kAnotherWindowTakesTheCapture),
                         [](const auto& info) {
                             return std::string(info.param == PressLost::kTheWindowIsDeactivated
                                                    ? "TheWindowIsDeactivated"
                                                    : "AnotherWindowTakesTheCapture");
                         });

}  // namespace
