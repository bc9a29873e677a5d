#pragma once
// The toolkit's push button: a windowless, interactive element with a text, an optional icon and
// a look that follows the mouse and the focus (normal, hot, pressed, focused; ButtonLook). The
// button does not fire clicks itself: the host turns a completed click, the access key or Enter
// and Space on the focused button into EM_CLICK and its click callback. The button registers the
// access key its text names and paints its states: entering, leaving and losing the focus fade in
// four frames, pressing, releasing and gaining the focus change the look at once.
//
// ButtonBase carries the data, the message handling and the painting; its concrete classes
// (Button, GlowButton) supply three hooks. The colour given to Create is the text's colour.
//
// The button owns its font (unless it is the toolkit's shared default font), its string format,
// its text and its icon bytes (TextElement). Create and the setters may be called from any thread: the change,
// the access-key registration and the repaint run on the window's thread.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/controls/ButtonLook.h"
#include "toolkit/controls/TextElement.h"

namespace toolkit {

// Optional arguments of a button's Create; absent ones take the defaults noted.
struct ButtonOptions {
    std::optional<Argb> textColour{};  // ColourToArgb(0, 210)
    // None of the three: the shared default font itself. Any: a new font of the family (absent:
    // the default font's), the size in pixels (absent: 12) and the GDI+ style bits (absent: 0).
    std::optional<std::string> fontName{};
    std::optional<float> fontSize{};
    std::optional<int> fontStyle{};
    std::optional<int> textEffect{};     // 0 none, 3 shadow, 4 glow
    std::optional<Argb> effectColour{};  // 0: chosen from the text colour
    // 0 square corners, any other value the same rounded corners. Absent: the corner radius of
    // the host of a parent window; 0 under an element or without a host.
    std::optional<int> cornerRadius{};
    std::optional<int> visible{};  // 1
};

class ButtonBase : public TextElement {
public:
    ButtonBase() = default;
    ~ButtonBase() override { DestroyOnRelease(); }

    // ---- Fields, readable through a handle.
    int state = kButtonNormal;  // the state of the last paint
    std::wstring text;
    int textEffect = 0;
    Argb textColour = 0;
    int cornerRadius = 0;
    Argb effectColour = 0;
    int autoContrast = 0;  // non-zero: black or white text, whichever stands out from the background
    std::vector<std::uint8_t> icon;  // encoded picture; empty: no icon
    int iconPlacement = 0;           // an IconPlacement
    int iconOffsetX = 0;
    int iconOffsetY = 0;
    int iconSpacing = 0;

    // Creates the button (kind 2) on a window with an attached host, or under a created element;
    // it registers its access key and paints before this returns. The handle, or 0 when the
    // parent is neither.
    Handle Create(ElementParent parent, int x, int y, int width, int height, const std::string& text,
                  const ButtonOptions& options = {});

    // Given: a text that differs from the stored one (ANSI, or UTF-16 for TextW) replaces it,
    // registers its access key again and repaints; the same text changes nothing. The stored text.
    std::string Text(std::optional<std::string> value = std::nullopt);
    std::wstring TextW(std::optional<std::wstring> value = std::nullopt);

    // Given: stored and repainted. The current value.
    Argb TextColour(std::optional<Argb> value = std::nullopt);
    int TextEffect(std::optional<int> value = std::nullopt);
    Argb EffectColour(std::optional<Argb> value = std::nullopt);
    int CornerRadius(std::optional<int> value = std::nullopt);
    int AutoContrast(std::optional<int> value = std::nullopt);
    int IconPlacement(std::optional<int> value = std::nullopt);
    int IconOffsetX(std::optional<int> value = std::nullopt);
    int IconOffsetY(std::optional<int> value = std::nullopt);
    int IconSpacing(std::optional<int> value = std::nullopt);
    // Given: a copy of the bytes replaces the icon. A copy of the icon bytes.
    std::vector<std::uint8_t> Icon(std::optional<std::span<const std::uint8_t>> value = std::nullopt);

    // Draws the button in the state (absent: the stored one), which is stored. transition 0
    // paints without clearing the bitmap first and composes nothing (absent: 1).
    void Paint(std::optional<int> newState = std::nullopt, std::optional<int> transition = std::nullopt);

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // ---- Hooks of the concrete classes.
    // Non-zero: the hook drew the whole background and the look table's is skipped.
    virtual int PaintBackgroundHook(PaintContext& context, int paintState) = 0;
    // After the layout; may move both rectangles in place. Non-zero suppresses the focus cue.
    virtual int PaintContentHook(PaintContext& context, int paintState, RectF& textRect, RectF& iconRect) = 0;
    // First for every message; an answer other than -1 is OnMessage's answer at once.
    virtual LRESULT OnMessageHook(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

private:
    void StoreSettings(const std::string& value, const ButtonOptions& options);
    std::wstring SetText(std::optional<std::wstring> value);
    void RegisterAccessKey();
    void PaintLookBackground(GpGraphics* graphics, const ButtonLookRow& look, std::uint32_t backColour) const;
    Argb DrawnTextColour() const;
};

}  // namespace toolkit
