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

TEST_F(EditPaintTest, TheBackReachesTheBorderOnEverySide) {
    // The box covers window (10, 10) to (209, 35); its border is the outermost pixel line.
    Make();
    const struct {
        int x, y;
    } insideTheBorder[] = {{11, 20}, {208, 20}, {100, 11}, {100, 34}, {208, 34}};
    for (const auto& p : insideTheBorder) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_GT(RedOf(host.Pixel(p.x, p.y)), 100) << "the black host shows through: " << std::hex
                                                    << host.Pixel(p.x, p.y);
    }
}

// With the font and GDI+ themselves, not the fake: the install path's space takes room, and a
// space typed at the end moves the caret.
TEST_F(EditPaintTest, TheInstallPathShowsItsSpaceWithTheFontsWidth) {
    std::string joined = edit_testing::kDirectory;
    joined.erase(joined.find(' '), 1);
    ASSERT_NE(box.Create(host.window, 10, 10, 290, 26, {.text = edit_testing::kDirectory}), 0u);
    EditBox without;
    ASSERT_NE(without.Create(host.window, 10, 60, 290, 26, {.text = joined}), 0u);
    const float space = box.buffer.GetLineRect(1).width - without.buffer.GetLineRect(1).width;
    without.Destroy();
    EXPECT_GE(space, 2.0f) << "a space narrower than two pixels cannot be told from none";
    EXPECT_LE(space, 8.0f);

    box.Text(edit_testing::kDirectory, true);
    const float before = box.caretRect.x;
    box.SendElementMessage(WM_CHAR, ' ');
    EXPECT_EQ(box.Text(), edit_testing::kDirectory + " ");
    EXPECT_GE(box.caretRect.x - before, 2.0f) << "the caret stays where it was";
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
