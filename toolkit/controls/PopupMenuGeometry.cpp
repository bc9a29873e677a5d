/*
 * Works out a shown menu's size, where it opens and where each item element lies, from the item
 * records alone; the caller supplies the caption measurer and the work area. MenuHeight and
 * LayOutMenuItems step by the same per-item heights, so the last slot ends 8 pixels above the
 * popup's bottom. Both skip left-out items, so a slot's index is the record's place in the full
 * list and can jump past them.
 */
#include "toolkit/controls/PopupMenuGeometry.h"

#include <algorithm>

#include "toolkit/host/HostAnimation.h"

namespace toolkit {
namespace {

constexpr int kFrameHeight = 16;  // 8 above the first item and 8 below the last
constexpr int kItemsTop = 8;
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 3;
constexpr int kItemLeft = 8;
constexpr int kSeparatorLeft = 33;  // separators start right of the icon strip
constexpr int kSeparatorWidthLess = 40;
constexpr int kCaptionRoom = 50;
constexpr int kArrowRoom = 15;
// A menu at the cursor may pass the right edge by this much before it opens to the left; opened
// above the cursor its bottom lies this far below it.
constexpr int kCursorSlack = 5;
constexpr int kSubmenuOverlap = 10;
constexpr int kSubmenuRaise = 7;  // the submenu's first item lines up with the owner's item

bool IsSeparator(const MenuItemRecord& item) { return item.type == kMenuItemSeparator; }

}  // namespace

bool IsShownItem(const MenuItemRecord& item) { return item.state != kMenuItemLeftOut; }

// Example: item, separator, item gives 16 + 22 + 3 + 22 = 63 pixels; left-out items add nothing,
// and an empty list gives 16.
int MenuHeight(const std::vector<MenuItemRecord>& items) {
    int height = kFrameHeight;
    for (const MenuItemRecord& item : items)
        if (IsShownItem(item)) height += IsSeparator(item) ? kSeparatorHeight : kItemHeight;
    return height;
}

int MenuWidth(const std::vector<MenuItemRecord>& items, int givenWidth, const CaptionWidth& captionWidth) {
    // A negative or small given width also becomes 50.
    if (givenWidth != 0) return std::max(givenWidth, kMinimumMenuWidth);
    int widest = 0;
    bool arrow = false;
    for (const MenuItemRecord& item : items) {
        if (!IsShownItem(item) || IsSeparator(item)) continue;
        widest = std::max(widest, captionWidth(item.text));
        arrow = arrow || item.type == kMenuItemSubmenu;
    }
    // Example: widest caption 80 with one submenu item gives 80 + 50 + 15 = 145. With no shown
    // captions the result is 50, or 65 when a shown submenu item has an empty caption.
    return widest + kCaptionRoom + (arrow ? kArrowRoom : 0);
}

POINT PlaceTopLevelMenu(POINT given, POINT cursor, SIZE size, const WorkArea& area) {
    if (given.x != 0 || given.y != 0) return given;
    POINT at = cursor;
    // The slack lets a menu overshoot by up to 5 pixels and still open rightwards. Example: right
    // edge 1920, cursor x 1800, width 120: 1800 + 120 - 5 = 1915 stays right of the cursor.
    if (at.x + size.cx - kCursorSlack > area.left + area.width) at.x -= size.cx;
    if (at.y + size.cy > area.top + area.height) at.y = at.y - size.cy + kCursorSlack;
    return at;
}

SubmenuPlacement PlaceSubmenu(const RECT& owner, const RectF& item, SIZE size, const WorkArea& area) {
    // Default: opened to the right, so it wipes in from the left and wipes out to the right.
    SubmenuPlacement placement{{owner.right - kSubmenuOverlap, Trunc(owner.top + item.y - kSubmenuRaise)},
                               kEffectLeft, kEffectRight};
    if (placement.position.x + size.cx - kCursorSlack > area.left + area.width) {
        // Mirrored: the submenu's right edge overlaps the owner's left edge by 10, and the two
        // effects swap.
        placement.position.x = owner.left - size.cx + kSubmenuOverlap;
        placement.showEffect = kEffectRight;
        placement.closeEffect = kEffectLeft;
    }
    if (placement.position.y + size.cy > area.top + area.height)
        placement.position.y = Trunc(owner.top + item.y + item.height - size.cy + kSubmenuRaise);
    return placement;
}

std::vector<MenuItemSlot> LayOutMenuItems(const std::vector<MenuItemRecord>& items, int width) {
    std::vector<MenuItemSlot> slots;
    float top = kItemsTop;
    // The running top stays a float but each slot starts at its truncated value; the advance
    // matches MenuHeight's.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!IsShownItem(items[i])) continue;
        const bool separator = IsSeparator(items[i]);
        RectF rect;
        if (separator) MakeRectF(kSeparatorLeft, Trunc(top), width - kSeparatorWidthLess, kSeparatorHeight, rect);
        else MakeRectF(kItemLeft, Trunc(top), width - 2 * kItemLeft, kItemHeight, rect);
        slots.push_back({i, rect});
        top += separator ? kSeparatorHeight : kItemHeight;
    }
    return slots;
}

}  // namespace toolkit
