/*
 * Checks a button whose focus is shown as a glow point that a timer moves clockwise along its
 * edge. Focusing starts a timer whose id is the button's handle, and each WM_TIMER the host
 * forwards steps the glow. Losing focus stops the timer and repaints without the glow. A hover
 * fade pauses the timer while the fade's own transition timer steps the glow, and the end of the
 * transition starts the timer again. Other tests check which sprite cell each button state paints
 * and that focus adds no dashed cue.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/support/InputHost.h"
#include "tests/support/PaintCounting.h"
#include "toolkit/base/Image.h"
#include "toolkit/controls/GlowButton.h"
#include "toolkit/draw/Pixels.h"
#include "toolkit/element/Composition.h"
#include "toolkit/pictures/BuiltinPictures.h"

using namespace toolkit;
using testing_support::InputHost;

namespace {

// Flushes drawing still pending on the element's graphics, so the pixel read reflects the last
// paint.
Argb BitmapPixel(const Element& element, int x, int y) {
    FlushGraphics(element.EP_GRAPHICS);
    return GetPixelArgb(element.EP_BITMAP, x, y);
}

int Red(Argb p) { return static_cast<int>(p >> 16 & 0xFF); }

class GlowButtonTest : public ::testing::Test {
protected:
    InputHost input;
    testing_support::PaintCounting<GlowButton> button;
    testing_support::TestElement other;

    void SetUp() override {
        // A zero handle means the button was not created, and the test stops here.
        ASSERT_NE(button.Create(input.window.hwnd, 20, 20, 70, 26, "OK"), 0u);
        testing_support::MakeElement(other, input.window.hwnd, {200, 100, 20, 20});
    }
    void TearDown() override {
        button.Destroy();
        other.Destroy();
    }
    // The host forwards the glow timer's WM_TIMER to the button.
    void Tick() { input.Send(WM_TIMER, static_cast<WPARAM>(button.Self())); }
    // Stops the glow timer; true when it was running.
    bool TimerWasRunning() { return KillTimer(input.window.hwnd, button.Self()) != 0; }
};

TEST_F(GlowButtonTest, ItIsKind23AndDoesNotGlowUntilFocused) {
    EXPECT_EQ(button.EP_KIND, kKindGlowButton);
    EXPECT_EQ(button.glowing, 0);
    EXPECT_EQ(button.glow.side, kGlowTop);
    EXPECT_FALSE(TimerWasRunning());
}

TEST_F(GlowButtonTest, TheGlowRunsClockwiseAlongTheEdgeAndStopsOnFocusLoss) {
    input.host.SetFocus(button.Self(), true);
    EXPECT_EQ(button.glowing, 1);
    EXPECT_EQ(button.state, kButtonNormal) << "the focus shows as the glow alone";
    // The glow starts six pixels along the top edge.
    EXPECT_EQ(button.glow.x, 6);
    EXPECT_EQ(button.glow.y, 0);

    // At 70 x 26 the limits are 68 along and 22 down; each row is the place after that many ticks.
    const struct {
        int ticks;
        float x, y;
        int side;
    } path[] = {{10, 66, 0, kGlowTop},    {11, 68, 0, kGlowRight},  {14, 68, 18, kGlowRight},
                {15, 68, 22, kGlowBottom}, {26, 2, 22, kGlowBottom}, {27, 0, 22, kGlowLeft},
                {30, 0, 4, kGlowLeft},    {31, 0, 0, kGlowTop},     {32, 6, 0, kGlowTop}};
    // The count carries over from row to row, so each row adds only the ticks since the previous
    // one. Each tick moves 6 pixels: 6 + 10 x 6 = 66 on top. The 11th tick stops at the limit 68
    // and turns right, then goes down 6 per tick to 18 at tick 14 and stops at 22. Along the
    // bottom it goes 68 - 11 x 6 = 2, then up from 22 to 4 after three more ticks.
    int ticks = 0;
    for (const auto& place : path) {
        for (; ticks < place.ticks; ++ticks) Tick();
        EXPECT_FLOAT_EQ(button.glow.x, place.x) << place.ticks;
        EXPECT_FLOAT_EQ(button.glow.y, place.y) << place.ticks;
        EXPECT_EQ(button.glow.side, place.side) << place.ticks;
    }

    const int paints = button.paints;
    input.host.SetFocus(other.Self());
    EXPECT_EQ(button.glowing, 0);
    EXPECT_EQ(button.paints, paints + 1) << "repainted without the glow";
    EXPECT_FALSE(TimerWasRunning());

    // Focused again, it starts over on the top edge.
    input.host.SetFocus(button.Self());
    EXPECT_EQ(button.glow.x, 6);
    EXPECT_EQ(button.glow.side, kGlowTop);
    EXPECT_TRUE(TimerWasRunning());
}

TEST_F(GlowButtonTest, TheGlowIsDrawnOnTheEdgeOnlyWhileFocused) {
    const Argb edge = BitmapPixel(button, 10, 0);
    const Argb inside = BitmapPixel(button, 6, 12);  // within the spot's reach, inside the ring
    input.host.SetFocus(button.Self(), true);
    Tick();  // the glow at (12, 0)
    EXPECT_NE(BitmapPixel(button, 10, 0), edge);
    EXPECT_EQ(BitmapPixel(button, 6, 12), inside) << "the glow stays on the one-pixel ring";
    input.host.SetFocus(other.Self());
    EXPECT_EQ(BitmapPixel(button, 10, 0), edge);
}

TEST_F(GlowButtonTest, DestroyingAGlowingButtonStopsItsTimer) {
    input.host.SetFocus(button.Self(), true);
    ASSERT_EQ(button.glowing, 1);
    button.Destroy();
    EXPECT_FALSE(TimerWasRunning());
}

// Hot and focused share the cell at x 14 and pressed uses 28; faint and the unknown state 9 get
// the normal cell at 0. Only red is compared, within 3.
TEST_F(GlowButtonTest, EachStateDrawsItsSpriteCell) {
    GpImage* sprite = ImageFromBytes(GlowButtonSprite());
    ASSERT_NE(sprite, nullptr);
    const struct {
        int state;
        int cellX;
    } cases[] = {{kButtonNormal, 0}, {kButtonHot, 14}, {kButtonFocused, 14}, {kButtonPressed, 28},
                 {kButtonFaint, 0},  {9, 0}};
    for (const auto& c : cases) {
        button.Paint(c.state);
        // Inside the corner, which the nine-grid keeps at its size.
        const Argb expected = GetPixelArgb(static_cast<GpBitmap*>(sprite), c.cellX + 2, 2);
        EXPECT_NEAR(Red(BitmapPixel(button, 2, 2)), Red(expected), 3) << c.state;
    }
    ReleaseImage(sprite);
}

TEST_F(GlowButtonTest, HoverAndPressShowTheirCells) {
    const struct {
        UINT msg;
        int state;
    } steps[] = {{WM_MOUSEMOVE, kButtonHot}, {WM_LBUTTONDOWN, kButtonPressed}, {WM_LBUTTONUP, kButtonHot}};
    for (const auto& step : steps) {
        input.Mouse(step.msg, 40, 30);
        EXPECT_EQ(button.state, step.state) << step.msg;
    }
}

// Reads a row inside the button before and after focus; the rows are equal, so focus changes
// nothing on that row.
TEST_F(GlowButtonTest, ItNeverDrawsTheDashedFocusCue) {
    button.Paint(kButtonNormal);
    std::vector<Argb> row;
    for (int x = 3; x < 67; ++x) row.push_back(BitmapPixel(button, x, 2));
    input.host.SetFocus(button.Self(), true);
    ASSERT_EQ(input.host.HP_KEYFOCUS, button.Self());
    button.Paint(kButtonNormal);
    std::vector<Argb> focused;
    for (int x = 3; x < 67; ++x) focused.push_back(BitmapPixel(button, x, 2));
    EXPECT_EQ(focused, row);
}

// Entering with the mouse starts a fade, and the fade stops the glow timer.
TEST_F(GlowButtonTest, AFadePausesTheTimerAndEachFrameStepsTheGlow) {
    input.host.SetFocus(button.Self(), true);
    input.Mouse(WM_MOUSEMOVE, 40, 30);  // entering starts a fade
    EXPECT_EQ(button.state, kButtonHot);
    EXPECT_FALSE(TimerWasRunning()) << "paused while the fade runs";

    // The fade's frames come from its own timer, driven here by hand.
    for (int frame = 1; frame <= 3; ++frame) {
        Element::TransitionTimerProc(input.window.hwnd, WM_TIMER, button.Self() + 1, 0);
        // Each fade frame moves the glow 6 along the top: 12, 18, 24.
        EXPECT_FLOAT_EQ(button.glow.x, 6 + 6.0f * frame) << frame;
    }
    // The end of the transition starts the glow timer again.
    DispatchElementMessage(button.Self(), EM_TRANSITIONEND);
    EXPECT_TRUE(TimerWasRunning()) << "going again after the fade";
}

// Side 7 is none of the four sides; one step only sets the side to top and leaves the position at
// (30, 5).
TEST(GlowTrack, AnUnknownSideTurnsToTheTopWithoutAMove) {
    GlowTrack track{7, 30, 5};
    StepGlowTrack(track, 70, 26);
    EXPECT_EQ(track.side, kGlowTop);
    EXPECT_EQ(track.x, 30);
    EXPECT_EQ(track.y, 5);
}

}  // namespace
