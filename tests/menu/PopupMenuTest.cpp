// The records of a popup menu and how AddItem fills them.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/controls/PopupMenu.h"

namespace {

using namespace toolkit;

int g_calls = 0;
void CountCall() { ++g_calls; }

TEST(PopupMenu, NewMenuIsEmpty) {
    PopupMenu menu;
    EXPECT_TRUE(menu.items.empty());
    EXPECT_EQ(menu.width, 0);
    EXPECT_EQ(menu.openCallback, nullptr);
    EXPECT_EQ(menu.paintCallback, nullptr);
    EXPECT_EQ(menu.menuColour, 0u);
}

TEST(PopupMenu, AddItemAppendsWithTheDefaultsForAbsentArguments) {
    PopupMenu menu;
    menu.AddItem("打开(&O)");
    menu.AddItem("", {}, {}, kMenuItemSeparator);
    ASSERT_EQ(menu.items.size(), 2u);
    const MenuItemRecord& item = menu.items[0];
    EXPECT_EQ(item.text, L"打开(&O)");  // GBK in, UTF-16 kept
    EXPECT_TRUE(item.icon.empty());
    EXPECT_EQ(item.state, kMenuItemNormal);
    EXPECT_EQ(item.type, kMenuItemCommand);
    EXPECT_EQ(item.notify, 0);
    EXPECT_EQ(item.command, 0u);
    EXPECT_EQ(item.textColour, 0xD2000000u);  // black at alpha 210
    EXPECT_EQ(item.textEffect, 0);
    EXPECT_EQ(item.effectColour, 0u);
    EXPECT_EQ(item.highlightColour, 0u);
    EXPECT_EQ(menu.items[1].type, kMenuItemSeparator);
}

TEST(PopupMenu, AddItemKeepsEveryGivenArgumentAndOwnsItsIcon) {
    PopupMenu menu;
    std::vector<std::uint8_t> icon = {1, 2, 3};
    menu.AddItem("Tick", icon, kMenuItemTicked, kMenuItemCommand, 1, 0x1234, 0xFF102030u, 4, 0x80FFFFFFu, 0x40000000u);
    icon[0] = 9;  // the record holds its own copy
    const MenuItemRecord& item = menu.items.at(0);
    EXPECT_EQ(item.icon, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(item.state, kMenuItemTicked);
    EXPECT_EQ(item.notify, 1);
    EXPECT_EQ(item.command, 0x1234u);
    EXPECT_EQ(item.textColour, 0xFF102030u);
    EXPECT_EQ(item.textEffect, 4);
    EXPECT_EQ(item.effectColour, 0x80FFFFFFu);
    EXPECT_EQ(item.highlightColour, 0x40000000u);
}

TEST(PopupMenu, CommandFieldHoldsAFullRoutineAddressOrASubmenuHandle) {
    static_assert(sizeof(MenuItemRecord::command) == sizeof(void*));
    PopupMenu submenu;
    PopupMenu menu;
    menu.AddItem("Call", {}, {}, kMenuItemCommand, 0, reinterpret_cast<std::uintptr_t>(&CountCall));
    menu.AddItem("More", {}, {}, kMenuItemSubmenu, {}, submenu.Self());
    menu.AddItem("Send", {}, {}, kMenuItemCommand, 1, 88);

    const MenuItemRoutine routine = menu.items[0].Routine();
    ASSERT_NE(routine, nullptr);
    g_calls = 0;
    routine();
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(ObjectFromHandle<PopupMenu>(menu.items[1].command), &submenu);
    EXPECT_EQ(menu.items[1].Routine(), nullptr);  // a submenu item calls nothing
    EXPECT_EQ(menu.items[2].Routine(), nullptr);  // a notifying item sends, it does not call
}

}  // namespace
