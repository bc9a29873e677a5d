/*
 * Creates the button on its window's thread, stores its text, colours, corner radius and icon, and
 * paints it for each state. The setters go through SetText or Property. OnMessage first offers
 * each message to the concrete class's hook, then turns mouse and focus messages into states and
 * calls Paint with them. Paint draws the look-table background (or the hook's), clips to the inner
 * rectangle and lays out the icon and the measured text. It then lets the hook adjust both, draws
 * the text with its effect, and adds the dashed focus cue when this button holds the key focus.
 */
#include "toolkit/controls/ButtonBase.h"

#include <algorithm>

#include "toolkit/base/Image.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/controls/StringFormat.h"
#include "toolkit/draw/Border.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/LayoutIconAndText.h"
#include "toolkit/draw/MeasureCharRange.h"
#include "toolkit/draw/Pen.h"
#include "toolkit/draw/RoundRect.h"
#include "toolkit/draw/TextEffect.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

// Given to Element::Create as the transition interval; the fades themselves are switched on per
// message by setting the frame count to kFadeFrames.
constexpr int kTransitionMs = 60;
constexpr int kFadeFrames = 4;
// Corner of the clip path, which covers the full element height, one pixel more than the shape
// that is drawn with kShapeCorner.
constexpr int kClipCorner = 4;
constexpr int kShapeCorner = 3;
constexpr int kHotkeyPrefixShow = 1;

}  // namespace

Handle ButtonBase::Create(ElementParent parent, int x, int y, int width, int height, const std::string& value,
                          const ButtonOptions& options) {
    return RunOnWindowThread(parent.window, [&] {
        // The settings are stored before Element::Create, so messages handled during creation,
        // such as WM_CREATE, find the text and the format already set.
        StoreSettings(value, options);
        // Only an absent option inherits; an explicit 0 keeps square corners, and StoreSettings
        // has already stored the value_or result.
        if (!options.cornerRadius) {
            // Under a parent element no host is looked up, so the radius stays 0.
            const HostWindow* host = parent.element ? nullptr : FindHostWindow(parent.window);
            cornerRadius = host ? host->HP_CORNERRADIUS : 0;
        }
        RectF rect;
        MakeRectF(x, y, width, height, rect);
        // Frames start at 0; only mouse and focus messages raise them to kFadeFrames.
        return Element::Create(parent, rect, kKindButton, options.visible.value_or(1),
                               {.interactive = 1, .transitionInterval = kTransitionMs, .transitionFrames = 0,
                                .transitionEffect = 0});
    });
}

void ButtonBase::StoreSettings(const std::string& value, const ButtonOptions& options) {
    UseFontArguments(options.fontName, options.fontSize, options.fontStyle);
    // A temporary wrapper sets the format up and lets it go to the button.
    StringFormat wrapper;
    wrapper.Create(kFormatNoWrap, 0, 0);
    wrapper.Align(0);
    wrapper.Trimming(0);
    wrapper.HotkeyPrefix(kHotkeyPrefixShow);  // "&" hidden, the key underlined
    format_.reset(wrapper.GetHandle());

    textColour = options.textColour.value_or(ColourToArgb(0, 210));
    textEffect = options.textEffect.value_or(0);
    text = AnsiToWide(value);
    effectColour = options.effectColour.value_or(0);
    cornerRadius = options.cornerRadius.value_or(0);
    state = kButtonNormal;
}

void ButtonBase::RegisterAccessKey() {
    // Without a window there is no host to keep the key.
    if (!EP_WINDOW) return;
    // The host receives this element's handle and the key read from the ANSI form of the text;
    // SetText calls this again so the key follows the text.
    SendMessageW(EP_WINDOW, EM_REGISTERACCESSKEY, static_cast<WPARAM>(Self()),
                 static_cast<LPARAM>(AccessKeyOf(WideToAnsi(text))));
}

std::wstring ButtonBase::SetText(std::optional<std::wstring> value) {
    // Gives back the stored text whether or not it changed, so a call without a value is a plain
    // read.
    return RunOnWindowThread(EP_WINDOW, [&] {
        // An equal text skips the new registration and the repaint.
        if (value && *value != text) {
            text = std::move(*value);
            RegisterAccessKey();
            Repaint();
        }
        return text;
    });
}

