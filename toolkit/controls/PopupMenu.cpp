#include "toolkit/controls/PopupMenu.h"

#include "toolkit/base/TextConversion.h"

namespace toolkit {

MenuItemRoutine MenuItemRecord::Routine() const {
    if (type != kMenuItemCommand || notify != 0 || command == 0) return nullptr;
    return reinterpret_cast<MenuItemRoutine>(command);
}

void PopupMenu::AddItem(const std::string& text, std::optional<std::span<const std::uint8_t>> icon,
                        std::optional<std::int32_t> state, std::optional<std::int32_t> type,
                        std::optional<std::int32_t> notify, std::optional<std::uintptr_t> command,
                        std::optional<Argb> textColour, std::optional<std::int32_t> textEffect,
                        std::optional<Argb> effectColour, std::optional<Argb> highlightColour) {
    MenuItemRecord record;
    record.text = AnsiToWide(text);
    if (icon) record.icon.assign(icon->begin(), icon->end());
    record.state = state.value_or(kMenuItemNormal);
    record.type = type.value_or(kMenuItemCommand);
    record.notify = notify.value_or(0);
    record.command = command.value_or(0);
    record.textColour = textColour.value_or(ColourToArgb(0, 210));
    record.textEffect = textEffect.value_or(0);
    record.effectColour = effectColour.value_or(0);
    record.highlightColour = highlightColour.value_or(0);
    items.push_back(std::move(record));
}

}  // namespace toolkit
