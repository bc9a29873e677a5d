/*
 * Draws one menu item and drives its submenu and command behaviour through the messages that
 * OnMessage dispatches. Pointer entry paints the item hot and starts a rest timer, whose tick,
 * like a click on a submenu item, goes through OpenSubmenu. OpenSubmenu shares state with the
 * popup's other items through two popup window properties, the open submenu and the item that
 * opened it. A command click hides the popup, closes the cascade from its root window, and then
 * delivers the command or calls the routine. Paint wraps PaintItem in element painting and records
 * the look, which WM_PAINT redraws.
 */
#include "toolkit/controls/MenuItemElement.h"

#include "toolkit/base/ColourTests.h"
#include "toolkit/base/Image.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/controls/ButtonLook.h"
#include "toolkit/controls/ShownMenu.h"
#include "toolkit/controls/StringFormat.h"
#include "toolkit/draw/Border.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/Pen.h"
#include "toolkit/draw/TextEffect.h"
#include "toolkit/draw/Triangle.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/ElementTimer.h"
#include "toolkit/host/HostMouseInput.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/pictures/BuiltinPictures.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace toolkit {
namespace {

constexpr UINT kRestMs = 500;    // resting on an item this long opens its submenu
constexpr UINT kReopenMs = 300;  // after another item's submenu closed
constexpr int kTrimEllipsisCharacter = 3;
constexpr int kHotkeyPrefixShow = 1;
constexpr Argb kSeparatorColour = ColourToArgb(0xCCC3B7);
constexpr int kOwnerHighlightAlpha = 225;
constexpr double kHighlightEdgeShare = 0.82;
constexpr float kCaptionLeft = 30;
constexpr float kArrowRoom = 12;
constexpr float kArrowTipInset = 5;
constexpr float kArrowBaseInset = 8;
constexpr float kArrowHalfHeight = 3.5f;
constexpr double kArrowEdgeShare = 0.8;
constexpr RectF kIconBox{2, 1, 20, 20};

// The colour with its alpha scaled by the share, truncated.
Argb ScaleAlpha(Argb colour, double share) {
    const ArgbParts parts = SplitArgb(colour);
    // The alpha byte is replaced and the low 24 colour bits are kept. For example, alpha 255 with
    // share 0.82 gives 209.1, which truncates to 209.
    return static_cast<Argb>(Trunc(parts.alpha * share)) << 24 | (colour & 0xFFFFFFu);
}

// Gives 0 when there is no default font, so PaintItem then places the caption top at trunc(h/2 +
// 1).
float DefaultFontHeight(GpGraphics* graphics) {
    float height = 0;
    if (DefaultFont()) gdip::GdipGetFontHeight(DefaultFont(), graphics, &height);
    return height;
}

}  // namespace

Handle MenuItemElement::Create(ElementParent parent, int x, int y, int width, int height, const MenuItemRecord& item,
                               std::optional<int> visible) {
    // The record and the string format are set before Element::Create, so they are in place for
    // the access-key registration and first paint that WM_CREATE performs.
    return RunOnWindowThread(parent.window, [&] {
        record = item;
        StringFormat wrapper;
        wrapper.Create(kFormatNoWrap, 0, 0);
        wrapper.Align(0);
        wrapper.Trimming(kTrimEllipsisCharacter);
        wrapper.HotkeyPrefix(kHotkeyPrefixShow);  // "&" hidden, the key underlined
        format_.reset(wrapper.GetHandle());
        RectF rect;
        MakeRectF(x, y, width, height, rect);
        // A visible value that is absent creates the item shown.
        return Element::Create(parent, rect, kKindMenuItem, visible.value_or(1), {.interactive = 1});
    });
}

MenuItemRecord MenuItemElement::ItemData(std::optional<MenuItemRecord> item) {
    // A given record is moved into the element's copy. The current record is returned as a copy
    // either way.
    if (item) record = std::move(*item);
    return record;
}

