/*
 * Tests DrawTextWithEffect and DrawTextHalo with an 18-pixel test font on fresh 170 x 60 canvases.
 * Most tests draw the same text twice, once plain and once with an effect, and compare the two
 * pixel lists. Pixels that are blank in the plain drawing but inked in the other belong to the
 * halo alone, and their colour, opacity and extent are checked. Other tests cover truncation of
 * the caller's rectangle, unknown effects and non-positive halo scales.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/DrawTestSupport.h"
#include "toolkit/base/Colour.h"
#include "toolkit/draw/TextEffect.h"

namespace toolkit {
namespace {

using testing_support::InkBox;
using testing_support::PixelBox;
using testing_support::DibCanvas;

constexpr wchar_t kText[] = L"安装 HH";
constexpr RectF kTextRect{20, 12, 120, 30};
constexpr Argb kBlack = ColourToArgb(0x000000);
constexpr Argb kWhite = ColourToArgb(0xFFFFFF);

class TextEffectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font) << "no font family can be made"; }

    // The canvas after drawing the text with the effect.
    std::vector<std::uint32_t> Draw(Argb colour, int effect, std::optional<Argb> effectColour = std::nullopt) {
        // Each call draws on a new canvas, so two results can be compared pixel by pixel. rect is
        // a copy because DrawTextWithEffect writes the truncated rectangle back.
        DibCanvas canvas(kWidth, kHeight);
        RectF rect = kTextRect;
        DrawTextWithEffect(canvas.Graphics(), rect, kText, font.get(), colour, nullptr, effect, effectColour);
        return Pixels(canvas);
    }

    // Pixels are stored row by row, so index i is pixel (i % 170, i / 170).
    static std::vector<std::uint32_t> Pixels(const DibCanvas& canvas) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(canvas.Pixel(x, y));
        return pixels;
    }

    static constexpr int kWidth = 170, kHeight = 60;
    FontPtr font = testing_support::MakeTestFont(18);
};

TEST_F(TextEffectTest, TruncatesTheCallersRectangleTowardZero) {
    DibCanvas canvas(kWidth, kHeight);
    const std::pair<RectF, RectF> cases[] = {
        {{10.7f, 5.2f, 80.9f, 20.5f}, {10, 5, 80, 20}},
        {{-3.7f, -0.5f, 40.99f, 1.01f}, {-3, 0, 40, 1}},
    };
    for (const auto& [given, truncated] : cases) {
        RectF rect = given;
        DrawTextWithEffect(canvas.Graphics(), rect, kText, font.get(), kBlack, nullptr, kTextShadow);
        // Each coordinate is cut toward zero, not rounded down: -3.7 becomes -3 and -0.5 becomes
        // 0.
        EXPECT_EQ(rect, truncated);
    }
}

TEST_F(TextEffectTest, EffectsOtherThanShadowAndGlowDrawOnlyTheText) {
    const std::vector<std::uint32_t> plain = Draw(kBlack, kTextPlain);
    // Without this guard an empty plain drawing would let every unknown effect match it trivially.
    ASSERT_NE(std::count(plain.begin(), plain.end(), 0u), static_cast<long>(plain.size())) << "the text draws";
    for (const int effect : {1, 2, 5, -1}) EXPECT_EQ(Draw(kBlack, effect), plain) << "effect " << effect;
}

struct HaloCase {
    const char* name;
    Argb textColour;
    int effect;
    std::optional<Argb> effectColour;
    std::uint32_t haloRgb;  // the halo's colour at full opacity
};

class TextHaloColour : public TextEffectTest, public ::testing::WithParamInterface<HaloCase> {};

// Pixels that only the halo covers show the halo's colour; there must be some.
TEST_P(TextHaloColour, HaloAroundTheTextHasItsColour) {
    const std::vector<std::uint32_t> plain = Draw(GetParam().textColour, kTextPlain);
    const std::vector<std::uint32_t> haloed = Draw(GetParam().textColour, GetParam().effect, GetParam().effectColour);
    const ArgbParts expected = SplitArgb(GetParam().haloRgb);
    int haloOnly = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        // Pixels inked by the text itself, and pixels still blank after the effect, are skipped;
        // what remains is covered by the halo alone.
        if (plain[i] != 0 || haloed[i] == 0) continue;
        ++haloOnly;
        const ArgbParts p = SplitArgb(haloed[i]);
        // The premultiplied channels must equal the halo colour scaled by the pixel's alpha; for
        // example, white at alpha 85 must read red 85.
        ASSERT_NEAR(p.red, expected.red * p.alpha / 255, 2) << "pixel " << i;
        ASSERT_NEAR(p.green, expected.green * p.alpha / 255, 2) << "pixel " << i;
        ASSERT_NEAR(p.blue, expected.blue * p.alpha / 255, 2) << "pixel " << i;
    }
    // At least 21 such pixels are required, so the colour checks cannot pass on nothing.
    EXPECT_GT(haloOnly, 20);
}

// With no colour, or with 0, the halo contrasts with the text; a given colour is used instead.
// Given 0x0000FF, the expected halo is 0xFF0000, so ColourToArgb takes the value's bytes in the
// opposite order.
INSTANTIATE_TEST_SUITE_P(
    Colours, TextHaloColour,
    ::testing::Values(HaloCase{"DarkTextGetsWhiteGlow", kBlack, kTextGlow, std::nullopt, 0xFFFFFF},
                      HaloCase{"DarkTextGetsWhiteShadow", kBlack, kTextShadow, std::nullopt, 0xFFFFFF},
                      HaloCase{"LightTextGetsBlackGlow", kWhite, kTextGlow, std::nullopt, 0x000000},
                      HaloCase{"ZeroMeansAutomatic", kWhite, kTextShadow, 0u, 0x000000},
                      HaloCase{"GivenColour", kBlack, kTextGlow, ColourToArgb(0x0000FF), 0xFF0000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEffectTest, AutomaticHaloIsTranslucent) {
    // Dark text gets white alpha 85, light text black alpha 75: even where the five copies overlap,
    // the halo stays far from opaque.
    for (const Argb text : {kBlack, kWhite}) {
        const std::vector<std::uint32_t> plain = Draw(text, kTextPlain);
        const std::vector<std::uint32_t> haloed = Draw(text, kTextGlow);
        int strongest = 0;
        for (size_t i = 0; i < plain.size(); ++i)
            if (plain[i] == 0) strongest = std::max(strongest, SplitArgb(haloed[i]).alpha);
        EXPECT_GT(strongest, 0);
        EXPECT_LT(strongest, 200);
    }
}

class TextHaloPlacement : public TextEffectTest, public ::testing::WithParamInterface<float> {};

// The halo reaches past the glyphs on every side by about the same amount.
TEST_P(TextHaloPlacement, SurroundsTheGlyphsCentred) {
    DibCanvas text(kWidth, kHeight), halo(kWidth, kHeight);
    // The reference text is drawn with antialiased grid fitting, and its ink box is then compared
    // with the halo's.
    gdip::GdipSetTextRenderingHint(text.Graphics(), Gdiplus::TextRenderingHintAntiAliasGridFit);
    const Gdiplus::RectF layout = ToGdip(kTextRect);
    const BrushPtr brush = [] {
        GpSolidFill* b = nullptr;
        gdip::GdipCreateSolidFill(kBlack, &b);
        return BrushPtr(b);
    }();
    gdip::GdipDrawString(text.Graphics(), kText, -1, font.get(), &layout, nullptr, brush.get());
    // GetParam() supplies the halo scale, 1 or 3.
    DrawTextHalo(halo.Graphics(), kTextRect, kText, font.get(), nullptr, ColourToArgb(0x0000FF), GetParam());
    const PixelBox ink = InkBox(text), around = InkBox(halo);
    ASSERT_FALSE(ink.Empty());
    ASSERT_FALSE(around.Empty());
    // These are the margins by which the halo's ink box exceeds the text's on each side; text ink
    // from x 25 with halo ink from x 22 gives left 3.
    const int left = ink.left - around.left, right = around.right - ink.right;
    const int top = ink.top - around.top, bottom = around.bottom - ink.bottom;
    EXPECT_GE(left, 1);
    EXPECT_GE(right, 1);
    EXPECT_GE(top, 1);
    EXPECT_GE(bottom, 1);
    // Opposite margins may differ by at most one pixel, which holds the halo centred on the
    // glyphs.
    EXPECT_LE(std::abs(left - right), 1);
    EXPECT_LE(std::abs(top - bottom), 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, TextHaloPlacement, ::testing::Values(1.0f, 3.0f));

TEST_F(TextEffectTest, HaloWithoutAPositiveScaleDrawsNothing) {
    // A zero scale and a negative scale must both leave the canvas empty.
    for (const float scale : {0.0f, -2.0f}) {
        DibCanvas canvas(kWidth, kHeight);
        DrawTextHalo(canvas.Graphics(), kTextRect, kText, font.get(), nullptr, kBlack, scale);
        EXPECT_TRUE(InkBox(canvas).Empty()) << scale;
    }
}

}  // namespace
}  // namespace toolkit
