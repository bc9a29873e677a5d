// The frames of the opening and closing animations: what each frame blends, with which alpha, and
// the pauses between them. Arithmetic only.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/host/HostAnimation.h"

using namespace toolkit;

namespace {

// The window size used by every case: 530 x 354.
constexpr SIZE kInstaller{530, 354};

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Turns a position and a size into a RECT; the same form is used for destinations and sources
// below.
RECT Box(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

::testing::AssertionResult IsBlend(const FrameBlend& blend, const RECT& destination, int alpha,
                                   const RECT& source = Box(0, 0, 530, 354)) {
    // On a mismatch the message prints the destination, the source and the alpha that were
    // actually built.
    if (!Same(blend.destination, destination) || !Same(blend.source, source) || blend.alpha != alpha)
        return ::testing::AssertionFailure()
               << "(" << blend.destination.left << ", " << blend.destination.top << ")-(" << blend.destination.right
               << ", " << blend.destination.bottom << ") from (" << blend.source.left << ", " << blend.source.top
               << ")-(" << blend.source.right << ", " << blend.source.bottom << ") at " << blend.alpha;
    return ::testing::AssertionSuccess();
}

std::vector<int> Pauses(const std::vector<AnimationFrame>& frames) {
    std::vector<int> pauses;
    for (const AnimationFrame& f : frames) pauses.push_back(f.pauseMs);
    return pauses;
}

// Negative pauses are left out, so the -1 on a last frame adds nothing to the total.
int TotalPause(const std::vector<AnimationFrame>& frames) {
    int total = 0;
    for (const AnimationFrame& f : frames) total += f.pauseMs > 0 ? f.pauseMs : 0;
    return total;
}

TEST(OpeningFrames, TheInstallersZoomGrowsFromTheCentreAndEndsInFull) {
    const std::vector<AnimationFrame> frames = OpeningFrames(kEffectZoom, kInstaller, 200);
    ASSERT_EQ(frames.size(), 11u);
    ASSERT_EQ(frames[0].blends.size(), 1u);
    // Each frame grows by 5 across and 3 down on every side, so frame 0 is inset 9 steps: 45 = 9 x
    // 5 and 27 = 9 x 3. The alpha rises by 25 per frame up to 225 at frame 9, then jumps to 255.
    EXPECT_TRUE(IsBlend(frames[0].blends[0], Box(45, 27, 440, 300), 0));  // dx 5, dy 3
    EXPECT_TRUE(IsBlend(frames[1].blends[0], Box(40, 24, 450, 306), 25));
    EXPECT_TRUE(IsBlend(frames[9].blends[0], Box(0, 0, 530, 354), 225));
    EXPECT_TRUE(IsBlend(frames[10].blends[0], Box(0, 0, 530, 354), 255));
    // The duration plays no part in the zoom.
    EXPECT_EQ(Pauses(frames), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, -1}));
    EXPECT_EQ(Pauses(OpeningFrames(kEffectZoom, kInstaller, 0)), Pauses(frames));
}

TEST(ClosingFrames, TheInstallersZoomShrinksToTheCentreAndEndsTransparent) {
    const std::vector<AnimationFrame> frames = ClosingFrames(kEffectZoom, kInstaller);
    ASSERT_EQ(frames.size(), 16u);
    // The alpha falls by 17 per frame from 238 = 255 - 17; the inset grows by 3 and 2, reaching 42
    // = 14 x 3 and 28 = 14 x 2 at frame 14, where the alpha is 0.
    EXPECT_TRUE(IsBlend(frames[0].blends[0], Box(0, 0, 530, 354), 238));  // dx 3, dy 2
    EXPECT_TRUE(IsBlend(frames[1].blends[0], Box(3, 2, 524, 350), 221));
    EXPECT_TRUE(IsBlend(frames[14].blends[0], Box(42, 28, 446, 298), 0));
    EXPECT_TRUE(frames[15].blends.empty());
    EXPECT_EQ(Pauses(frames), (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, -1}));
}