LRESULT MenuItemElement::OnMessage(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_CREATE:
        // The access key is taken from the ANSI form of the caption text.
        SendMessageW(EP_WINDOW, EM_REGISTERACCESSKEY, static_cast<WPARAM>(Self()),
                     static_cast<LPARAM>(AccessKeyOf(WideToAnsi(record.text))));
        Paint(kMenuItemLookNormal);
        break;
    case WM_PAINT:
        // Redrawing the last look keeps a hot item hot across repaints.
        Paint(lastState);
        break;
    case WM_DESTROY:
        record = MenuItemRecord{};
        format_.reset();
        break;
    case WM_TIMER:
        // Each timer is good for one tick.
        KillTimer(EP_WINDOW, wParam);
        // The tick comes from the rest timer or the reopen timer started with this element's
        // handle.
        OpenSubmenu(false);
        break;
    case EM_MOUSEENTER:
        OnMouseEnter();
        break;
    case EM_MOUSELEAVE:
        Paint(kMenuItemLookNormal);
        break;
    case EM_CLICK:
        OnClick();
        break;
    default:
        break;
    }
    return -1;
}

// The pointer takes over from the keyboard: the focused item (an item whose submenu is open, or
// one reached by key) is drawn normal again.
void MenuItemElement::OnMouseEnter() {
    if (HostWindow* host = Host()) {
        const Handle focus = host->HP_FOCUS;
        if (focus != 0) {
            host->ClearFocus(focus);
            if (host->IsLiveElement(focus)) DispatchElementMessage(focus, EM_MOUSELEAVE);
        }
    }
    // The rest timer started below ticks as WM_TIMER and tries to open this item's submenu.
    Paint(kMenuItemLookHot);
    StartElementTimer(EP_WINDOW, Self(), kRestMs);
}

void MenuItemElement::OnClick() {
    switch (record.type) {
    case kMenuItemSubmenu:
        // The click opens the submenu now; the rest's timer would open it again once it closed.
        KillTimer(EP_WINDOW, Self());
        // Setting the hover to this item lets OpenSubmenu pass its hover check even if the pointer
        // has not rested here.
        if (HostWindow* host = Host()) host->SetHover(Self());
        OpenSubmenu(true);
        break;
    case kMenuItemCommand:
        CarryOut();
        break;
    default:  // a separator does nothing
        break;
    }
}

void MenuItemElement::CarryOut() {
    // The command's receiver may destroy the windows, and this element's record with them.
    const MenuItemRecord item = record;
    const HWND popup = Popup();
    // The popup is hidden before the root closes and before the command is delivered.
    ShowWindow(popup, SW_HIDE);
    const HWND root = PropertyWindow(popup, kMenuRootProperty);
    const HWND owner = root ? ::GetWindow(root, GW_OWNER) : nullptr;
    const Handle event = root ? PropertyHandle(root, kMenuEventProperty) : 0;
    if (owner) MenuCalls().setForegroundWindow(owner);
    if (root) PostMessageW(root, WM_CLOSE, 0, 0);
    // With notify set, the owner receives WM_COMMAND carrying the item's command and the root's
    // event handle. Without an owner nothing is sent, and the routine is called only when notify
    // is 0.
    if (item.notify != 0) {
        if (owner) SendMessageW(owner, WM_COMMAND, static_cast<WPARAM>(item.command), static_cast<LPARAM>(event));
    } else {
        CallRoutine(item.routine);
    }
}

void MenuItemElement::OpenSubmenu(bool atOnce) {
    HostWindow* host = Host();
    if (!host) return;
    const HWND popup = Popup();
    const HWND sub = PropertyWindow(popup, kMenuSubmenuProperty);
    // A submenu is already open on this popup, opened by this item or by another one.
    if (sub && IsWindow(sub)) {
        POINT cursor{};
        MenuCalls().getCursorPos(&cursor);
        const Handle active = PropertyHandle(popup, kMenuActiveItemProperty);
        // While the pointer is over the submenu window, the submenu stays open.
        if (MenuCalls().windowFromPoint(cursor) == sub) {
            // On its way into the submenu the pointer leaves the item that opened it hot.
            if (host->IsLiveElement(active)) {
                host->SetFocus(active);
                DispatchElementMessage(active, EM_MOUSELEAVE);
            }
            return;
        }
        // While the pointer is still on the item that opened the submenu, the submenu stays open.
        if (ElementAtScreenPoint(popup, cursor) == active) return;
        MenuCalls().setForegroundWindow(popup);
        // Removing both properties first lets the nested call below skip this branch and reach the
        // opening code, even though the old submenu's WM_CLOSE is only posted.
        RemovePropW(popup, kMenuSubmenuProperty);
        RemovePropW(popup, kMenuActiveItemProperty);
        PostMessageW(sub, WM_CLOSE, 0, 0);
        if (atOnce) OpenSubmenu(false);
        else StartElementTimer(EP_WINDOW, Self(), kReopenMs);
        return;
    }
    // Only the hovered submenu item opens its menu.
    if (host->HP_HOVER != Self() || record.type != kMenuItemSubmenu) return;
    // A submenu item names its menu by handle: only a live menu is opened.
    PopupMenu* submenu = FindLiveMenu(record.command);
    if (!submenu) return;
    host->SetFocus(Self());
    Paint(kMenuItemLookNormal);  // drawn hot: it has the focus
    // Read back by the close branch above as the item that owns the open submenu.
    SetPropW(popup, kMenuActiveItemProperty, reinterpret_cast<HANDLE>(Self()));
    submenu->Show(popup);
}