std::string ButtonBase::Text(std::optional<std::string> value) {
    std::optional<std::wstring> wide;
    // The ANSI value is widened with the default code page, and the stored text is narrowed back,
    // stopping at its first zero.
    if (value) wide = AnsiToWide(*value);
    return WideToAnsi(SetText(std::move(wide)));
}

std::wstring ButtonBase::TextW(std::optional<std::wstring> value) { return SetText(std::move(value)); }

Argb ButtonBase::TextColour(std::optional<Argb> value) { return Property(textColour, value); }
int ButtonBase::TextEffect(std::optional<int> value) { return Property(textEffect, value); }
Argb ButtonBase::EffectColour(std::optional<Argb> value) { return Property(effectColour, value); }
int ButtonBase::CornerRadius(std::optional<int> value) { return Property(cornerRadius, value); }
int ButtonBase::AutoContrast(std::optional<int> value) { return Property(autoContrast, value); }
int ButtonBase::IconPlacement(std::optional<int> value) { return Property(iconPlacement, value); }
int ButtonBase::IconOffsetX(std::optional<int> value) { return Property(iconOffsetX, value); }
int ButtonBase::IconOffsetY(std::optional<int> value) { return Property(iconOffsetY, value); }
int ButtonBase::IconSpacing(std::optional<int> value) { return Property(iconSpacing, value); }

std::vector<std::uint8_t> ButtonBase::Icon(std::optional<std::span<const std::uint8_t>> value) {
    std::optional<std::vector<std::uint8_t>> bytes;
    // The span is copied into an owned vector before Property stores it, so the caller's buffer
    // need not outlive the call.
    if (value) bytes.emplace(value->begin(), value->end());
    return Property(icon, std::move(bytes));
}

LRESULT ButtonBase::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT hooked = OnMessageHook(msg, wParam, lParam);
    // A hook's answer ends the handling here, so none of the state changes below happen for that
    // message.
    if (hooked != -1) return hooked;
    switch (msg) {
    case WM_CREATE:
        RegisterAccessKey();
        break;
    case WM_DESTROY:
        format_.reset();
        FreeFont();
        break;
    case WM_PAINT:
        Paint();
        break;
    case EM_MOUSEENTER:
        // Entering and leaving fade over kFadeFrames frames; pressing, releasing and focusing
        // paint at whatever frame count is current, which EM_TRANSITIONEND sets back to 0.
        EP_TRANSITION_FRAMES = kFadeFrames;
        Paint(kButtonHot);
        break;
    case EM_MOUSELEAVE:
    case EM_KILLFOCUS:
        EP_TRANSITION_FRAMES = kFadeFrames;
        Paint(kButtonNormal);
        break;
    case WM_LBUTTONDOWN:
        // A button that is not interactive keeps its look on clicks.
        if (EP_INTERACTIVE != 0) Paint(kButtonPressed);
        break;
    case WM_LBUTTONUP:
        if (EP_INTERACTIVE != 0) Paint(kButtonHot);
        break;
    case EM_SETFOCUS:
        Paint(kButtonFocused);
        break;
    case EM_BACKGROUNDCHANGED:
        // The gradient takes up the host's new background colour; other kinds draw their own.
        if (EP_KIND == kKindButton) Paint();
        break;
    case EM_TRANSITIONEND:
        // Later property changes repaint without a fade.
        EP_TRANSITION_FRAMES = 0;
        break;
    default:
        break;
    }
    // Every message ends with -1, the handled ones included.
    return -1;
}

// With rounded corners the fill is clipped to a round path and the clip is cleared before the
// borders are stroked as round rectangles. Square buttons stroke plain borders. Example, 80x24:
// the shape is 0,0,80,23, the inner border 1,1,78,21, and the bottom line runs from (1,23) to
// (78,23).
void ButtonBase::PaintLookBackground(GpGraphics* graphics, const ButtonLookRow& look, std::uint32_t backColour) const {
    const float w = EP_RECT.width, h = EP_RECT.height;
    const bool rounded = cornerRadius != 0;
    RectF shape{0, 0, w, h - 1};
    if (rounded) {
        const PathPtr outline = RoundRectPath({0, 0, w, h}, kClipCorner, Gdiplus::FillModeAlternate);
        ClipToPath(graphics, outline.get(), Gdiplus::CombineModeReplace);
    }
    FillRoundRect(graphics, shape, kShapeCorner, look.base);
    // The gradient lays the host's background colour, at the row's top and bottom alphas, over the
    // row's base fill.
    FillGradientRect(graphics, shape, ColourToArgb(backColour, look.gradientTopAlpha),
                     ColourToArgb(backColour, look.gradientBottomAlpha));
    const RectF inner{1, 1, w - 2, h - 3};
    if (rounded) {
        ClearClip(graphics);
        DrawRoundRect(graphics, shape, kShapeCorner, look.outerBorder);
        DrawRoundRect(graphics, inner, kShapeCorner, look.innerBorder);
    } else {
        DrawBorder(graphics, shape, look.outerBorder);
        DrawBorder(graphics, inner, look.innerBorder);
    }
    StrokeLine(graphics, look.bottomLine, 1, h - 1, w - 2, h - 1);
}

