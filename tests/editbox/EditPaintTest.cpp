// What the box puts into the host's back buffer: the selection over several lines and the caret
// with its blink, read from pixels.
#include <gtest/gtest.h>

#include "tests/editbox/EditBoxFixture.h"

using namespace toolkit;
using edit_testing::EditBoxFixture;
using testing_support::BlueOf;
using testing_support::RedOf;

namespace {

// The selection colour is a strong blue (0x3399FF) and the selected text white; the box's own
// white at alpha 160 over the black host reads about 160 in every channel, its text black.
bool IsSelected(std::uint32_t pixel) { return BlueOf(pixel) > 220; }
bool IsDark(std::uint32_t pixel) { return RedOf(pixel) < 60 && BlueOf(pixel) < 60; }

using EditPaintTest = EditBoxFixture;

TEST_F(EditPaintTest, ASelectionOverThreeLinesShowsEachLinesPart) {
    // Without bars: the layout is (2, 3); lines are 15 high and characters 6 wide, so line i's
    // text starts at window (12, 13 + 15 (i - 1)). A highlight reaches 2 above its row and is 4
    // taller; the empty middle line shows one space wide.
    Make({.text = "abcd\r\n\r\nijkl", .multiLine = 1, .scrollBars = 0}, 100);
    box.anchor = {1, 2};
    box.caret = {3, 1};
    box.Repaint();

    const struct {
        int x, y;
        bool selected;
    } points[] = {
        {30, 14, true},   // line 1 from column 2 on
        {15, 14, false},  // line 1 before the anchor
        {40, 14, false},  // right of line 1's end
        {14, 36, true},   // the empty line, one space wide
        {21, 36, false},
        {14, 50, true},   // line 3 up to the caret
        {27, 50, false},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(IsSelected(host.Pixel(p.x, p.y)), p.selected) << std::hex << host.Pixel(p.x, p.y);
    }
}

TEST_F(EditPaintTest, TheCaretBlinksOnTheTimerTicks) {
    Make();
    host.host.SetFocus(box.GetHandle());
    // The empty box's caret: window column 13, rows 14 to 27.
    ASSERT_EQ(box.caretRect, (RectF{3, 3, 1, 15}));
    EXPECT_FALSE(IsDark(host.Pixel(13, 20)));

    Send(WM_LBUTTONUP, 0, MAKELPARAM(13, 20));  // a release draws it at once
    EXPECT_TRUE(IsDark(host.Pixel(13, 20)));
    EXPECT_TRUE(IsDark(host.ScreenPixel(13, 20)));  // and shows it on the window
    EXPECT_FALSE(IsDark(host.Pixel(14, 20)));

    Send(WM_TIMER, box.GetHandle());
    EXPECT_FALSE(IsDark(host.Pixel(13, 20)));
    EXPECT_FALSE(IsDark(host.ScreenPixel(13, 20)));
    Send(WM_TIMER, box.GetHandle());
    EXPECT_TRUE(IsDark(host.Pixel(13, 20)));

    // Losing the focus removes it.
    Send(EM_KILLFOCUS);
    EXPECT_FALSE(IsDark(host.Pixel(13, 20)));
}

TEST_F(EditPaintTest, ABusyHostShowsNoCaret) {
    Make();
    host.host.HP_BUSY = 1;
    const int counter = box.blinkCounter;
    Send(WM_LBUTTONUP, 0, MAKELPARAM(13, 20));
    host.host.HP_BUSY = 0;
    EXPECT_EQ(box.blinkCounter, counter);
    EXPECT_FALSE(IsDark(host.Pixel(13, 20)));
}

}  // namespace
