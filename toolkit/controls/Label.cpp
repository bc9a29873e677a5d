/*
 * Implements the text element: creation and its settings, setters and getters that run on the
 * window's thread, and measuring, layout and painting of the text. The text is first measured at
 * WM_CREATE, and again when the text, font, format or size changes, because a single line is
 * placed vertically from measuredHeight. A text change with an effect sets textTransitionPending.
 * Paint then copies the transition's frames and interval onto the element, and EM_TRANSITIONEND
 * clears both. Derived labels hook into message handling, the layout rectangle and creation
 * through three virtual methods.
 */
#include "toolkit/controls/Label.h"

#include <cmath>
#include <type_traits>

#include "toolkit/base/TextMeasurer.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/controls/StringFormat.h"
#include "toolkit/draw/Border.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/TextEffect.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

constexpr int kDefaultTransitionFrames = 5;
constexpr int kDefaultTransitionMs = 60;
constexpr int kTextInset = 2;

// The font's line height on the graphics; 0 when either is missing.
float LineHeight(GpFont* font, GpGraphics* graphics) {
    float height = 0;
    if (font && graphics) gdip::GdipGetFontHeight(font, graphics, &height);
    return height;
}

}  // namespace

Handle Label::Create(ElementParent parent, int x, int y, int width, int height, const std::string& value,
                     const LabelOptions& options) {
    return RunOnWindowThread(parent.window, [&] {
        StoreSettings(value, options);
        RectF rect;
        MakeRectF(x, y, width, height, rect);
        // Created as not interactive. Focus messages repaint a label only while EP_INTERACTIVE is
        // non-zero, and this creation leaves it off.
        return Element::Create(parent, rect, kKindLabel, options.visible.value_or(1), {.interactive = 0});
    });
}

void Label::StoreSettings(const std::string& value, const LabelOptions& options) {
    UseFontArguments(options.fontName, options.fontSize, options.fontStyle);
    wordWrap = options.wordWrap.value_or(0);
    // A temporary wrapper sets the format up and lets it go to the label.
    StringFormat wrapper;
    // The format starts as no-wrap. When wrapping is asked for, the wrap flags replace its flags
    // after alignment and trimming are set.
    wrapper.Create(kFormatNoWrap, 0, 0);
    wrapper.Align(options.alignment.value_or(0));
    wrapper.Trimming(options.trimming.value_or(0));
    wrapper.HotkeyPrefix(0);  // an "&" is drawn like any other character
    if (wordWrap != 0) wrapper.Flags(kFormatWrapFlags);
    format_.reset(wrapper.GetHandle());

    gradientMode = options.gradientMode.value_or(0);
    gradientStartColour = options.gradientStart.value_or(0);
    gradientEndColour = options.gradientEnd.value_or(0);
    // Creation always centres a single line vertically; only VerticalAlign changes that.
    verticalAlign = kLabelMiddle;
    textEffect = options.textEffect.value_or(0);
    borderColour = options.border.value_or(0);
    text = AnsiToWide(value);
    textColour = options.textColour.value_or(ColourToArgb(0, 210));
    effectColour = options.effectColour.value_or(0);
    autoContrast = options.autoContrast.value_or(0);
    // Set by the measurement at WM_CREATE; until then both are 0.
    measuredWidth = measuredHeight = 0;
    textTransitionPending = textTransitionInterval = textTransitionFrames = 0;
}

std::wstring Label::SetText(std::optional<std::wstring> value, const TextTransition& transition) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (!value) return text;
        // With an effect, the text is replaced and repainted even when it is unchanged, so the
        // transition still plays.
        if (transition.effect) {
            textTransitionPending = 1;
            // The effect goes straight onto the element. Frames and interval wait until Paint,
            // which copies them onto the element while textTransitionPending is set.
            EP_TRANSITION_EFFECT = *transition.effect;
            textTransitionFrames = transition.frames.value_or(kDefaultTransitionFrames);
            textTransitionInterval = transition.interval.value_or(kDefaultTransitionMs);
        } else {
            // A plain change stops the next paint from copying an earlier transition's frames and
            // interval.
            textTransitionPending = 0;
            if (*value == text) return text;
        }
        text = std::move(*value);
        // Measured before the repaint, because the layout of a single line uses the new height.
        MeasureText();
        Repaint();
        return text;
    });
}

