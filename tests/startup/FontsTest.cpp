// Making fonts by family name, with the default font's family as the fallback.
#include <gtest/gtest.h>

#include "toolkit/startup/Fonts.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace {

using namespace toolkit;

// style starts at -1 so that a failed read can never equal a real style such as FontStyleRegular
// (0).
struct FontFacts {
    std::string family;
    float size = 0;
    int style = -1;
};

// Return codes are ignored here. A failed read leaves size 0 or style -1, which the later
// expectations then catch.
FontFacts FactsOf(GpFont* font) {
    FontFacts facts{GetFontFamilyName(font)};
    gdip::GdipGetFontSize(font, &facts.size);
    gdip::GdipGetFontStyle(font, &facts.style);
    return facts;
}

TEST(Fonts, MakesTheNamedFamilyOrFallsBackToTheDefaultFontsFamily) {
    // InitToolkit creates DefaultFont, whose family CreateFontOrDefault falls back to.
    InitToolkit();
    ASSERT_NE(DefaultFont(), nullptr);
    struct Case {
        const char* name;
        float size;
        int style;
        bool fallsBack;  // the family does not exist, so the default font's family is used
    };
    const Case cases[] = {
        {"微软雅黑", 14.0f, Gdiplus::FontStyleBold, false},  // present through the prefix's replacement
        {"DejaVu Sans", 14.0f, Gdiplus::FontStyleBold, false},  // a family other than the default's
        {"No Such Family 7", 14.0f, Gdiplus::FontStyleBold, true},
        {"", 9.5f, Gdiplus::FontStyleItalic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result must be non-null either way: the named family, or else the default font's
        // family at the requested size and style.
        FontPtr font(CreateFontOrDefault(c.name, c.size, c.style));
        ASSERT_NE(font, nullptr);
        const FontFacts facts = FactsOf(font.get());
        if (c.fallsBack) {
            EXPECT_EQ(facts.family, GetFontFamilyName(DefaultFont()));
        } else {
            // The reported family can differ from the name asked for, so the reference is the same
            // name made with no fallback.
            FontPtr own(CreateFontOrFallback(c.name, c.size, c.style, nullptr));
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(facts.family, GetFontFamilyName(own.get()));
            // Of the two existing families, only DejaVu Sans may differ from the default font's
            // family. 微软雅黑 must resolve to the same family.
            EXPECT_EQ(c.name == std::string("DejaVu Sans"), facts.family != GetFontFamilyName(DefaultFont()));
        }
        EXPECT_FLOAT_EQ(facts.size, c.size);
        EXPECT_EQ(facts.style, c.style);
    }
}

TEST(Fonts, WithoutAFallbackAMissingFamilyGivesNoFont) {
    // With a null fallback, a missing family yields null, while 宋体 still yields a font.
    EXPECT_EQ(CreateFontOrFallback("No Such Family 7", 14.0f, Gdiplus::FontStyleBold, nullptr), nullptr);
    FontPtr font(CreateFontOrFallback("宋体", 14.0f, Gdiplus::FontStyleRegular, nullptr));
    EXPECT_NE(font, nullptr);
}

TEST(Fonts, FamilyNameOfNoFontIsEmpty) { EXPECT_EQ(GetFontFamilyName(nullptr), ""); }

TEST(Fonts, SystemFontNameIsAUsableFamily) {
    const std::string name = GetSystemFontName();
    // The name must not be Tahoma, and GDI+ must be able to make a font from it without a
    // fallback.
    EXPECT_NE(name, "Tahoma");
    FontPtr font(CreateFontOrFallback(name, 12.0f, Gdiplus::FontStyleRegular, nullptr));
    EXPECT_NE(font, nullptr);
}

}  // namespace
