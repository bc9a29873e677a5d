#include "toolkit/controls/MessageBox.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/base/Image.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/TextMeasurer.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/base/WorkArea.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/GlowButton.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/MessageBoxLayout.h"
#include "toolkit/controls/PopupCommon.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/pictures/BuiltinPictures.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace toolkit {
namespace {

constexpr int kDefaultCaptionFlags = kCaptionTitle | kCaptionClose;
constexpr std::int32_t kDefaultLookColour = 0xFF8800;  // 0x00BBGGRR: red 0, green 136, blue 255
constexpr int kDefaultLookAlpha = 210;
constexpr int kOwnersFramelessRadius = 7;  // the radius a box takes from an owner without a frame

// What one box knows of itself: its result so far, its kind, and its own buttons with their codes.
// The click and size callbacks reach it from the box window, so a click stores only into the box
// it belongs to, and only for a button the box made.
struct MessageBoxContext {
    HWND window = nullptr;
    int kind = kMessageBoxKindOk;
    int result = kMessageBoxCancel;  // what a box closed without a button gives
    std::vector<Handle> buttons;     // button i + 1, rightmost first
    std::vector<int> codes;          // the code of buttons[i]
};

// The boxes open on this thread, innermost last. Boxes and their callbacks run on one thread, so
// a box's context needs no lock.
thread_local std::vector<MessageBoxContext*> t_openBoxes;

MessageBoxContext* ContextOf(HWND window) {
    const auto found = std::find_if(t_openBoxes.begin(), t_openBoxes.end(),
                                    [window](const MessageBoxContext* c) { return c->window == window; });
    return found == t_openBoxes.end() ? nullptr : *found;
}

// Makes a box's context reachable from its window while the box is open.
class OpenBox {
public:
    explicit OpenBox(MessageBoxContext& context) : context_(context) { t_openBoxes.push_back(&context); }
    ~OpenBox() { std::erase(t_openBoxes, &context_); }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

private:
    MessageBoxContext& context_;
};

// What a box builds; the window goes before these are released.
struct MessageBoxParts {
    HostWindow host;
    std::vector<std::unique_ptr<ButtonBase>> buttons;
    Label label;
};

// The box is modal: the keyboard and client-area mouse input of the thread's other windows is
// dropped.
bool IsOtherWindowsInput(const MSG& message, HWND box) {
    const bool keyboard = message.message >= WM_INPUT && message.message <= WM_SYSDEADCHAR;
    const bool clientMouse = message.message >= WM_MOUSEFIRST && message.message <= WM_XBUTTONDBLCLK;
    return message.hwnd != box && (keyboard || clientMouse);
}

MessageBoxReference ReferenceOf(const WorkArea& area) {
    return {static_cast<float>(area.left), static_cast<float>(area.top), static_cast<float>(area.width),
            static_cast<float>(area.height)};
}

// Where the box goes and the screen it must stay on: centred on the owner's window and kept on the
// work area of the monitor that shows it there, or centred on the primary monitor's work area.
// The work area is asked for once.
struct BoxPlace {
    MessageBoxGeometry geometry;
    MessageBoxReference reference;
    WorkArea area;
};
BoxPlace PlaceBox(HWND owner, bool centreOnOwner, bool hasIcon) {
    BoxPlace place;
    RECT r{};
    if (centreOnOwner && IsWindow(owner) && GetWindowRect(owner, &r)) {
        place.reference = {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                           static_cast<float>(r.bottom - r.top)};
        place.geometry = InitialMessageBoxGeometry(hasIcon, place.reference);
        const RectF& box = place.geometry.box;
        const RECT shown{Trunc(box.x), Trunc(box.y), Trunc(box.x + box.width), Trunc(box.y + box.height)};
        place.area = WorkAreaNear(&shown);
    } else {
        place.area = WorkAreaNear(nullptr);
        place.reference = ReferenceOf(place.area);
        place.geometry = InitialMessageBoxGeometry(hasIcon, place.reference);
    }
    return place;
}

// Own look from the options, else the look of the owner's host, else the toolkit's blue.
bool AttachBox(HostWindow& host, HWND window, HWND owner, const MessageBoxOptions& options) {
    const int captionFlags = options.captionFlags.value_or(kDefaultCaptionFlags);
    if (options.ownLook.value_or(false)) {
        // Blur comes with a translucent look where the system can blur.
        const bool blur = options.blurBehind.value_or(options.backgroundAlpha.has_value() && WindowsMajorVersion() > 5);
        return host.Attach(window, options.backgroundImage.value_or(std::span<const std::uint8_t>{}),
                           options.backgroundColour.value_or(-1), captionFlags, options.backgroundAlpha.value_or(-1),
                           options.imageMode.value_or(0), options.cornerRadius.value_or(0), false, std::nullopt,
                           options.edgeFade.value_or(true), blur, options.nineGrid.value_or(RECT{}));
    }
    if (const HostWindow* ownerHost = FindHostWindow(owner)) {
        const int radius =
            ownerHost->HP_CORNERRADIUS == kFrameNone ? kOwnersFramelessRadius : ownerHost->HP_CORNERRADIUS;
        // No picture and no colour: the box draws the owner's, borrowed through the owner window.
        return host.Attach(window, std::nullopt, std::nullopt, captionFlags, ownerHost->HP_BACKALPHA,
                           ownerHost->HP_IMAGEMODE, radius, false, true, true, ownerHost->HP_BLURBEHIND != 0,
                           ownerHost->HP_NINEGRID, owner);
    }
    return host.Attach(window, std::nullopt, kDefaultLookColour, captionFlags, kDefaultLookAlpha, std::nullopt,
                       std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, RECT{});
}

// The text's size as the default font draws it on the box's back buffer. A text too wide for the
// screen (`screenWidth` wide) is measured again wrapped at the widest the screen leaves, so the
// box stays on it.
RectF MeasureMessage(const TextMeasurer& measurer, const std::wstring& text, const MessageBoxGeometry& geometry,
                     int screenWidth) {
    RectF measured{};
    measurer.MeasureText(text, RectF{}, measured);
    const std::optional<float> limit = MessageBoxTextLimit(geometry, screenWidth);
    if (limit && measured.width > *limit) measurer.MeasureText(text, RectF{0, 0, *limit, 0}, measured);
    return measured;
}

void CreateButtons(MessageBoxParts& parts, MessageBoxContext& context, HWND window,
                   const std::vector<MessageBoxButtonSpec>& specs, bool glow, SIZE box) {
    parts.buttons.reserve(specs.size());
    for (size_t i = 0; i < specs.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        std::unique_ptr<ButtonBase> button;
        if (glow) button = std::make_unique<GlowButton>();
        else button = std::make_unique<Button>();
        const RectF place = MessageBoxButtonRect(index, box.cx, box.cy, glow);
        const Handle handle = button->Create(window, Trunc(place.x), Trunc(place.y), Trunc(place.width),
                                             Trunc(place.height), specs[i].text, {.visible = 0});
        if (!glow) button->IconOffsetY(-1);
        button->Visible(1);
        context.buttons.push_back(handle);
        context.codes.push_back(specs[i].code);
        parts.buttons.push_back(std::move(button));
    }
}

}  // namespace