TEST(AnimationFrames, FadesBlendTheWholeWindowAtTheirAlphas) {
    // Frame n of the opening at (n - 1) x 25, then the whole window at 255; frame n of the
    // closing at 255 - n x 17, then nothing.
    const std::vector<AnimationFrame> opening = OpeningFrames(kEffectFade, kInstaller, 200);
    ASSERT_EQ(opening.size(), 11u);
    for (size_t i = 0; i < opening.size(); ++i) {
        SCOPED_TRACE(i);
        // The last frame is at 255 rather than 10 x 25 = 250.
        const int alpha = i + 1 < opening.size() ? static_cast<int>(i) * 25 : 255;
        ASSERT_EQ(opening[i].blends.size(), 1u);
        EXPECT_TRUE(IsBlend(opening[i].blends[0], Box(0, 0, 530, 354), alpha)) << opening[i].blends[0].alpha;
    }
    const std::vector<AnimationFrame> closing = ClosingFrames(kEffectFade, kInstaller);
    ASSERT_EQ(closing.size(), 16u);
    for (size_t i = 0; i + 1 < closing.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(closing[i].blends.size(), 1u);
        // Frame 14 reaches 255 - 15 x 17 = 0.
        EXPECT_TRUE(IsBlend(closing[i].blends[0], Box(0, 0, 530, 354), 255 - static_cast<int>(i + 1) * 17))
            << closing[i].blends[0].alpha;
    }
    EXPECT_TRUE(closing.back().blends.empty());
    // The opening fade pauses a tenth of its duration after each of its ten frames.
    EXPECT_EQ(Pauses(OpeningFrames(kEffectFade, kInstaller, 200)),
              (std::vector<int>{20, 20, 20, 20, 20, 20, 20, 20, 20, 20, -1}));
    // With a duration of 0, every fade pause is 0.
    EXPECT_EQ(TotalPause(OpeningFrames(kEffectFade, kInstaller, 0)), 0);
}

struct SleepCase {
    const char* name;
    bool opening;
    int effect;
    // The frame count includes the final frame, whose pause is -1.
    int frames;  // with the final frame
    int totalMs;
};

void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.name; }

class AnimationSleep : public ::testing::TestWithParam<SleepCase> {};

TEST_P(AnimationSleep, AddsUpToTheEffectsLength) {
    const SleepCase& c = GetParam();
    const auto frames = c.opening ? OpeningFrames(c.effect, kInstaller, 200) : ClosingFrames(c.effect, kInstaller);
    EXPECT_EQ(static_cast<int>(frames.size()), c.frames);
    EXPECT_EQ(TotalPause(frames), c.totalMs);
    // A closing with effect 0 has no frames, so there is no last frame to check.
    if (!frames.empty()) {
        EXPECT_EQ(frames.back().pauseMs, -1);
    }
}

// Effects are given as plain numbers; each case's name becomes its test name and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationSleep,
    ::testing::Values(SleepCase{"OpeningFade", true, 1, 11, 200}, SleepCase{"OpeningWipe", true, 3, 11, 200},
                      SleepCase{"OpeningZoom", true, 7, 11, 55}, SleepCase{"ClosingFade", false, 1, 16, 150},
                      SleepCase{"ClosingSwell", false, 2, 21, 215}, SleepCase{"ClosingZoom", false, 7, 16, 81},
                      SleepCase{"ClosingWipe", false, 5, 16, 120}, SleepCase{"ClosingNone", false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<SleepCase>& info) { return std::string(info.param.name); });

TEST(ClosingFrames, TheSwellGrowsThenShrinksWhileItFades) {
    const std::vector<AnimationFrame> frames = ClosingFrames(kEffectBottom, kInstaller);
    ASSERT_EQ(frames.size(), 21u);
    const RECT expected[] = {Box(0, 0, 531, 355), Box(-1, -1, 533, 357), Box(-2, -2, 534, 358), Box(-4, -4, 538, 362),
                             Box(-3, -3, 536, 360)};
    // The first five frames grow to an outset of 4 and then begin to shrink, while the alpha falls
    // by 12 per frame from 243.
    for (int n = 0; n < 5; ++n) EXPECT_TRUE(IsBlend(frames[n].blends[0], expected[n], 243 - 12 * n)) << n;
    EXPECT_TRUE(IsBlend(frames[19].blends[0], Box(12, 12, 506, 330), 15));  // 24 pixels smaller
    EXPECT_EQ(Pauses(frames)[0], 15);
    EXPECT_EQ(Pauses(frames)[5], 10);
}

