#pragma once
// The toolkit's menu: a plain object (not an element) holding an ordered list of item records.
// When shown it builds a popup window of its own with one item element per record and runs a
// nested message loop until that popup has closed (ShownMenu); between two showings only the
// records live, so a change to them shows at the next opening.
//
// A shown menu works on copies of the records and settings taken when it opens: an item's routine
// or a callback may change or even destroy the menu while its popup is up.
//
// Every menu registers itself while it lives, so a submenu item's handle is looked up among the
// live menus (FindLiveMenu) and never trusted as an address. The records are changed and menus
// shown on one thread, the thread of the windows involved.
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

// What a command item whose notify field is 0 calls, with no arguments.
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
    // The command identifier of a notifying item; for a submenu item the handle of the submenu's
    // PopupMenu, pointer-sized.
    std::uintptr_t command = 0;
    MenuItemRoutine routine = nullptr;  // what a command item with notify 0 calls; none: nothing
    Argb textColour = ColourToArgb(0, 210);
    std::int32_t textEffect = 0;   // the drawing primitives' text effects: 3 shadow, 4 glow, 0 none
    Argb effectColour = 0;         // 0: chosen from the text colour
    Argb highlightColour = 0;      // 0: derived from the owner window's background colour
};

// Optional arguments of PopupMenu::AddItem; absent ones take the defaults noted.
struct MenuItemOptions {
    std::optional<std::span<const std::uint8_t>> icon{};  // none; the bytes are copied
    std::optional<std::int32_t> state{};       // kMenuItemNormal
    std::optional<std::int32_t> type{};        // kMenuItemCommand
    std::optional<std::int32_t> notify{};      // 0
    std::optional<std::uintptr_t> command{};   // 0
    MenuItemRoutine routine = nullptr;         // none
    std::optional<Argb> textColour{};          // ColourToArgb(0, alpha 210)
    std::optional<std::int32_t> textEffect{};  // 0
    std::optional<Argb> effectColour{};        // 0
    std::optional<Argb> highlightColour{};     // 0
};

class PopupMenu : public ToolkitObject {
public:
    PopupMenu();
    ~PopupMenu() override;

    // Appends an item; the text is ANSI and is kept as UTF-16.
    virtual void AddItem(const std::string& text, const MenuItemOptions& options = {});
    // Removes the item; later items move up. 1, or 0 for an index IsValidIndex rejects.
    virtual int RemoveItem(int index);
    virtual void Clear();
    // Indexes count from 1. Each getter gives the item's value after a given one is stored; an
    // invalid index stores nothing and gives 0 or empty.
    virtual std::int32_t ItemValue(int index, std::optional<std::int32_t> state = std::nullopt);
    // The caption as ANSI text.
    virtual std::string ItemText(int index, std::optional<std::string> text = std::nullopt);
    // The caption's UTF-16 units as raw bytes. Given bytes of an odd count lose their last byte:
    // only whole units are kept.
    virtual std::vector<std::uint8_t> ItemBytes(int index,
                                                std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    virtual std::vector<std::uint8_t> ItemIcon(int index,
                                               std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    // Stores the colour; a colour other than 0 also becomes the highlight of every item present
    // whose highlight is 0 (items added later keep 0).
    virtual void SetMenuColour(Argb colour);
    // 1 when 1 <= index <= the item count, else 0.
    virtual int IsValidIndex(int index) const;
    virtual std::int32_t SetWidth(std::int32_t value);
    virtual MenuOpenCallback SetOpenCallback(MenuOpenCallback routine);
    virtual MenuPaintCallback SetMenuPaintCallback(MenuPaintCallback routine);

    // Shows the menu as the submenu of the owner popup, beside that popup's focused item; returns
    // when it has closed. Nothing for an owner popup without a focused item.
    virtual void Show(HWND ownerPopup);
    // Shows the menu as a top-level menu of the owner window (absent: none) at the screen point
    // (x, y), or at the cursor when both are 0 (absent: 0); returns when it has closed. Its
    // commands go to the owner window for commandElement, which gets the owner's focus when the
    // menu opens; absent: the owner's element under the cursor.
    virtual void ShowAt(std::optional<HWND> owner = std::nullopt, std::optional<int> x = std::nullopt,
                        std::optional<int> y = std::nullopt, std::optional<Handle> commandElement = std::nullopt);

    std::vector<MenuItemRecord> items;     // display order; the first item is index 1
    std::int32_t width = 0;                // popup width in pixels; 0: worked out from the texts
    MenuOpenCallback openCallback = nullptr;
    MenuPaintCallback paintCallback = nullptr;  // nullptr: the default menu background
    Argb menuColour = 0;                   // tint of the menu; 0: none

private:
    MenuItemRecord* ItemAt(int index);
};

// Copies of a menu's records and settings, taken when it opens: what a shown menu works on.
struct MenuContent {
    std::vector<MenuItemRecord> items;
    std::int32_t width = 0;
    MenuOpenCallback openCallback = nullptr;
    MenuPaintCallback paintCallback = nullptr;
    Argb menuColour = 0;
};
MenuContent ContentOf(const PopupMenu& menu);

// The live menu behind a handle; nullptr for 0, a menu that is gone or anything else.
PopupMenu* FindLiveMenu(Handle menu);

}  // namespace toolkit
