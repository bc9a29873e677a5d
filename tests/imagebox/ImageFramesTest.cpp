/*
 * Checks the frame-timing helpers against expected values. FrameDelayMs is expected to read a
 * frame's delay from the list by 1-based frame number and scale it to milliseconds, falling back
 * to 100 for frames outside the list. NextFrame is expected to advance, wrap, or restart at frame
 * 1. FixZeroDelays is expected to turn only zero delays into 10.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "toolkit/controls/ImageFrames.h"

using namespace toolkit;

namespace {

TEST(ImageFrames, DelayIsReadOnlyWithinTheList) {
    const std::vector<std::int32_t> two{20, 50};
    const std::vector<std::int32_t> none;
    const std::vector<std::int32_t> odd{-5, INT_MAX};
    struct Case {
        const std::vector<std::int32_t>* delays;
        int frame;
        unsigned ms;
    };
    // Entries count in tens of milliseconds: frame 1 of {20, 50} gives 20 × 10 = 200. INT_MAX × 10
    // overflows, so the result is expected to cap at 0x7FFFFFFF.
    const Case cases[] = {
        {&two, 1, 200}, {&two, 2, 500},
        {&two, 3, 100},                 // beyond a short list
        {&two, 0, 100}, {&two, -4, 100},  // no such frame
        {&none, 1, 100},                // no list at all
        {&odd, 1, 0},                   // a negative delay waits for nothing
        {&odd, 2, 0x7FFFFFFF},          // ten times the entry would not fit a timer
    };
    for (const Case& c : cases) {
        // The trace names the frame and the list size, so a failure shows which row went wrong.
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " of " << c.delays->size());
        EXPECT_EQ(FrameDelayMs(*c.delays, c.frame), c.ms);
    }
}

TEST(ImageFrames, NextFrameWrapsAndRestartsWhenNotPlaying) {
    struct Case {
        int shown, count;
        bool playing;
        int next;
    };
    // With playing false the result restarts at 1. A shown frame beyond the count, as in 5 of 3,
    // also gives 1.
    const Case cases[] = {{1, 2, true, 2}, {2, 2, true, 1}, {1, 2, false, 1}, {2, 3, false, 1}, {5, 3, true, 1}};
    for (const Case& c : cases) EXPECT_EQ(NextFrame(c.shown, c.count, c.playing), c.next) << c.shown << "/" << c.count;
}

TEST(ImageFrames, FixZeroDelaysReplacesOnlyZeros) {
    std::vector<std::int32_t> delays{0, 7, 0, -1};
    FixZeroDelays(delays);
    EXPECT_EQ(delays, (std::vector<std::int32_t>{10, 7, 10, -1}));
}

}  // namespace
