// The default font exists even when neither of its preferred families does.
#include <gtest/gtest.h>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/startup/Fonts.h"

using namespace toolkit;

namespace {

TEST(DefaultFontFallback, WithNeitherFamilyAFamilyThatExistsIsTaken) {
    // Neither name exists, so CreateDefaultFontOf must settle on some other family. The test then
    // proves that family real by making it without a fallback.
    const FontPtr font(CreateDefaultFontOf("No Such Family Here", "Nor This One"));
    ASSERT_NE(font, nullptr);
    const std::string family = GetFontFamilyName(font.get());
    EXPECT_FALSE(family.empty());
    EXPECT_NE(family, "No Such Family Here");
    const FontPtr again(CreateFontOrFallback(family, 12, Gdiplus::FontStyleRegular, nullptr));
    EXPECT_NE(again, nullptr) << family << " is a family the system can make";
    float size = 0;
    gdip::GdipGetFontSize(font.get(), &size);
    // Whichever family is chosen, the size stays 12.
    EXPECT_EQ(size, 12.0f);
}

}  // namespace
