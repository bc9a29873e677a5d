#include "toolkit/draw/TextEffect.h"

#include "toolkit/base/Image.h"
#include "toolkit/base/ColourTests.h"
#include "toolkit/draw/Fill.h"

namespace toolkit {
namespace {

// The halo is drawn into a scratch picture this much larger than the text, so the copies that
// stick out by one pixel, and the blur, stay inside it.
constexpr float kHaloMargin = 7;
constexpr float kHaloInset = 4;
// Each copy of the text lies one pixel off the centred one; the last lies exactly under the text.
constexpr float kHaloOffsets[5][2] = {{5, 4}, {3, 4}, {4, 3}, {4, 5}, {4, 4}};

// A scratch picture's side in pixels, or 0 when the value is no usable size.
int ScratchSide(double value) {
    constexpr double kLargest = 32767;
    if (!(value >= 1 && value <= kLargest)) return 0;
    return static_cast<int>(value);
}

}  // namespace

void DrawTextHalo(GpGraphics* graphics, const RectF& rect, const wchar_t* text, GpFont* font,
                  GpStringFormat* format, Argb colour, std::optional<float> scale) {
    const double shrink = scale.value_or(3.0f);
    if (!graphics || !text || !font || !(shrink > 0)) return;

    const ArgbCanvas sharp = MakeArgbCanvas(ScratchSide(rect.width + kHaloMargin), ScratchSide(rect.height + kHaloMargin));
    if (!sharp.graphics) return;
    gdip::GdipSetSmoothingMode(sharp.graphics.get(), Gdiplus::SmoothingModeAntiAlias);
    gdip::GdipSetTextRenderingHint(sharp.graphics.get(), Gdiplus::TextRenderingHintAntiAliasGridFit);
    const BrushPtr brush = MakeSolidBrush(colour);
    if (!brush) return;
    for (const auto& [dx, dy] : kHaloOffsets) {
        const Gdiplus::RectF layout(dx, dy, rect.width, rect.height);
        gdip::GdipDrawString(sharp.graphics.get(), text, -1, font, &layout, format, brush.get());
    }

    const int sharpWidth = ImageWidth(sharp.bitmap.get());
    const int sharpHeight = ImageHeight(sharp.bitmap.get());
    const ArgbCanvas small = MakeArgbCanvas(ScratchSide(sharpWidth / shrink), ScratchSide(sharpHeight / shrink));
    if (!small.graphics) return;
    gdip::GdipSetSmoothingMode(small.graphics.get(), Gdiplus::SmoothingModeAntiAlias);
    gdip::GdipSetCompositingQuality(small.graphics.get(), Gdiplus::CompositingQualityGammaCorrected);
    gdip::GdipSetInterpolationMode(small.graphics.get(), Gdiplus::InterpolationModeHighQualityBilinear);
    const RectF smallArea{0, 0, static_cast<float>(ImageWidth(small.bitmap.get())),
                          static_cast<float>(ImageHeight(small.bitmap.get()))};
    DrawImagePart(small.graphics.get(), sharp.bitmap.get(), smallArea);

    const RectF target{rect.x - kHaloInset, rect.y - kHaloInset, rect.width + kHaloMargin, rect.height + kHaloMargin};
    DrawImagePart(graphics, small.bitmap.get(), target);
}

void DrawTextWithEffect(GpGraphics* graphics, RectF& rect, const wchar_t* text, GpFont* font, Argb colour,
                        GpStringFormat* format, int effect, std::optional<Argb> effectColour) {
    Argb halo = effectColour.value_or(0);
    if (halo == 0) halo = IsColourDark(colour) ? ColourToArgb(0xFFFFFF, 85) : ColourToArgb(0x000000, 75);

    rect = MakeTruncatedRectF(rect.x, rect.y, rect.width, rect.height);

    if (effect == kTextShadow) DrawTextHalo(graphics, rect, text, font, format, halo, 3.0f);
    else if (effect == kTextGlow) DrawTextHalo(graphics, rect, text, font, format, halo, 1.0f);

    if (!graphics || !text || !font) return;
    const BrushPtr brush = MakeSolidBrush(colour);
    const Gdiplus::RectF layout = ToGdip(rect);
    if (brush) gdip::GdipDrawString(graphics, text, -1, font, &layout, format, brush.get());
}

}  // namespace toolkit