void MenuItemElement::Paint(int state) {
    PaintContext context;
    // When painting cannot begin, lastState keeps the previous look.
    if (!BeginElementPaint(*this, context)) return;
    PaintItem(context.graphics, state);
    EndElementPaint(*this, context);
    lastState = state;
}

void MenuItemElement::PaintItem(GpGraphics* graphics, int state) {
    const float w = EP_RECT.width, h = EP_RECT.height;
    if (record.type == kMenuItemSeparator) {
        StrokeLine(graphics, kSeparatorColour, 0, 1, w - 3, 1);
        return;
    }
    // A submenu item holding the focus stays hot even when asked to draw normal.
    if (record.type == kMenuItemSubmenu && state == kMenuItemLookNormal && HasFocus()) state = kMenuItemLookHot;
    Argb caption = record.textColour;
    if (state == kMenuItemLookHot) {
        // A highlight colour of 0 falls back to the owner's back colour at alpha 225.
        const Argb fill = record.highlightColour != 0 ? record.highlightColour
                                                      : ColourToArgb(MenuOwnerBackColour(Popup()), kOwnerHighlightAlpha);
        // The caption turns white on a dark fill and near-black at alpha 230 otherwise.
        caption = IsColourDark(fill) ? ColourToArgb(0xFFFFFF) : ColourToArgb(0, 230);
        const RectF area{0, 0, w - 1, h - 1};
        FillSolidRect(graphics, area, fill);
        DrawBorder(graphics, area, ScaleAlpha(fill, kHighlightEdgeShare));
    }
    const bool submenu = record.type == kMenuItemSubmenu;
    // For example, h = 22 and a font height of 14 give (22 − 14)/2 + 1 = 5.
    const float top = static_cast<float>(Trunc((h - DefaultFontHeight(graphics)) / 2 + 1));
    // For example, a submenu item 150 wide gets a caption rect 150 − 30 − 12 = 108 wide, starting
    // at x 30.
    RectF captionRect{kCaptionLeft, top, w - kCaptionLeft - (submenu ? kArrowRoom : 0), h - top};
    if (DefaultFont())
        DrawTextWithEffect(graphics, captionRect, record.text.c_str(), DefaultFont(), caption, format_.get(),
                           record.textEffect, record.effectColour);
    if (submenu) {
        // For example, w = 150 and h = 22 put the tip at (145, 10) and the base corners at (142,
        // 6.5) and (142, 13.5).
        const float tipX = w - kArrowTipInset, tipY = static_cast<float>(Trunc(h / 2)) - 1;
        const Triangle arrow = {Gdiplus::PointF(tipX, tipY),
                                Gdiplus::PointF(w - kArrowBaseInset, tipY - kArrowHalfHeight),
                                Gdiplus::PointF(w - kArrowBaseInset, tipY + kArrowHalfHeight)};
        const Argb arrowColour = state == kMenuItemLookHot ? ColourToArgb(0xFFFFFF, 230) : ColourToArgb(0, 120);
        DrawFilledTriangle(graphics, arrow, arrowColour, ScaleAlpha(arrowColour, kArrowEdgeShare));
    }
    // A ticked item draws the tick picture in place of its own icon.
    const PictureBytes icon = record.state == kMenuItemTicked ? MenuTickPicture() : PictureBytes(record.icon);
    if (icon.empty()) return;
    // The picture is clipped to the 20×20 box at (2, 1), and the clip is cleared after drawing.
    ClipToRect(graphics, kIconBox, Gdiplus::CombineModeReplace);
    GpImage* image = ImageFromBytes(icon);
    if (image) {
        DrawImageAt(graphics, image, kIconBox, 1);
        ReleaseImage(image);
    }
    ClearClip(graphics);
}

}  // namespace toolkit
