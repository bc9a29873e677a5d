#pragma once
// The element (kind 20) that stands for one item of a shown menu. It draws the item (separator
// line, hot highlight, icon or tick, caption with its access key underlined, submenu arrow), opens
// and closes submenus as the pointer rests on items (a 500 ms rest opens one; another item's open
// submenu is closed first and the rested item's opens 300 ms later), and carries the item out when
// it is clicked or its access key pressed: the whole cascade closes and the item's command goes
// to the window that owns the cascade, or its routine is called.
//
// ShowPopupMenu creates one per shown item on the popup and destroys them when the popup's loop
// ends. The element owns its copy of the record and its string format. Everything runs on the
// popup's thread, inside the nested loops of the open popups.
#include <windows.h>

#include <optional>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/controls/PopupMenu.h"
#include "toolkit/element/Element.h"

namespace toolkit {

// The looks of an item.
enum MenuItemLook : int { kMenuItemLookNormal = 0, kMenuItemLookHot = 1 };

class MenuItemElement : public Element {
public:
    MenuItemElement() = default;
    ~MenuItemElement() override { DestroyOnRelease(); }

    // ---- Fields.
    MenuItemRecord record;  // the element's own copy
    int lastState = kMenuItemLookNormal;  // the look drawn last

    // Creates the item on a popup window with an attached host (or under a created element);
    // visible absent: 1. The handle, or 0 when the parent is neither.
    Handle Create(ElementParent parent, int x, int y, int width, int height, const MenuItemRecord& item,
                  std::optional<int> visible = std::nullopt);
    // Given: the element's copy becomes a copy of the record. A copy of the current record.
    MenuItemRecord ItemData(std::optional<MenuItemRecord> item = std::nullopt);
    // The submenu logic: closes another item's submenu the pointer has left and opens this item's
    // own; atOnce (a click) opens at once instead of after the reopen delay.
    void OpenSubmenu(bool atOnce);
    // Draws the look (MenuItemLook).
    void Paint(int state);

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnMouseEnter();
    void OnClick();
    // Hides the popup, closes the cascade and delivers the command or calls the routine.
    void CarryOut();
    void PaintItem(GpGraphics* graphics, int state);
    HWND Popup() const { return EP_WINDOW; }

    StringFormatPtr format_;
};

}  // namespace toolkit
