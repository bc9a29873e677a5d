// A background fade-in holds every element paint back while it runs; its end composes them all.
#include <gtest/gtest.h>

#include "tests/support/HostTestWindow.h"
#include "tests/support/HostFixture.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;
using testing_support::TestWindow;

namespace {

class FadeIn : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

// True when the chosen channel is above 200 and the other two together stay under 40; with
// GreenOf, 0xFF00FF00 gives 255 for green and 0 + 0 = 0 for the rest.
bool IsMostly(std::uint32_t pixel, int (*channel)(std::uint32_t)) {
    return channel(pixel) > 200 && RedOf(pixel) + GreenOf(pixel) + BlueOf(pixel) - channel(pixel) < 40;
}

TEST_F(FadeIn, WhatChangedWhileItRanIsInTheBackBufferWhenItEnds) {
    // The same fade is run with each of the two back alpha values handed to Attach, 255 and -1.
    for (const int backAlpha : {255, -1}) {
        SCOPED_TRACE(backAlpha);
        TestWindow window(200, 150, WS_POPUP);
        HostWindow host;
        ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x0000FF, 0, backAlpha));  // red
        TestElement moved(0xFF00FF00);
        moved.Make(window.hwnd, {20, 20, 30, 30});
        // Before the fade, (30, 30) lies in the element's rectangle at 20, 20, 30 by 30, so its
        // green is already composed there.
        ASSERT_TRUE(IsMostly(DibPixel(host.HP_DIB, 30, 30), GreenOf));

        ASSERT_TRUE(host.RenderBackground(std::nullopt, std::nullopt, kPresentFadeIn));
        // HP_BUSY at 1 shows the fade is running, so the changes below happen while it holds
        // paints back.
        ASSERT_EQ(host.HP_BUSY, 1);
        // During the fade one element moves and turns blue, another one is made.
        moved.Move(100, 20);
        moved.colour = 0xFF0000FF;
        moved.Repaint();
        TestElement made(0xFFFFFF00);
        made.Make(window.hwnd, {20, 90, 30, 30});
        // The fade's five ticks, by hand.
        for (int tick = 0; tick < 5; ++tick) HostWindow::FadeTimerProc(window.hwnd, WM_TIMER, host.Self(), 0);
        // HP_BUSY back at 0 shows the five ticks ended the fade, so the reads below see what its
        // end composed.
        ASSERT_EQ(host.HP_BUSY, 0);

        EXPECT_TRUE(IsMostly(DibPixel(host.HP_DIB, 30, 30), RedOf)) << "the old place shows the background";
        // (110, 30) lies in the rectangle the element moved to, and (30, 100) below lies in the
        // new element's rectangle at 20, 90.
        EXPECT_TRUE(IsMostly(DibPixel(host.HP_DIB, 110, 30), BlueOf)) << "the moved element in its new look";
        const std::uint32_t yellow = DibPixel(host.HP_DIB, 30, 100);
        // Yellow is checked by its red and green channels only, each above 200.
        EXPECT_GT(RedOf(yellow), 200);
        EXPECT_GT(GreenOf(yellow), 200) << "the element made during the fade";
    }
}

}  // namespace
