/*
 * Makes GDI+ fonts from ANSI family names. Each name is widened and turned into a family, which
 * FontFamilyPtr holds only while the font is made from it. The default font tries two names and
 * then a generic or installed family. Other fonts fall back to the family of a given font, usually
 * the shared default font. GetSystemFontName tests its candidate name through CreateFontOrDefault,
 * so its result depends on whether DefaultFont() is set yet.
 */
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
        // The family is deleted in case the failing call still handed one back.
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

// A family that the system has when none of the names exists: GDI+'s sans-serif family, else the
// first installed one.
FontFamilyPtr ExistingFamily() {
    GpFontFamily* family = nullptr;
    if (gdip::GdipGetGenericFontFamilySansSerif(&family) == Gdiplus::Ok && family) return FontFamilyPtr(family);
    Gdiplus::GpFontCollection* installed = nullptr;
    if (gdip::GdipNewInstalledFontCollection(&installed) != Gdiplus::Ok || !installed) return nullptr;
    INT count = 0;
    if (gdip::GdipGetFontCollectionFamilyCount(installed, &count) != Gdiplus::Ok || count < 1) return nullptr;
    GpFontFamily* first = nullptr;
    INT found = 0;
    // Asks for a single entry, because the list is filled with at most the count given.
    if (gdip::GdipGetFontCollectionFamilyList(installed, 1, &first, &found) != Gdiplus::Ok || found < 1 || !first)
        return nullptr;
    // The list's families belong to the collection: a clone is ours to delete.
    GpFontFamily* clone = nullptr;
    if (gdip::GdipCloneFontFamily(first, &clone) != Gdiplus::Ok) return nullptr;
    return FontFamilyPtr(clone);
}

}  // namespace

// The first choice is kSongTi, so the caption font is used only when that family is missing.
GpFont* CreateDefaultFont() { return CreateDefaultFontOf(kSongTi, GetSystemFontName()); }

GpFont* CreateDefaultFontOf(const std::string& first, const std::string& second) {
    FontFamilyPtr family = CreateFamily(first);
    if (!family) family = CreateFamily(second);
    // A default font of no family would leave every text invisible.
    if (!family) family = ExistingFamily();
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
    // strnlen bounds the copy, since a face name that fills the whole array has no terminator.
    std::string name(face, strnlen(face, sizeof metrics.lfCaptionFont.lfFaceName));
    if (name == "Tahoma") name = kSongTi;
    // While InitToolkit is making the default font, DefaultFont() is still nullptr. The probe then
    // has no fallback and fails only when the name itself makes no font.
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
    // Owned here, so every return below frees the family that GdipGetFamily handed out.
    FontFamilyPtr owned(family);
    WCHAR name[LF_FACESIZE] = {};
    if (gdip::GdipGetFamilyName(family, name, LANG_NEUTRAL) != Gdiplus::Ok) return {};
    // Terminates the name in case it fills all LF_FACESIZE units.
    name[LF_FACESIZE - 1] = L'\0';
    return WideToAnsi(name);
}

float GetFontSize(GpFont* font) {
    float size = 0;
    // If the call fails, or the font is nullptr, size stays 0.
    if (font) gdip::GdipGetFontSize(font, &size);
    return size;
}

int GetFontStyle(GpFont* font) {
    INT style = 0;
    if (font) gdip::GdipGetFontStyle(font, &style);
    return style;
}

}  // namespace toolkit
