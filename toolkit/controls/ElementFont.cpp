/*
 * Picks the font an element draws with from optional font arguments, and swaps in a new one while
 * keeping what the element owns apart from the toolkit's shared default font.
 */
#include "toolkit/controls/ElementFont.h"

#include "toolkit/startup/Fonts.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace toolkit {
namespace {

constexpr float kDefaultFontSize = 12;

}  // namespace

GpFont* FontForArguments(const std::optional<std::string>& name, std::optional<float> size,
                         std::optional<int> style) {
    // Any one argument alone still makes a new font, with the others filled from the default.
    if (!name && !size && !style) return DefaultFont();
    return CreateFontOrDefault(name.value_or(GetFontFamilyName(DefaultFont())), size.value_or(kDefaultFontSize),
                               style.value_or(0));
}

void ReplaceElementFont(GpFont*& font, FontPtr& owned, GpFont* replacement) {
    font = replacement;
    // The font already owned stays alive when it is handed over again.
    if (replacement == owned.get()) return;
    // A default or null replacement leaves `owned` empty, so the font owned before is deleted.
    owned.reset(replacement == DefaultFont() ? nullptr : replacement);
}

}  // namespace toolkit
