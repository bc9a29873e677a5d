#pragma once
// The toolkit's menu: a plain object (not an element) holding an ordered list of item records.
// When shown it builds a popup window of its own with one item element per record; between two
// showings only the records live, so a change to them shows at the next opening.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/host/HostCallbacks.h"

namespace toolkit {

// What a command item calls, with no arguments, when its notify field is 0.
using MenuItemRoutine = void (*)();
// Called once a shown menu's popup is built, before it appears; topLevel is 1 for a menu shown at
// a point, 0 for a submenu.
using MenuOpenCallback = void (*)(HWND popup, int topLevel);
// Paints a menu's background in place of the default painter; it is the paint callback of the
// popup's host window.
using MenuPaintCallback = PaintCallback;

enum MenuItemState : std::int32_t {
    kMenuItemNormal = 0,
    kMenuItemDisabled = -1,
    kMenuItemTicked = 4,  // the built-in tick picture is drawn in place of the icon
    kMenuItemLeftOut = 5,  // takes no room and gets no element
};

enum MenuItemType : std::int32_t { kMenuItemCommand = 0, kMenuItemSeparator = 1, kMenuItemSubmenu = 2 };

// One item. Every copy (the menu's, an item element's) owns its text and icon.
struct MenuItemRecord {
    std::wstring text;               // the caption; the character after '&' is the access key
    std::vector<std::uint8_t> icon;  // a picture GDI+ reads from memory; empty: no icon
    std::int32_t state = kMenuItemNormal;  // any value not named above draws as normal
    std::int32_t type = kMenuItemCommand;
    std::int32_t notify = 0;  // command item: non-zero sends WM_COMMAND, 0 calls the routine
    // Pointer-sized, since it holds the command identifier, the routine's address (notify 0) or,
    // for a submenu item, the handle of the submenu's PopupMenu.
    std::uintptr_t command = 0;
    Argb textColour = ColourToArgb(0, 210);
    std::int32_t textEffect = 0;   // the drawing primitives' text effects: 3 shadow, 4 glow, 0 none
    Argb effectColour = 0;         // 0: chosen from the text colour
    Argb highlightColour = 0;      // 0: derived from the owner window's background colour

    // The routine of a command item whose notify field is 0; nullptr for any other item.
    MenuItemRoutine Routine() const;
};

class PopupMenu : public ToolkitObject {
public:
    PopupMenu() = default;

    // Appends an item. Absent arguments: no icon, state 0, type 0 (command), notify 0, command 0,
    // text colour ColourToArgb(0, alpha 210), text effect 0, effect and highlight colour 0. The text
    // is ANSI and is kept as UTF-16; the icon bytes are copied.
    virtual void AddItem(const std::string& text, std::optional<std::span<const std::uint8_t>> icon = std::nullopt,
                         std::optional<std::int32_t> state = std::nullopt,
                         std::optional<std::int32_t> type = std::nullopt,
                         std::optional<std::int32_t> notify = std::nullopt,
                         std::optional<std::uintptr_t> command = std::nullopt,
                         std::optional<Argb> textColour = std::nullopt,
                         std::optional<std::int32_t> textEffect = std::nullopt,
                         std::optional<Argb> effectColour = std::nullopt,
                         std::optional<Argb> highlightColour = std::nullopt);

    std::vector<MenuItemRecord> items;     // display order; the first item is index 1
    std::int32_t width = 0;                // popup width in pixels; 0: worked out from the texts
    MenuOpenCallback openCallback = nullptr;
    MenuPaintCallback paintCallback = nullptr;  // nullptr: the default menu background
    Argb menuColour = 0;                   // tint of the menu; 0: none
};

}  // namespace toolkit
