/*
 * Tests a ProgressBar that turns its position and range into a bar length and paints that bar
 * inside a 2-pixel border over a track. Each test makes the bar in the fixture's 530 x 354 host
 * window and reads pixels either from the host or from the element's own bitmap after flushing its
 * drawing. CountingBar counts paints and can take over drawing the track or the bar through its
 * hooks. TearDown destroys the bar and drains the message queue while the host still exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/support/HostFixture.h"
#include "tests/support/PaintCounting.h"
#include "tests/support/Worker.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/draw/Pixels.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/ElementPainting.h"

using namespace toolkit;
using testing_support::TestHost;

namespace {

// A bar that counts its paints and can draw track or bar itself.
class CountingBar : public testing_support::PaintCounting<ProgressBar> {
public:
    int ownTrack = 0;
    int ownBar = 0;
    // A nonzero return makes the bar skip its own drawing of that part. With ownTrack, the border
    // goes along with the track; with ownBar, only the gradient is left out.
    int PaintTrackHook(PaintContext&) override { return ownTrack; }
    int PaintBarHook(PaintContext&, const RectF&) override { return ownBar; }
};

// The installer's bar: 490 x 20 at (16, 290) of its 530 x 354 window.
constexpr int kBarX = 16;
constexpr int kBarY = 290;
// Sets only the colours and the corner radius; each case adds its own range, and the position
// comes through Position().
const ProgressBarOptions kInstallerLook{.barStart = ColourToArgb(0x8080),
                                        .barEnd = ColourToArgb(0xFF8800),
                                        .border = ColourToArgb(0x808080),
                                        .rounded = 7};

// The bar's gradient is coloured from end to end; the track is a white and its shading grey.
bool IsBarColour(std::uint32_t pixel) {
    using namespace testing_support;
    const int r = RedOf(pixel), g = GreenOf(pixel), b = BlueOf(pixel);
    // Counts a pixel as bar colour when its channels spread by more than 30. Grey and white have
    // equal channels, a spread of 0, while 200,120,40 spreads by 160.
    return std::max({r, g, b}) - std::min({r, g, b}) > 30;
}

Argb BitmapPixel(const Element& element, int x, int y) {
    // Drawing into the element's bitmap may still be pending, so it is flushed before the read.
    FlushGraphics(element.EP_GRAPHICS);
    return GetPixelArgb(element.EP_BITMAP, x, y);
}

class ProgressBarTest : public ::testing::Test {
protected:
    TestHost host{530, 354};
    CountingBar bar;

    // Runs before the members are destroyed, so the bar goes while the host window still exists,
    // and its queued messages are handled before the next test starts.
    void TearDown() override {
        bar.Destroy();
        testing_support::DrainQueue();
    }
};

TEST_F(ProgressBarTest, InstallersBarEndsWhereItsLengthSays) {
    struct Case {
        const char* what;
        int position, minimum, maximum;
        int length;
    };
    const Case cases[] = {
        {"empty", 0, 0, 100, 0},
        {"one percent", 1, 0, 100, 5},
        {"half", 50, 0, 100, 243},
        {"full", 100, 0, 100, 486},
        {"past the maximum stays inside the border", 150, 0, 100, 486},
        {"zero range draws an empty bar", 40, 40, 40, 0},
    };
    // Row 10 of the 20-pixel bar is its middle, clear of the rounded corners. The inner area
    // starts 2 pixels in, so for half (243) the last bar column is 18 + 242 = 260 and the first
    // track column is 261.
    constexpr int kRow = kBarY + 10;
    constexpr int kInnerLeft = kBarX + 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressBarOptions options = kInstallerLook;
        options.minimum = c.minimum;
        options.maximum = c.maximum;
        // A fresh bar for each case, so the range applies from Create on; it is destroyed at the
        // end of the loop, or by TearDown if an assertion stops the test.
        ASSERT_NE(bar.Create(host.window, kBarX, kBarY, 490, 20, options), 0u);
        EXPECT_EQ(bar.Position(c.position), c.position) << "stored as given";
        EXPECT_EQ(bar.barLength, c.length);
        if (c.length > 0) {
            EXPECT_TRUE(IsBarColour(host.Pixel(kInnerLeft + c.length - 1, kRow))) << "last bar column";
        }
        EXPECT_FALSE(IsBarColour(host.Pixel(kInnerLeft + c.length, kRow))) << "first column after the bar";
        // Nonzero alpha shows that the track is painted there, not left transparent.
        EXPECT_GT(testing_support::AlphaOf(host.Pixel(kInnerLeft + c.length, kRow)), 0) << "the track shows there";
        bar.Destroy();
    }
}

TEST_F(ProgressBarTest, CreateTakesTheDefaultsAndTheHostsCorners) {
    // Set before Create, because Create takes its corner radius from the host; a bar under an
    // element gets square corners instead.
    host.host.HP_CORNERRADIUS = 7;
    ASSERT_EQ(bar.Create(host.window, 10, 10, 200, 20), bar.Self());
    EXPECT_EQ(bar.EP_KIND, kKindProgressBar);
    EXPECT_EQ(bar.EP_INTERACTIVE, 0);
    EXPECT_EQ(bar.EP_VISIBLE, 1);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 100);
    EXPECT_EQ(bar.vertical, 0);
    EXPECT_EQ(bar.barStartColour, ColourToArgb(0xFF8800, 230));
    EXPECT_EQ(bar.barEndColour, ColourToArgb(0x80E000, 230));
    EXPECT_EQ(bar.borderColour, ColourToArgb(0, 80));
    EXPECT_EQ(bar.TrackColour(), ColourToArgb(0xFFFFFF, 210));
    EXPECT_EQ(bar.rounded, 7);
    EXPECT_EQ(bar.barLength, 0);
    EXPECT_GT(bar.paints, 0) << "painted before Create returns";

    // Under an element the corners are square.
    testing_support::TestElement parent;
    parent.Make(host.window, {0, 0, 300, 100});
    CountingBar child;
    ASSERT_NE(child.Create(parent, 10, 10, 100, 20), 0u);
    EXPECT_EQ(child.rounded, 0);
    EXPECT_EQ(child.GetParent(), parent.GetHandle());
    child.Destroy();
    parent.Destroy();
}

// Beyond the counts, the steps leave a state that is checked at the end: the one-colour call
// changes only the start colour, and the end colour keeps its default.
TEST_F(ProgressBarTest, EverySetterRepaintsAlsoWithAnUnchangedValue) {
    bar.Create(host.window, 10, 10, 200, 20);
    struct Step {
        const char* what;
        void (*call)(CountingBar&);
        int paints;
    };
    const Step steps[] = {
        {"same position", [](CountingBar& b) { b.Position(0); }, 1},
        {"new position", [](CountingBar& b) { b.Position(30); }, 1},
        {"reading the position", [](CountingBar& b) { b.Position(); }, 0},
        {"no colours", [](CountingBar& b) { b.SetBarColours(); }, 1},
        {"one colour", [](CountingBar& b) { b.SetBarColours(ColourToArgb(0xFF)); }, 1},
        {"track colour", [](CountingBar& b) { b.TrackColour(0); }, 1},
        {"reading the track colour", [](CountingBar& b) { b.TrackColour(); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        bar.paints = 0;
        step.call(bar);
        EXPECT_EQ(bar.paints, step.paints);
    }
    EXPECT_EQ(bar.barStartColour, ColourToArgb(0xFF));
    EXPECT_EQ(bar.barEndColour, ColourToArgb(0x80E000, 230));
    EXPECT_EQ(bar.TrackColour(), 0u);
}

TEST_F(ProgressBarTest, HooksLeaveOutTrackAndBorderOrOnlyTheBar) {
    // Square corners, so that the outer columns are border and track only.
    bar.Create(host.window, 10, 10, 200, 20, {.position = 50, .rounded = 0});
    const auto look = [&] {
        return std::array<Argb, 3>{BitmapPixel(bar, 0, 10), BitmapPixel(bar, 1, 10), BitmapPixel(bar, 50, 10)};
    };
    const auto plain = look();
    EXPECT_NE(plain[0] >> 24, 0u) << "border";
    EXPECT_NE(plain[1] >> 24, 0u) << "track";
    EXPECT_TRUE(IsBarColour(plain[2])) << "bar";

    bar.ownTrack = 1;
    bar.Repaint();
    auto drawn = look();
    // A zero pixel is fully transparent: nothing was painted there.
    EXPECT_EQ(drawn[0], 0u) << "no border without the own track";
    EXPECT_EQ(drawn[1], 0u);
    EXPECT_TRUE(IsBarColour(drawn[2]));

    bar.ownTrack = 0;
    bar.ownBar = 1;
    bar.Repaint();
    drawn = look();
    EXPECT_EQ(drawn[0], plain[0]);
    EXPECT_EQ(drawn[1], plain[1]);
    EXPECT_FALSE(IsBarColour(drawn[2]));
}

TEST_F(ProgressBarTest, VerticalBarFillsFromTheBottom) {
    bar.Create(host.window, 10, 10, 20, 100, {.position = 50, .vertical = 1});
    // The inner height is 100 - 4 = 96, and half of it is 48. Placed at the bottom, the bar runs
    // from y 50 to 97, so y 95 is bar and y 20 is track.
    EXPECT_EQ(bar.barLength, 48);
    const Argb bottom = BitmapPixel(bar, 10, 95);
    const Argb top = BitmapPixel(bar, 10, 20);
    EXPECT_TRUE(IsBarColour(bottom));
    EXPECT_FALSE(IsBarColour(top));
    // The start colour (orange, 0xFF8800 as blue-green-red) lies at the bottom.
    EXPECT_GT(testing_support::BlueOf(bottom), testing_support::RedOf(bottom));
}

TEST_F(ProgressBarTest, PositionFromAWorkerPaintsOnTheWindowsThread) {
    bar.Create(host.window, 10, 10, 200, 20);
    bar.paints = 0;
    int answer = 0;
    // Called off the window's thread, Position still returns the stored value, and its single
    // repaint runs on this thread, which owns the window.
    testing_support::RunOnWorker([&] { answer = bar.Position(75); });
    EXPECT_EQ(answer, 75);
    EXPECT_EQ(bar.paints, 1);
    EXPECT_EQ(bar.paintThread, GetCurrentThreadId());
    EXPECT_EQ(bar.barLength, 147);  // 75 % of 196
}

}  // namespace
