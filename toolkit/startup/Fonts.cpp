#include "toolkit/startup/Fonts.h"

#include <cstddef>
#include <cstring>

#include "toolkit/base/TextConversion.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace toolkit {
namespace {

constexpr char kSongTi[] = "宋体";
constexpr float kDefaultFontSize = 12.0f;

FontFamilyPtr CreateFamily(const std::string& name) {
    GpFontFamily* family = nullptr;
    const std::wstring wide = AnsiToWide(name);
    if (gdip::GdipCreateFontFamilyFromName(wide.c_str(), nullptr, &family) != Gdiplus::Ok) {
        if (family) gdip::GdipDeleteFontFamily(family);
        return nullptr;
    }
    return FontFamilyPtr(family);
}

GpFont* CreateFontOfFamily(GpFontFamily* family, float size, int style) {
    GpFont* font = nullptr;
    if (gdip::GdipCreateFont(family, size, style, Gdiplus::UnitPixel, &font) != Gdiplus::Ok) return nullptr;
    return font;
}

}  // namespace

GpFont* CreateDefaultFont() {
    FontFamilyPtr family = CreateFamily(kSongTi);
    if (!family) family = CreateFamily(GetSystemFontName());
    if (!family) return nullptr;
    return CreateFontOfFamily(family.get(), kDefaultFontSize, Gdiplus::FontStyleRegular);
}

std::string GetSystemFontName() {
    // The block without its last field (iPaddedBorderWidth), the size every Windows version
    // accepts.
    NONCLIENTMETRICSA metrics{};
    const UINT size = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    static_assert(offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth) == 340, "the metrics block every Windows version fills");
    metrics.cbSize = size;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, size, &metrics, 0)) return kSongTi;
    const char* face = metrics.lfCaptionFont.lfFaceName;
    std::string name(face, strnlen(face, sizeof metrics.lfCaptionFont.lfFaceName));
    if (name == "Tahoma") name = kSongTi;
    FontPtr probe(CreateFontOrDefault(name, kDefaultFontSize, Gdiplus::FontStyleRegular));
    return probe ? name : kSongTi;
}

GpFont* CreateFontOrDefault(const std::string& familyName, float size, int style) {
    return CreateFontOrFallback(familyName, size, style, DefaultFont());
}

GpFont* CreateFontOrFallback(const std::string& familyName, float size, int style, GpFont* fallback) {
    FontFamilyPtr family = CreateFamily(familyName);
    if (!family && fallback) family = CreateFamily(GetFontFamilyName(fallback));
    if (!family) return nullptr;
    return CreateFontOfFamily(family.get(), size, style);
}

std::string GetFontFamilyName(GpFont* font) {
    if (!font) return {};
    GpFontFamily* family = nullptr;
    if (gdip::GdipGetFamily(font, &family) != Gdiplus::Ok || !family) return {};
    FontFamilyPtr owned(family);
    WCHAR name[LF_FACESIZE] = {};
    if (gdip::GdipGetFamilyName(family, name, LANG_NEUTRAL) != Gdiplus::Ok) return {};
    name[LF_FACESIZE - 1] = L'\0';
    return WideToAnsi(name);
}

float GetFontSize(GpFont* font) {
    float size = 0;
    if (font) gdip::GdipGetFontSize(font, &size);
    return size;
}

int GetFontStyle(GpFont* font) {
    INT style = 0;
    if (font) gdip::GdipGetFontStyle(font, &style);
    return style;
}

}  // namespace toolkit
