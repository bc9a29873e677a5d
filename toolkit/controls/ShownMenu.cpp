/*
 * Builds, places and runs a menu popup on the calling thread. ShowPopupMenu measures the items
 * with the screen's default font, asks PlacePopup for a position (and, for a submenu, show and
 * close effects), creates the popup, links it into its cascade through window properties, attaches
 * a local HostWindow whose painter defaults to PaintMenuBackground, creates the item elements and
 * then blocks in RunPopupLoop. Cursor, window-under-point and foreground calls all go through the
 * g_calls table, which SetMenuSystemCalls swaps for every menu of the process.
 */
#include "toolkit/controls/ShownMenu.h"

#include <memory>

#include "toolkit/base/WinOwners.h"
#include "toolkit/base/WorkArea.h"
#include "toolkit/controls/MenuItemElement.h"
#include "toolkit/controls/PopupMenuGeometry.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/Pen.h"
#include "toolkit/draw/RoundRect.h"
#include "toolkit/host/HostMouseInput.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/host/WindowStyles.h"

namespace toolkit {
namespace {

constexpr int kMenuBackAlpha = 240;
constexpr int kSubmenuShowMs = 100;
constexpr int kPanelInset = 6;
constexpr int kPanelCorner = 4;
constexpr int kPanelAlpha = 234;
constexpr int kPanelEdgeAlpha = 125;
struct ShadowRing {
    int corner;
    int alpha;
};
// Each ring is drawn one pixel further out than the one before, so corners grow 7, 10, 13 while
// the alpha fades 35, 15, 5.
constexpr ShadowRing kShadowRings[] = {{7, 35}, {10, 15}, {13, 5}};
constexpr RectF kStripAt{8, 8, 24, 0};  // its height is the popup's less 16
constexpr int kStripCorner = 3;
constexpr int kStripFillAlpha = 102;
constexpr int kStripEdgeAlpha = 51;

// Read by placement, linking and showing below; replacing it affects menus opened afterwards.
MenuSystemCalls g_calls = DefaultMenuSystemCalls();

struct Placement {
    POINT position{};
    int showEffect = kEffectNone;
    int closeEffect = kEffectNone;
};

// Where the popup goes; nothing for a submenu whose owner has no focused item to open beside.
std::optional<Placement> PlacePopup(HWND owner, int x, int y, SIZE size, bool topLevel) {
    WorkArea area;
    GetWorkArea(area);
    if (topLevel) {
        POINT cursor{};
        // The cursor is read only when both coordinates are 0; for (0, 5) it stays {0, 0} and the
        // point is used as given.
        if (x == 0 && y == 0) g_calls.getCursorPos(&cursor);
        // Only the position comes from PlaceTopLevelMenu, so both effects stay kEffectNone for a
        // top-level menu.
        return Placement{PlaceTopLevelMenu({x, y}, cursor, size, area)};
    }
    const HostWindow* ownerHost = FindHostWindow(owner);
    RECT ownerRect{};
    // A missing owner host, a dead focused element or a failed GetWindowRect each give nothing,
    // and ShowPopupMenu then creates no popup.
    if (!ownerHost || !ownerHost->IsLiveElement(ownerHost->HP_FOCUS) || !GetWindowRect(owner, &ownerRect))
        return std::nullopt;
    const SubmenuPlacement submenu = PlaceSubmenu(ownerRect, ElementAt(ownerHost->HP_FOCUS)->EP_RECT, size, area);
    return Placement{submenu.position, submenu.showEffect, submenu.closeEffect};
}

// The properties that link the popup into its cascade and to the owner's element.
void LinkPopup(HWND popup, HWND owner, bool topLevel, Handle commandElement, Argb colour) {
    SetPropertyValue(popup, kPopupFlagsProperty, kPopupMenu);
    if (topLevel) {
        // A top-level popup is its own root; a submenu copies its owner's root, so every popup of
        // one cascade names the same top-level window.
        SetPropertyHandle(popup, kMenuRootProperty, reinterpret_cast<std::uintptr_t>(popup));
        if (owner) {
            Handle event = commandElement;
            // Without a given command element, the owner's element under the cursor right now is
            // used; when that is 0, no focus message is sent.
            if (event == 0) {
                POINT cursor{};
                g_calls.getCursorPos(&cursor);
                event = ElementAtScreenPoint(owner, cursor);
            }
            SetPropertyHandle(popup, kMenuEventProperty, event);
            if (event != 0) SendMessageW(owner, EM_SETFOCUS, 0, static_cast<LPARAM>(event));
        }
    } else {
        SetPropertyHandle(popup, kMenuRootProperty, PropertyHandle(owner, kMenuRootProperty));
        // The owner popup records its open submenu.
        SetPropertyHandle(owner, kMenuSubmenuProperty, reinterpret_cast<std::uintptr_t>(popup));
    }
    // PaintMenuBackground reads this; a stored 0 makes it fall back to the owner's host background
    // colour.
    SetPropertyHandle(popup, kMenuColourProperty, colour);
}

bool AttachMenuHost(HostWindow& host, HWND popup, const MenuContent& content) {
    // A content paint callback replaces the default background painter entirely.
    host.SetPaintCallback(content.paintCallback ? content.paintCallback : &PaintMenuBackground);
    // The host takes a 0x00BBGGRR colour; the menu colour is ARGB.
    if (!host.Attach(popup, std::nullopt, static_cast<std::int32_t>(ArgbToColour(content.menuColour)), 0,
                     kMenuBackAlpha, std::nullopt, kFrameNone, false, false, std::nullopt, std::nullopt, RECT{}))
        return false;
    // The message callback is set only once Attach has succeeded.
    host.SetMessageCallback(&PopupMessageCallback);
    RemoveWindowStyle(popup, WS_SYSMENU, false);
    return true;
}

}  // namespace

MenuSystemCalls DefaultMenuSystemCalls() { return {&GetCursorPos, &WindowFromPoint, &SetForegroundWindow}; }

// Returning the old table lets a caller restore it afterwards.
MenuSystemCalls SetMenuSystemCalls(const MenuSystemCalls& calls) {
    const MenuSystemCalls old = g_calls;
    g_calls = calls;
    return old;
}

const MenuSystemCalls& MenuCalls() { return g_calls; }

// Gives 0 when there is no device context or the measurement fails.
int ScreenCaptionWidth(HDC screen, const std::wstring& caption) {
    SIZE size{};
    if (!screen || !GetTextExtentPoint32W(screen, caption.c_str(), static_cast<int>(caption.size()), &size)) return 0;
    return size.cx;
}

void ShowPopupMenu(HWND owner, int x, int y, MenuContent content, bool topLevel, Handle commandElement) {
    int width = 0;
    {
        // The scope releases the screen device context once widths are measured, before the popup
        // exists and its loop runs.
        const WindowDc screen;
        width = MenuWidth(content.items, content.width,
                          [&screen](const std::wstring& caption) { return ScreenCaptionWidth(screen.Get(), caption); });
    }
    const SIZE size{width, MenuHeight(content.items)};
    const std::optional<Placement> placement = PlacePopup(owner, x, y, size, topLevel);
    // Without a placement nothing is created.
    if (!placement) return;
    const HWND popup = CreatePopupWindow({.owner = owner,
                                          .title = kMenuPopupTitle,
                                          .x = placement->position.x,
                                          .y = placement->position.y,
                                          .width = size.cx,
                                          .height = size.cy,
                                          .style = WS_POPUP,
                                          .exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW});
    if (!popup) return;
    // The cascade properties are set before the host is attached.
    LinkPopup(popup, owner, topLevel, commandElement, content.menuColour);

    // Declared before the items, so the items go first when the showing ends.
    HostWindow host;
    std::vector<std::unique_ptr<MenuItemElement>> elements;
    if (!AttachMenuHost(host, popup, content)) {
        DestroyWindow(popup);
        return;
    }
    // Each slot carries the index of its record in content.items and the rectangle laid out for
    // the popup's width.
    for (const MenuItemSlot& slot : LayOutMenuItems(content.items, size.cx)) {
        const MenuItemRecord& item = content.items[slot.index];
        auto element = std::make_unique<MenuItemElement>();
        // Slot rectangles are truncated to whole pixels.
        element->Create(popup, Trunc(slot.rect.x), Trunc(slot.rect.y), Trunc(slot.rect.width),
                        Trunc(slot.rect.height), item);
        if (item.state == kMenuItemDisabled) element->Disabled(1);
        elements.push_back(std::move(element));
    }
    // The open callback gets 1 for a top-level menu and 0 for a submenu, before the popup is
    // shown.
    CallRoutine(content.openCallback, popup, topLevel ? 1 : 0);
    // The callback may have closed the popup already; the loop then ends at once.
    if (FindHostWindow(popup) == &host) {
        if (topLevel) {
            host.Show(kEffectNone);
        } else {
            host.SetCloseEffect(placement->closeEffect);
            // A submenu uses the effects PlaceSubmenu chose, shown over 100 ms.
            host.Show(placement->showEffect, kSubmenuShowMs);
        }
        g_calls.setForegroundWindow(popup);
    }
    RunPopupLoop(popup);
}

// Walks popup, then cascade root, then the root's owner, then that owner's host; any missing link
// gives 0.
std::uint32_t MenuOwnerBackColour(HWND popup) {
    const HWND root = PropertyWindow(popup, kMenuRootProperty);
    const HWND owner = root ? GetWindow(root, GW_OWNER) : nullptr;
    const HostWindow* host = owner ? FindHostWindow(owner) : nullptr;
    return host ? host->HP_BACKCOLOUR : 0;
}

void PaintMenuBackground(HWND popup, GpGraphics* graphics, int width, int height) {
    // Clears to fully transparent so only the drawn panel, rings and strip show.
    gdip::GdipGraphicsClear(graphics, ColourToArgb(0xFFFFFF, 0));
    RectF panel;
    // Inset 6 pixels on each side: a 200-pixel-wide popup gives a panel from 6 to 194, 188 wide.
    MakeRectF(kPanelInset, kPanelInset, width - 2 * kPanelInset, height - 2 * kPanelInset, panel);
    FillRoundRect(graphics, panel, kPanelCorner, ColourToArgb(0xFFFFFF, kPanelAlpha));
    DrawRoundRect(graphics, panel, kPanelCorner, ColourToArgb(0, kPanelEdgeAlpha));
    RectF ring = panel;
    for (const ShadowRing& shadow : kShadowRings) {
        // Offsets of -1 and sizes of +2 grow the ring by one pixel on every side per pass.
        AdjustRectF(-1, -1, 2, 2, ring);
        DrawRoundRect(graphics, ring, shadow.corner, ColourToArgb(0, shadow.alpha));
    }
    const std::uintptr_t colour = PropertyHandle(popup, kMenuColourProperty);
    const std::uint32_t tint =
        colour != 0 ? ArgbToColour(static_cast<Argb>(colour)) : MenuOwnerBackColour(popup);
    RectF strip = kStripAt;
    // The strip keeps 8 pixels clear at top and bottom: a 120-pixel popup gets a 104-pixel strip.
    strip.height = static_cast<float>(height) - 16;
    const PathPtr path = RoundRectPath(strip, kStripCorner, Gdiplus::FillModeAlternate);
    const BrushPtr brush = MakeSolidBrush(ColourToArgb(tint, kStripFillAlpha));
    const PenPtr pen = MakePen(ColourToArgb(tint, kStripEdgeAlpha), 1.0f, Gdiplus::UnitWorld);
    // Without a path nothing is drawn; a missing brush or pen skips only its own step.
    if (!path) return;
    if (brush) gdip::GdipFillPath(graphics, brush.get(), path.get());
    if (pen) gdip::GdipDrawPath(graphics, pen.get(), path.get());
}

}  // namespace toolkit