std::string Label::Text(std::optional<std::string> value, const TextTransition& transition) {
    std::optional<std::wstring> wide;
    // ANSI in and out; the label itself stores UTF-16.
    if (value) wide = AnsiToWide(*value);
    return WideToAnsi(SetText(std::move(wide), transition));
}

std::wstring Label::TextW(std::optional<std::wstring> value, const TextTransition& transition) {
    return SetText(std::move(value), transition);
}

Argb Label::TextColour(std::optional<Argb> value) { return Property(textColour, value); }
Argb Label::EffectColour(std::optional<Argb> value) { return Property(effectColour, value); }
Argb Label::GradientStartColour(std::optional<Argb> value) { return Property(gradientStartColour, value); }
Argb Label::GradientEndColour(std::optional<Argb> value) { return Property(gradientEndColour, value); }
int Label::GradientMode(std::optional<int> value) { return Property(gradientMode, value); }
int Label::VerticalAlign(std::optional<int> value) { return Property(verticalAlign, value); }
int Label::TextEffect(std::optional<int> value) { return Property(textEffect, value); }
Argb Label::BorderColour(std::optional<Argb> value) { return Property(borderColour, value); }
int Label::AutoContrast(std::optional<int> value) { return Property(autoContrast, value); }

void Label::OnTextLayoutChanged() {
    MeasureText();
    Repaint();
}

int Label::FormatProperty(std::optional<int> value, int (*apply)(GpStringFormat*, std::optional<int>)) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        // apply sets the value when one is given and reads back the format's current value. Only a
        // set repaints, and nothing is measured again.
        const int current = apply(format_.get(), value);
        if (value) Repaint();
        return current;
    });
}

int Label::Align(std::optional<int> value) { return FormatProperty(value, &StringFormatAlign); }
int Label::Trimming(std::optional<int> value) { return FormatProperty(value, &StringFormatTrimming); }
int Label::FormatFlags(std::optional<int> value) { return FormatProperty(value, &StringFormatFlags); }

int Label::WordWrap(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value) {
            wordWrap = *value;
            // The wrap or no-wrap flags replace all of the format's flags, so flags set through
            // FormatFlags do not survive either change.
            StringFormatFlags(format_.get(), wordWrap != 0 ? kFormatWrapFlags : kFormatNoWrap);
            Repaint();
        }
        return wordWrap;
    });
}

void Label::MeasureText() {
    RectF bounds;
    bool measured = false;
    if (font && EP_GRAPHICS) {
        // Wrapped text is measured without a layout rectangle; a single line is measured inside
        // the element's width and one line's height.
        if (wordWrap != 0) {
            measured = MeasureString(EP_GRAPHICS, text.c_str(), font, format_.get(), nullptr, bounds);
        } else {
            RectF layout{EP_RECT.x, EP_RECT.y, EP_RECT.width, LineHeight(font, EP_GRAPHICS)};
            measured = MeasureString(EP_GRAPHICS, text.c_str(), font, format_.get(), &layout, bounds);
            // Wine lays some fonts' lines out taller than their own line height, and then not one
            // line fits the box; without a height limit the first line is measured all the same.
            if (measured && bounds.height <= 0 && bounds.width > 0 && !text.empty()) {
                layout.height = 0;
                measured = MeasureString(EP_GRAPHICS, text.c_str(), font, format_.get(), &layout, bounds);
            }
        }
    }
    // std::lround takes halves away from zero.
    measuredWidth = measured ? static_cast<int>(std::lround(bounds.width)) : 0;
    // A failed or skipped measurement, such as one without a font or graphics, gives 0. A height
    // of 15.5 becomes 16.
    measuredHeight = measured ? static_cast<int>(std::lround(bounds.height)) : 0;
}

// With auto-contrast, ContrastingColour's result is drawn; the stored textColour stays unchanged.
Argb Label::DrawnTextColour() const { return autoContrast == 0 ? textColour : ContrastingColour(textColour); }

