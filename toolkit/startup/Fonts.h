#pragma once
// Fonts of the toolkit: the shared default font and the helper every text-drawing element uses
// to make its own. Sizes are in pixels; styles are GDI+ font style bits.
#include <string>

#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// The default font: 12 pixels, regular, of the first family that exists among "宋体" and the
// system's caption font (CreateDefaultFontOf).
GpFont* CreateDefaultFont();
// 12 pixels, regular, of the first of the two families that exists; when neither does, of GDI+'s
// sans-serif family or else the first installed family; nullptr only when the system has none.
GpFont* CreateDefaultFontOf(const std::string& first, const std::string& second);

// The caption font's family name, when it is not "Tahoma" and a font can be made from it;
// "宋体" otherwise.
std::string GetSystemFontName();

// A new font of the named family (ANSI text), or of the default font's family when that one does
// not exist; nullptr when neither can be made. The caller owns the font.
GpFont* CreateFontOrDefault(const std::string& familyName, float size, int style);

// The same with the fallback family taken from the given font (none for nullptr).
GpFont* CreateFontOrFallback(const std::string& familyName, float size, int style, GpFont* fallback);

// The font's family name as ANSI text; empty for nullptr.
std::string GetFontFamilyName(GpFont* font);

// The font's size in pixels and its GDI+ style bits; 0 for nullptr.
float GetFontSize(GpFont* font);
int GetFontStyle(GpFont* font);

}  // namespace toolkit