Argb ButtonBase::DrawnTextColour() const { return autoContrast == 0 ? textColour : ContrastingColour(textColour); }

void ButtonBase::Paint(std::optional<int> newState, std::optional<int> transition) {
    // The state is stored before BeginElementPaint, so it sticks even when nothing can be painted.
    if (newState) state = *newState;
    PaintContext context;
    if (!BeginElementPaint(*this, context, std::nullopt, transition.value_or(1))) return;
    GpGraphics* graphics = context.graphics;
    const float w = EP_RECT.width, h = EP_RECT.height;
    const HostWindow* host = Host();
    // Without a host the gradient uses colour 0.
    const std::uint32_t backColour = host ? host->HP_BACKCOLOUR : 0;
    const int paintState = state;
    if (PaintBackgroundHook(context, paintState) == 0)
        PaintLookBackground(graphics, ButtonLookFor(paintState), backColour);

    const RectF content{1, 1, w - 2, h - 2};
    // The clip stays one pixel inside the frame, so the icon and the text cannot draw over the
    // border.
    ClipToRect(graphics, content, Gdiplus::CombineModeReplace);
    // Bytes GDI+ cannot decode leave the icon out and the text laid out alone.
    GpImage* image = icon.empty() ? nullptr : ImageFromBytes(icon);
    RectF measured;
    // Without text or font, measured keeps its default and the layout places the icon alone.
    if (!text.empty() && font)
        MeasureCharRange(graphics, text.c_str(), font, format_.get(), 0, static_cast<int>(text.size()), content,
                         measured);
    RectF textRect, iconRect;
    // The layout uses the whole element, not the clipped content rectangle.
    LayoutIconAndText(image, iconPlacement, {0, 0, w, h}, measured, static_cast<float>(iconOffsetX),
                      static_cast<float>(iconOffsetY), static_cast<float>(iconSpacing), textRect, iconRect);
    // Only the pressed state adjusts the rectangles, by 1, 1, 0, 0, before the hook sees them.
    if (paintState == kButtonPressed) {
        AdjustRectF(1, 1, 0, 0, textRect);
        AdjustRectF(1, 1, 0, 0, iconRect);
    }
    // The hook runs after the layout and the pressed adjustment, so it can still move either
    // rectangle; its answer decides the focus cue.
    const int hideFocusCue = PaintContentHook(context, paintState, textRect, iconRect);
    if (image) {
        DrawImageAt(graphics, image, iconRect);
        // The icon bytes are decoded afresh on each paint, and the image is released right after
        // drawing.
        ReleaseImage(image);
    }
    if (!text.empty() && font) {
        // The rectangle is the measured glyphs', without the string's side padding. Windows clips
        // what overruns it by a fraction of a pixel; Wine leaves out every glyph that does not fit
        // whole. Near-aligned, the text may run on to the content's edge without moving.
        RectF drawn = textRect;
        // Example: with the content's right edge at 79, a text at x 30 with width 40 is drawn with
        // width 49.
        drawn.width = std::max(drawn.width, content.Right() - drawn.x);
        DrawTextWithEffect(graphics, drawn, text.c_str(), font, DrawnTextColour(), format_.get(), textEffect,
                           effectColour);
    }
    ClearClip(graphics);
    // The cue is drawn after the clip is cleared, and only when the hook returned 0 and the host's
    // key focus is this element.
    if (hideFocusCue == 0 && GetKeyFocusElement(EP_HOST) == Self())
        DrawBorder(graphics, {2, 2, w - 4, h - 5}, kBorderDashed);
    EndElementPaint(*this, context);
}

}  // namespace toolkit