RectF Label::LayoutRect(float width, float height) const {
    const float inner = width - 2 * kTextInset;
    if (wordWrap != 0)
        return MakeTruncatedRectF(kTextInset, kTextInset, inner, height + LineHeight(font, EP_GRAPHICS) + 3);
    const float measured = static_cast<float>(measuredHeight);
    float y = kTextInset;
    switch (verticalAlign) {
    case kLabelTop: y = 4; break;
    // Middle centres the measured height in the inset box: height 30 and measured 16 give y = 2 +
    // (30 - 4 - 16) / 2 = 7. Bottom gives 30 - 4 - 16 = 10, top a fixed 4, and an unknown value
    // the inset of 2.
    case kLabelMiddle: y = kTextInset + (height - 2 * kTextInset - measured) / 2; break;
    case kLabelBottom: y = height - 2 * kTextInset - measured; break;
    default: break;
    }
    return MakeTruncatedRectF(kTextInset, y, inner, measured);
}

void Label::Paint() {
    if (textTransitionPending != 0) {
        // The pending transition's frames and interval go onto the element before the paint
        // begins, and they stay there until EM_TRANSITIONEND.
        EP_TRANSITION_FRAMES = textTransitionFrames;
        EP_TRANSITION_INTERVAL = textTransitionInterval;
    }
    PaintContext context;
    if (!BeginElementPaint(*this, context)) return;
    GpGraphics* graphics = context.graphics;
    const float w = EP_RECT.width, h = EP_RECT.height;
    const RectF whole{0, 0, w, h};
    // The layers are drawn in order, each over what came before: border, gradient, text, focus
    // cue.
    if (borderColour != 0) DrawBorder(graphics, whole, borderColour);
    if (gradientMode != -1)
        FillGradientRect(graphics, whole, gradientStartColour, gradientEndColour,
                         static_cast<Gdiplus::LinearGradientMode>(gradientMode));
    if (!text.empty()) {
        // The text is clipped to the element minus the 2-pixel inset on every side.
        ClipToRect(graphics, {kTextInset, kTextInset, w - 2 * kTextInset, h - 2 * kTextInset},
                   Gdiplus::CombineModeReplace);
        const Argb colour = DrawnTextColour();
        RectF layout = LayoutRect(w, h);
        // A derived label may move or resize the layout before the text is drawn.
        PaintHook(layout);
        DrawTextWithEffect(graphics, layout, text.c_str(), font, colour, format_.get(), textEffect, effectColour);
        ClearClip(graphics);
        // The dashed focus cue appears only when there is text to draw and the host's key focus is
        // on this label.
        if (GetKeyFocusElement(EP_HOST) == Self()) DrawBorder(graphics, whole, kBorderDashed);
    }
    EndElementPaint(*this, context);
}

LRESULT Label::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A hook answer other than -1 skips all the handling below.
    const LRESULT hooked = OnMessageHook(msg, wParam, lParam);
    if (hooked != -1) return hooked;
    switch (msg) {
    case WM_CREATE:
        MeasureText();
        OnCreateHook();
        break;
    case WM_DESTROY:
        text.clear();
        FreeFont();
        format_.reset();
        break;
    case WM_PAINT:
        Paint();
        break;
    case EM_SETFOCUS:
    case EM_KILLFOCUS:
        // Only an interactive label repaints on focus changes; the focus cue is the only part of
        // its drawing that depends on focus.
        if (EP_INTERACTIVE != 0) Paint();
        break;
    case EM_SIZECHANGED:
        // A new size changes the layout width of a single line; no repaint follows here.
        MeasureText();
        break;
    case EM_BACKGROUNDCHANGED:
        // The drawn colour depends on the background only with auto-contrast, so other labels skip
        // this repaint.
        if (autoContrast != 0) Paint();
        break;
    case EM_TRANSITIONEND:
        // Later repaints are immediate again.
        textTransitionPending = textTransitionInterval = textTransitionFrames = 0;
        EP_TRANSITION_FRAMES = 0;
        EP_TRANSITION_INTERVAL = 0;
        break;
    default:
        break;
    }
    return -1;
}

void Label::PaintHook(RectF&) {}
// The default hook answers -1, which leaves every message to OnMessage.
LRESULT Label::OnMessageHook(UINT, WPARAM, LPARAM) { return -1; }
void Label::OnCreateHook() {}

}  // namespace toolkit