TEST(AnimationFrames, UnlistedEffectsActAsTheBottomWipe) {
    const auto blendsOf = [](const std::vector<AnimationFrame>& frames) {
        std::vector<std::vector<int>> all;
        for (const AnimationFrame& f : frames) {
            std::vector<int> values;
            for (const FrameBlend& b : f.blends)
                values.insert(values.end(), {int(b.destination.left), int(b.destination.top),
                                             int(b.destination.right), int(b.destination.bottom), b.alpha});
            all.push_back(values);
        }
        return all;
    };
    // Opening effects 2, 6 and 9 build the same blends.
    const auto opening2 = blendsOf(OpeningFrames(2, kInstaller, 200));
    EXPECT_EQ(blendsOf(OpeningFrames(6, kInstaller, 200)), opening2);
    EXPECT_EQ(blendsOf(OpeningFrames(9, kInstaller, 200)), opening2);
    // Closing effects 6 and 9 build the same blends.
    const auto closing6 = blendsOf(ClosingFrames(6, kInstaller));
    EXPECT_EQ(blendsOf(ClosingFrames(9, kInstaller)), closing6);
    EXPECT_NE(blendsOf(ClosingFrames(2, kInstaller)), closing6);  // 2 closes with the swell
    // Closing toward the top: the rows from the top stay, the bottom part goes first.
    const std::vector<AnimationFrame> towardTheTop = ClosingFrames(6, kInstaller);
    // The first blend of the first frame toward the top is the single row at y 1, at 238.
    EXPECT_TRUE(IsBlend(towardTheTop[0].blends.front(), Box(0, 1, 530, 1), 238, Box(0, 1, 530, 1)));
}

TEST(RevealFrame, TheStripThenASoftEdgeFallingToAHundredthOfItsAlpha) {
    // A 100-wide strip at alpha 200, then one blend per column from 100 to 199, whose alpha falls
    // from 200 to 2: 101 blends in all.
    const std::vector<FrameBlend> blends = RevealFrame(kInstaller, 200, 100, kEffectLeft);
    ASSERT_EQ(blends.size(), 101u);
    EXPECT_TRUE(IsBlend(blends[0], Box(0, 0, 100, 354), 200, Box(0, 0, 100, 354)));
    EXPECT_TRUE(IsBlend(blends[1], Box(100, 0, 1, 354), 200, Box(100, 0, 1, 354)));
    EXPECT_TRUE(IsBlend(blends[100], Box(199, 0, 1, 354), 2, Box(199, 0, 1, 354)));

    // The first opening frame of a wipe leaves the window transparent, and is cleared to black.
    const AnimationFrame first = OpeningFrames(kEffectTop, kInstaller, 200)[0];
    EXPECT_TRUE(first.clearBlack);
    for (const FrameBlend& b : first.blends) EXPECT_EQ(b.alpha, 0);
    // From the bottom: the strip at the bottom, the edge above it; lines off the window are left out.
    const std::vector<FrameBlend> bottom = RevealFrame(kInstaller, 100, 35, kEffectBottom);
    // A 35-row strip from the bottom starts at row 354 - 35 = 319.
    EXPECT_TRUE(IsBlend(bottom[0], Box(0, 319, 530, 35), 100, Box(0, 319, 530, 35)));
    EXPECT_TRUE(IsBlend(bottom[1], Box(0, 319, 530, 1), 100, Box(0, 319, 530, 1)));
    EXPECT_EQ(RevealFrame(kInstaller, 100, 300, kEffectBottom).size(), 1u + 55u);  // edge rows 54 up to 0
}

TEST(CloseWipeFrame, KeepsWhatIsLeftFadingOverItsLastHundredLines) {
    // Toward the right: the left part goes first, the columns from the right edge stay.
    const std::vector<FrameBlend> blends = CloseWipeFrame(kInstaller, 200, 140, kEffectLeft);
    // One blend per column from the right edge, 529, down to the moving edge at 140: 530 - 140 =
    // 390.
    ASSERT_EQ(blends.size(), 390u);
    EXPECT_TRUE(IsBlend(blends[0], Box(529, 0, 1, 354), 200, Box(529, 0, 1, 354)));
    // Columns keep alpha 200 until the last 100, then fall to 0 at the moving edge.
    EXPECT_EQ(blends[288].alpha, 200);  // line 289, before the last 100
    EXPECT_EQ(blends[339].alpha, 100);  // line 340, halfway through them
    EXPECT_TRUE(IsBlend(blends[389], Box(140, 0, 1, 354), 0, Box(140, 0, 1, 354)));  // the moving edge
    const RECT blur = CloseWipeBlurRegion(kInstaller, 140, kEffectLeft);
    // Toward the right, the region's left side is the edge plus 100: 240. The other sides are set
    // at 6, 525 and 349.
    EXPECT_TRUE(Same(blur, RECT{240, 6, 525, 349}));
    // With effect 6, the bottom is 354 - 140 - 100 = 114.
    EXPECT_TRUE(Same(CloseWipeBlurRegion(kInstaller, 140, 6), RECT{6, 6, 525, 114}));
    // At 330 that bottom would be above the top, so it is held at 6, leaving an empty region.
    EXPECT_TRUE(Same(CloseWipeBlurRegion(kInstaller, 330, 6), RECT{6, 6, 525, 6}));
}

}  // namespace
