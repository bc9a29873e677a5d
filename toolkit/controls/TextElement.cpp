/*
 * Manages a text element's font and string format. Every public setter runs its change through
 * RunOnWindowThread on the element's window. It swaps the font through ReplaceElementFont, so
 * ownedFont_ follows the change, and then calls OnTextLayoutChanged, which repaints here.
 */
#include "toolkit/controls/TextElement.h"

#include "toolkit/base/RectF.h"
#include "toolkit/controls/ElementFont.h"
#include "toolkit/host/BackgroundTone.h"
#include "toolkit/startup/Fonts.h"

namespace toolkit {

void TextElement::OnTextLayoutChanged() { Repaint(); }

Argb TextElement::ContrastingColour(Argb colour) const {
    // The colour's alpha stays and only the RGB part changes: 0x80123456 on a dark background
    // gives 0x80FFFFFF.
    return (colour & 0xFF000000u) | (IsBackgroundDark(EP_WINDOW, EP_RECT) ? 0xFFFFFFu : 0u);
}

void TextElement::UseFontArguments(const std::optional<std::string>& name, std::optional<float> size,
                                   std::optional<int> style) {
    ReplaceElementFont(font, ownedFont_, FontForArguments(name, size, style));
}

void TextElement::FreeFont() { ReplaceElementFont(font, ownedFont_, nullptr); }

void TextElement::ChangeFont(std::optional<std::string> family, std::optional<float> size, std::optional<int> style) {
    // Parts that are absent come from the current font, so FontSize(20) keeps the family and the
    // style.
    ReplaceElementFont(font, ownedFont_,
                       CreateFontOrDefault(family.value_or(GetFontFamilyName(font)), size.value_or(GetFontSize(font)),
                                           style.value_or(GetFontStyle(font))));
    OnTextLayoutChanged();
}

std::string TextElement::FontName(std::optional<std::string> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) ChangeFont(*value, std::nullopt, std::nullopt);
        return GetFontFamilyName(font);
    });
}

int TextElement::FontStyle(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) ChangeFont(std::nullopt, std::nullopt, *value);
        return GetFontStyle(font);
    });
}

int TextElement::FontSize(std::optional<float> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) ChangeFont(std::nullopt, *value, std::nullopt);
        return Trunc(GetFontSize(font));
    });
}

GpFont* TextElement::Font(std::optional<GpFont*> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        // Giving the current font again neither replaces it nor repaints.
        if (value && *value != font) {
            ReplaceElementFont(font, ownedFont_, *value);
            OnTextLayoutChanged();
        }
        return font;
    });
}

void TextElement::SetStringFormat(GpStringFormat* format) {
    RunOnWindowThread(EP_WINDOW, [&] {
        // A format it already holds is not put into format_ a second time; the repaint runs either
        // way.
        if (format != format_.get()) format_.reset(format);
        OnTextLayoutChanged();
    });
}

}  // namespace toolkit
