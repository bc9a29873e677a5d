#pragma once
// The text element: one text, single-line with alignment, vertical alignment and trimming or
// wrapped over several lines, on an optional background gradient and border, with the toolkit's
// text effects (shadow, glow) and an optional automatic black-or-white colour that stands out from
// the background behind it. A text change can slide or fade from the old text to the new one.
//
// The label owns its font (unless it is the toolkit's shared default font) and its GDI+ string
// format. Setters may be called from any thread: the change, the measuring and the repaint run on
// the window's thread. The text is measured on creation, on a resize and when the text, the font
// or the string format changes; changes of wrapping, alignment, trimming or flags keep the last
// measurement.
#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/controls/TextElement.h"

namespace toolkit {

enum LabelVerticalAlign : int {
    kLabelTop = 0,
    kLabelMiddle = 1,
    kLabelBottom = 2,
};

// Arguments of Label::Create; absent ones take the defaults noted.
struct LabelOptions {
    std::optional<Argb> textColour{};     // ColourToArgb(0, 210)
    std::optional<int> gradientMode{};    // 0; -1 none, 0-3 the GDI+ linear gradient modes
    std::optional<Argb> gradientStart{};  // 0: transparent
    std::optional<Argb> gradientEnd{};    // 0
    std::optional<int> wordWrap{};        // 0
    std::optional<int> autoContrast{};    // 0
    // None of the three: the shared default font itself. Any: a new font of the family (absent:
    // the default font's), the size in pixels (absent: 12) and the GDI+ style bits (absent: 0).
    std::optional<std::string> fontName{};
    std::optional<float> fontSize{};
    std::optional<int> fontStyle{};
    std::optional<int> alignment{};     // 0 near, 1 centre, 2 far
    std::optional<int> trimming{};      // GDI+ string trimming, 0 none
    std::optional<int> textEffect{};    // 0 none, 3 shadow, 4 glow
    std::optional<Argb> effectColour{};  // 0: chosen from the text colour
    std::optional<Argb> border{};       // 0 none; 1-4 a border style; else an outline colour
    std::optional<int> visible{};       // 1
};

// How a text change is shown: with an effect given, a transition of the element (0 cross-fade,
// 1 to 4 slides) of `frames` frames (absent: 5) of `interval` ms (absent: 60).
struct TextTransition {
    std::optional<int> effect{};
    std::optional<int> frames{};
    std::optional<int> interval{};
};

class Label : public TextElement {
public:
    Label() = default;
    ~Label() override { DestroyOnRelease(); }

    // ---- Fields, readable through a handle.
    std::wstring text;
    Argb textColour = 0;
    int gradientMode = 0;
    Argb gradientStartColour = 0;
    Argb gradientEndColour = 0;
    int wordWrap = 0;
    int verticalAlign = kLabelMiddle;  // single-line text only
    int textEffect = 0;
    Argb borderColour = 0;
    int autoContrast = 0;
    Argb effectColour = 0;
    int measuredWidth = 0;
    int measuredHeight = 0;  // places a single-line text vertically
    int textTransitionPending = 0;
    int textTransitionInterval = 0;
    int textTransitionFrames = 0;

    // Creates the label on a window with an attached host, or under a created element; gives the
    // handle, or 0 when the parent is neither.
    Handle Create(ElementParent parent, int x, int y, int width, int height, const std::string& text,
                  const LabelOptions& options = {});

    // Given: the text (ANSI, or UTF-16 for TextW) replaces the stored one, is measured and
    // repainted; without a transition an unchanged text changes nothing. The stored text.
    std::string Text(std::optional<std::string> value = std::nullopt, const TextTransition& transition = {});
    std::wstring TextW(std::optional<std::wstring> value = std::nullopt, const TextTransition& transition = {});

    // Given: stored and repainted. The current value.
    Argb TextColour(std::optional<Argb> value = std::nullopt);
    Argb EffectColour(std::optional<Argb> value = std::nullopt);
    Argb GradientStartColour(std::optional<Argb> value = std::nullopt);
    Argb GradientEndColour(std::optional<Argb> value = std::nullopt);
    int GradientMode(std::optional<int> value = std::nullopt);
    int VerticalAlign(std::optional<int> value = std::nullopt);
    int TextEffect(std::optional<int> value = std::nullopt);
    Argb BorderColour(std::optional<Argb> value = std::nullopt);
    int AutoContrast(std::optional<int> value = std::nullopt);

    // Given: set on the string format and repainted. The format's current value.
    int Align(std::optional<int> value = std::nullopt);
    int Trimming(std::optional<int> value = std::nullopt);
    int FormatFlags(std::optional<int> value = std::nullopt);
    // Given: stored, and the format's flags replaced by the wrap flags (on) or no-wrap (off).
    int WordWrap(std::optional<int> value = std::nullopt);

    void MeasureText();
    void Paint();

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // ---- Hooks for derived labels; these versions do nothing.
    // Called just before the text is drawn; may change the layout rectangle in place.
    virtual void PaintHook(RectF& layout);
    // First for every message; an answer other than -1 is OnMessage's answer at once.
    virtual LRESULT OnMessageHook(UINT msg, WPARAM wParam, LPARAM lParam);
    // After the text is first measured.
    virtual void OnCreateHook();

protected:
    // A new font or format is measured again before the repaint.
    void OnTextLayoutChanged() override;

private:
    void StoreSettings(const std::string& value, const LabelOptions& options);
    std::wstring SetText(std::optional<std::wstring> value, const TextTransition& transition);
    int FormatProperty(std::optional<int> value, int (*apply)(GpStringFormat*, std::optional<int>));
    Argb DrawnTextColour() const;
    RectF LayoutRect(float width, float height) const;
};

}  // namespace toolkit
