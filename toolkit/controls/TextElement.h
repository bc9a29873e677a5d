#pragma once
// The base of the elements that draw one text with a font and a GDI+ string format (the label and
// the buttons): the font and the format with their ownership, and the setters that change them.
//
// The element owns its font, unless it is the toolkit's shared default font, and its string
// format. The setters may be called from any thread: the change and the repaint run on the
// window's thread.
#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/PackedMessage.h"

namespace toolkit {

class TextElement : public Element {
public:
    TextElement() = default;
    ~TextElement() override { DestroyOnRelease(); }

    // ---- Fields, readable through a handle.
    GpFont* font = nullptr;  // the owned font or the shared default font; none: no text drawn

    // Given: a new font with this family, style or size (pixels), the rest from the current font.
    // The current family name, style, or size truncated.
    std::string FontName(std::optional<std::string> value = std::nullopt);
    int FontStyle(std::optional<int> value = std::nullopt);
    int FontSize(std::optional<float> value = std::nullopt);
    // Given: the element takes the font over (nullptr leaves it without one); the font it has
    // already changes nothing. The current font.
    GpFont* Font(std::optional<GpFont*> value = std::nullopt);
    // The element takes the format over; the old one is deleted.
    void SetStringFormat(GpStringFormat* format);
    GpStringFormat* Format() const { return format_.get(); }
    // Deletes the font unless it is the shared default font.
    void FreeFont();

protected:
    // After the font or the format changed; this version repaints.
    virtual void OnTextLayoutChanged();
    // None of the three: the shared default font itself. Any: a new font of the family (absent:
    // the default font's), the size in pixels (absent: 12) and the GDI+ style bits (absent: 0).
    void UseFontArguments(const std::optional<std::string>& name, std::optional<float> size,
                          std::optional<int> style);
    // White when the host's background behind the element is dark, else black; with the alpha of
    // the colour.
    Argb ContrastingColour(Argb colour) const;

    StringFormatPtr format_;

private:
    void ChangeFont(std::optional<std::string> family, std::optional<float> size, std::optional<int> style);

    FontPtr ownedFont_;  // empty while the element uses the shared default font
};

}  // namespace toolkit