int ShowMessageBox(HWND owner, const char* text, const MessageBoxOptions& options) {
    // Lines break at "\n": Wine's GDI+ draws the "\r" of a "\r\n" as a missing glyph. Both are
    // single bytes that no double-byte character contains.
    std::string message = text ? text : "";
    std::erase(message, '\r');
    const int icon = options.icon.value_or(0);
    BoxPlace place = PlaceBox(owner, options.centreOnOwner.value_or(false), icon != 0);
    MessageBoxGeometry& geometry = place.geometry;

    const HWND window = CreatePopupWindow({.owner = owner,
                                           .title = options.title.value_or("提示："),
                                           .x = Trunc(geometry.box.x),
                                           .y = Trunc(geometry.box.y),
                                           .width = Trunc(geometry.box.width),
                                           .height = Trunc(geometry.box.height)});
    if (!window) return kMessageBoxCancel;
    SetPropertyValue(window, kPopupFlagsProperty, kPopupMessageBox);
    SetPropertyValue(window, kMessageBoxIconProperty, icon);

    MessageBoxContext context;
    context.window = window;
    context.kind = MessageBoxKindOrDefault(options.kind);
    const OpenBox open(context);
    {
        const auto parts = std::make_unique<MessageBoxParts>();
        HostWindow& host = parts->host;
        // Before attaching: the first rendering already draws the panel.
        host.SetPaintCallback(&PaintMessageBox);
        if (!AttachBox(host, window, owner, options)) {
            DestroyWindow(window);
            return kMessageBoxCancel;
        }
        host.SetMessageCallback(&PopupMessageCallback);
        host.SetSizeCallback(&RelayoutMessageBoxButtons);
        host.SetClickCallback(&OnMessageBoxButtonClick);
        // Modal from the start: the opening and closing animations drop what the loop drops.
        host.pauseSkip_ = &IsOtherWindowsInput;

        // Wine's GDI+ trims no text itself: a text too high is cut here.
        const GdiplusTextMeasurer measurer(host.HP_GRAPHICS, DefaultFont(), nullptr);
        const std::wstring wide = AnsiToWide(message);
        const RectF measured = MeasureMessage(measurer, wide, geometry, place.area.width);
        const RectF before = geometry.box;
        GrowMessageBoxToText(geometry, measured, place.reference);
        // Too high for the screen: the text is cut, so that the caption and the buttons stay on it.
        if (FitMessageBoxToWorkArea(geometry, ReferenceOf(place.area)))
            message = WideToAnsi(CutMessageToHeight(measurer, wide, geometry.text.width, geometry.text.height));
        if (geometry.box != before)
            MoveWindow(window, Trunc(geometry.box.x), Trunc(geometry.box.y), Trunc(geometry.box.width),
                       Trunc(geometry.box.height), FALSE);
        const SIZE box{Trunc(geometry.box.width), Trunc(geometry.box.height)};

        const std::vector<MessageBoxButtonSpec> specs = MessageBoxButtons(context.kind, options.buttonTexts);
        CreateButtons(*parts, context, window, specs, options.glowButtons.value_or(false), box);
        if (!context.buttons.empty()) {
            const int focused = MessageBoxDefaultButton(options.defaultButton, static_cast<int>(context.buttons.size()));
            host.SetFocus(context.buttons[static_cast<size_t>(focused - 1)]);
        }
        const RectF& area = geometry.text;
        parts->label.Create(window, Trunc(area.x), Trunc(area.y), Trunc(area.width), Trunc(area.height), message,
                            {.wordWrap = 1, .alignment = 0});

        CallRoutine(options.prepare, window, static_cast<int>(box.cx), static_cast<int>(box.cy));
        if (icon != 0 && options.beep.value_or(true)) MessageBeep(static_cast<UINT>(icon));
        if (options.closeEffect) host.SetCloseEffect(*options.closeEffect);
        host.Show(options.showEffect.value_or(kEffectNone));
        if (IsWindow(window)) {
            SetForegroundWindow(window);
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        // The loop destroys a window a quit left, while the box's parts still live.
        RunPopupLoop(window, &IsOtherWindowsInput);
    }
    return context.result;
}

void PaintMessageBox(HWND window, GpGraphics* graphics, int width, int height) {
    // Decoded anew each time: a box is painted a few times in its life.
    if (ImagePtr panel{ImageFromBytes(MessageBoxPanelImage())}) {
        for (const MessageBoxPanelBand& band : MessageBoxPanelBands(width, height))
            DrawImagePart(graphics, panel.get(), band.destination, &band.source);
    }
    const int icon = PropertyValue(window, kMessageBoxIconProperty);
    if (PropertyValue(window, kPopupFlagsProperty) != kPopupMessageBox || icon == 0) return;
    if (ImagePtr icons{ImageFromBytes(MessageBoxIconStrip())}) {
        const RectF cell{static_cast<float>(MessageBoxIconCellX(icon)), 0, kMessageBoxIconRect.width,
                         kMessageBoxIconRect.height};
        DrawImagePart(graphics, icons.get(), kMessageBoxIconRect, &cell);
    }
}

void RelayoutMessageBoxButtons(HWND window, int width, int height) {
    const MessageBoxContext* context = ContextOf(window);
    const HostWindow* host = FindHostWindow(window);
    if (!context || !host) return;
    for (size_t i = 0; i < context->buttons.size(); ++i) {
        const Handle button = context->buttons[i];
        if (!host->IsLiveElement(button)) continue;
        const POINT place = MessageBoxRelaidButtonPlace(static_cast<int>(i) + 1, width, height);
        ElementAt(button)->Move(place.x, place.y, std::nullopt, std::nullopt, 0);
    }
}

void OnMessageBoxButtonClick(HWND window, Handle element, WPARAM, LPARAM, int kind) {
    if (kind != kKindButton && kind != kKindGlowButton) return;
    if (MessageBoxContext* context = ContextOf(window)) {
        const auto own = std::find(context->buttons.begin(), context->buttons.end(), element);
        if (own != context->buttons.end())
            context->result = context->codes[static_cast<size_t>(own - context->buttons.begin())];
    }
    // Any button closes the box, one the box did not make as well.
    PostMessageW(window, WM_CLOSE, 0, 0);
}

}  // namespace toolkit
