/*
 * IsColourDark is checked at its boundary: a colour is dark when the luminance of its red, green
 * and blue bytes is below 192, and alpha plays no part.
 */
#include <gtest/gtest.h>

#include "toolkit/base/ColourTests.h"

namespace toolkit {
namespace {

struct DarkCase {
    Argb colour;
    bool dark;
};

class IsColourDarkTable : public ::testing::TestWithParam<DarkCase> {};

// Grey 192 counts as not dark, so the bound is strict; lowering one channel by a single step makes
// it dark.
TEST_P(IsColourDarkTable, IsLuminanceBelow192) { EXPECT_EQ(IsColourDark(GetParam().colour), GetParam().dark); }

INSTANTIATE_TEST_SUITE_P(
    Boundary, IsColourDarkTable,
    ::testing::Values(DarkCase{0xFEC0C0C0, false},  // grey 192: luminance exactly 192
                      DarkCase{0x00C0C0C0, false},  // alpha plays no part
                      DarkCase{0xFEBFBFBF, true},   // grey 191
                      DarkCase{0x00BFBFBF, true},
                      DarkCase{0xFEC0C0BF, true},   // blue one less: 191.886
                      DarkCase{0xFEC0BFC0, true},   // green one less: 191.413
                      DarkCase{0xFEFFFFFF, false}, DarkCase{0xFE000000, true},
                      DarkCase{0xFEFFFF00, false},  // yellow: 225.93
                      DarkCase{0xFE0000FF, true}));

}  // namespace
}  // namespace toolkit
