/*
 * Keeps a menu's items as a list of records addressed by 1-based index. The item accessors store a
 * value when one is given and always return the current one. A process-wide registry, guarded by a
 * mutex, holds the handle of each constructed menu and drops it in the destructor, so FindLiveMenu
 * turns a handle back into a menu only while that menu exists. Show and ShowAt copy the items and
 * settings into a MenuContent and pass it to ShowPopupMenu, so what is shown no longer depends on
 * the menu object.
 */
#include "toolkit/controls/PopupMenu.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "toolkit/base/TextConversion.h"
#include "toolkit/controls/ShownMenu.h"

namespace toolkit {
namespace {

// Menus may be made on any thread (the program's globals are), so the registry is locked.
struct LiveMenus {
    // Held by the constructor, the destructor and FindLiveMenu alike, since they may run on
    // different threads.
    std::mutex lock;
    std::unordered_set<Handle> menus;
};

LiveMenus& Registry() {
    // Made by the first menu's constructor, so it outlives every menu, static ones included.
    static LiveMenus registry;
    return registry;
}

}  // namespace

// Registering Self() here is what lets FindLiveMenu later accept this menu's handle.
PopupMenu::PopupMenu() {
    LiveMenus& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.lock);
    registry.menus.insert(Self());
}

PopupMenu::~PopupMenu() {
    LiveMenus& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.lock);
    registry.menus.erase(Self());
}

// A handle that was never registered, or whose menu's destructor has already erased it, gives
// nullptr. Only a registered handle is cast back to the object.
PopupMenu* FindLiveMenu(Handle menu) {
    LiveMenus& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.lock);
    if (registry.menus.count(menu) == 0) return nullptr;
    return static_cast<PopupMenu*>(reinterpret_cast<ToolkitObject*>(menu));
}

// Each absent option takes its default: normal state, command type, and zero for the notify,
// command, effect and highlight fields. The icon bytes are copied into the record.
void PopupMenu::AddItem(const std::string& text, const MenuItemOptions& options) {
    MenuItemRecord record;
    record.text = AnsiToWide(text);
    if (options.icon) record.icon.assign(options.icon->begin(), options.icon->end());
    record.state = options.state.value_or(kMenuItemNormal);
    record.type = options.type.value_or(kMenuItemCommand);
    record.notify = options.notify.value_or(0);
    record.command = options.command.value_or(0);
    record.routine = options.routine;
    record.textColour = options.textColour.value_or(ColourToArgb(0, 210));
    record.textEffect = options.textEffect.value_or(0);
    record.effectColour = options.effectColour.value_or(0);
    record.highlightColour = options.highlightColour.value_or(0);
    items.push_back(std::move(record));
}

// Valid indices run from 1 to the item count, so index 0, or any index on an empty menu, gives 0.
int PopupMenu::IsValidIndex(int index) const {
    return index >= 1 && static_cast<std::size_t>(index) <= items.size() ? 1 : 0;
}

MenuItemRecord* PopupMenu::ItemAt(int index) {
    return IsValidIndex(index) ? &items[static_cast<std::size_t>(index) - 1] : nullptr;
}

// Items after the removed one move down by one index.
int PopupMenu::RemoveItem(int index) {
    if (!IsValidIndex(index)) return 0;
    items.erase(items.begin() + (index - 1));
    return 1;
}

void PopupMenu::Clear() { items.clear(); }

// With an invalid index nothing is stored and 0 is returned.
std::int32_t PopupMenu::ItemValue(int index, std::optional<std::int32_t> state) {
    MenuItemRecord* item = ItemAt(index);
    if (!item) return 0;
    if (state) item->state = *state;
    return item->state;
}

std::string PopupMenu::ItemText(int index, std::optional<std::string> text) {
    MenuItemRecord* item = ItemAt(index);
    if (!item) return {};
    if (text) item->text = AnsiToWide(*text);
    return WideToAnsi(item->text);
}

// The given bytes are read as UTF-16 code units, and a trailing odd byte is dropped: 5 bytes give
// 2 characters from 4 bytes. The result is the text's bytes without a terminator.
std::vector<std::uint8_t> PopupMenu::ItemBytes(int index, std::optional<std::span<const std::uint8_t>> bytes) {
    MenuItemRecord* item = ItemAt(index);
    if (!item) return {};
    if (bytes) {
        std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), bytes->data(), text.size() * sizeof(wchar_t));
        item->text = std::move(text);
    }
    const auto* first = reinterpret_cast<const std::uint8_t*>(item->text.data());
    return std::vector<std::uint8_t>(first, first + item->text.size() * sizeof(wchar_t));
}

std::vector<std::uint8_t> PopupMenu::ItemIcon(int index, std::optional<std::span<const std::uint8_t>> bytes) {
    MenuItemRecord* item = ItemAt(index);
    if (!item) return {};
    if (bytes) item->icon.assign(bytes->begin(), bytes->end());
    return item->icon;
}

// A zero colour is stored but leaves every item unchanged. A non-zero colour fills only the items
// whose highlight colour is still 0.
void PopupMenu::SetMenuColour(Argb colour) {
    menuColour = colour;
    if (colour == 0) return;
    for (MenuItemRecord& item : items)
        if (item.highlightColour == 0) item.highlightColour = colour;
}

std::int32_t PopupMenu::SetWidth(std::int32_t value) { return width = value; }

MenuOpenCallback PopupMenu::SetOpenCallback(MenuOpenCallback routine) { return openCallback = routine; }

MenuPaintCallback PopupMenu::SetMenuPaintCallback(MenuPaintCallback routine) { return paintCallback = routine; }

// Both hand over copies: the showing must not depend on this menu, which an item's routine may
// change or destroy while the popup is up.
MenuContent ContentOf(const PopupMenu& menu) {
    return {menu.items, menu.width, menu.openCallback, menu.paintCallback, menu.menuColour};
}

void PopupMenu::Show(HWND ownerPopup) { ShowPopupMenu(ownerPopup, 0, 0, ContentOf(*this), false); }

// Absent arguments give no owner, position 0,0 and command element 0.
void PopupMenu::ShowAt(std::optional<HWND> owner, std::optional<int> x, std::optional<int> y,
                       std::optional<Handle> commandElement) {
    ShowPopupMenu(owner.value_or(nullptr), x.value_or(0), y.value_or(0), ContentOf(*this), true,
                  commandElement.value_or(0));
}

}  // namespace toolkit
