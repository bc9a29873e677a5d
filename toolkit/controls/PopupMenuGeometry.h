#pragma once
// The arithmetic of a shown menu: its size from its items, where a menu opened at a point or at
// the cursor goes, where a submenu opens beside its item and with which effects, and where each
// item element lies in the popup. The shown menu (ShownMenu) calls these functions; nothing here makes
// a window or measures on one: captions are measured through the function the caller passes.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/base/RectF.h"
#include "toolkit/base/WorkArea.h"
#include "toolkit/controls/PopupMenu.h"

namespace toolkit {

// Narrowest popup, whatever width is given.
inline constexpr int kMinimumMenuWidth = 50;

// The width in pixels of a caption as the screen's device context draws it.
using CaptionWidth = std::function<int(const std::wstring& caption)>;

// Items of state 5 take no room and get no element; every other item is shown.
bool IsShownItem(const MenuItemRecord& item);

// 16 plus 3 for each shown separator and 22 for each other shown item.
int MenuHeight(const std::vector<MenuItemRecord>& items);

// A given width (not 0) is used, 50 at least, and no caption is measured. Width 0: the widest
// caption of the shown items that are not separators plus 50, and 15 more for the arrow when one
// of them opens a submenu.
int MenuWidth(const std::vector<MenuItemRecord>& items, int givenWidth, const CaptionWidth& captionWidth);

// Where a top-level menu of the size opens. A given point (either coordinate not 0) is used
// unchanged. At (0, 0) the menu opens at the cursor, to the left of it when its right part would
// pass the work area's right edge, and above it (its bottom 5 pixels below the cursor) when it
// would pass the bottom edge.
POINT PlaceTopLevelMenu(POINT given, POINT cursor, SIZE size, const WorkArea& area);

struct SubmenuPlacement {
    POINT position;
    int showEffect;   // AnimationEffect: the wipe from the side the submenu grows toward
    int closeEffect;
};

// A submenu beside the item (in the owner popup's coordinates) of the owner popup (screen
// rectangle): to the right of the owner, overlapping it by 10 pixels, its first item level with
// the owner's item; on the left of the owner when it would pass the work area's right edge, and
// ending level with the item's bottom when it would pass the bottom edge.
SubmenuPlacement PlaceSubmenu(const RECT& owner, const RectF& item, SIZE size, const WorkArea& area);

// One item element of the popup: the item's place in the list (from 0) and its rectangle.
struct MenuItemSlot {
    std::size_t index;
    RectF rect;
};

// The item elements of a popup of the width, top to bottom from y = 8: separators at x = 33,
// W - 40 wide and 3 high, other items at x = 8, W - 16 wide and 22 high.
std::vector<MenuItemSlot> LayOutMenuItems(const std::vector<MenuItemRecord>& items, int width);

}  // namespace toolkit
