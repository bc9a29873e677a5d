/*
 * Table tests of ColourToArgb and ArgbToColour. A colour keeps red in its low byte, and
 * ColourToArgb moves it to the ARGB red position and sets alpha: absent or 255 gives 254, 0 stays
 * 0, and the colour's high byte is dropped.
 */
#include <gtest/gtest.h>

#include "toolkit/base/Colour.h"

namespace toolkit {
namespace {

TEST(Colour, ToArgbTable) {
    struct Case {
        std::uint32_t colour;
        std::optional<int> alpha;
        Argb expected;
    };
    // For 0x60C0 the red byte is C0 and green is 60, so the ARGB value is FE C0 60 00.
    const Case cases[] = {
        {0x60C0, std::nullopt, 0xFEC06000},  // absent alpha is 254
        {0x60C0, 255, 0xFEC06000},           // 255 is 254 as well
        {0x60C0, 0, 0x00C06000},             // 0 is not absent
        {0xFFFFFF, 200, 0xC8FFFFFF},
        {0, 0, 0},
        {0xAB112233, 128, 0x80332211},       // high byte ignored, red is the low byte
        {0x0000FF, 254, 0xFEFF0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourToArgb(c.colour, c.alpha), c.expected) << std::hex << c.colour;
}

// ArgbToColour drops alpha and swaps red back to the low byte, so a round trip through alpha 100
// returns each colour unchanged.
TEST(Colour, ArgbToColourDropsTheAlphaAndUndoesToArgb) {
    EXPECT_EQ(ArgbToColour(0x80C06010), 0x1060C0u);
    EXPECT_EQ(ArgbToColour(0xFF000000), 0u);
    for (const std::uint32_t colour : {0x000000u, 0x0000FFu, 0x00FF00u, 0xFF0000u, 0x336699u})
        EXPECT_EQ(ArgbToColour(ColourToArgb(colour, 100)), colour) << std::hex << colour;
}

TEST(Colour, SplitArgbGivesTheFourBytes) {
    // The parts are read from the top byte down: alpha, red, green, blue.
    const ArgbParts p = SplitArgb(0x80C06010);
    EXPECT_EQ(p.alpha, 0x80);
    EXPECT_EQ(p.red, 0xC0);
    EXPECT_EQ(p.green, 0x60);
    EXPECT_EQ(p.blue, 0x10);
}

}  // namespace
}  // namespace toolkit
