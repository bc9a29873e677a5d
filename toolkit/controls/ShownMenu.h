#pragma once
// A shown menu: the popup window a PopupMenu opens, its host, its item elements and its loop.
//
// ShowPopupMenu sizes the popup from the items, places it (at a point, at the cursor, or beside
// the focused item of its owner popup for a submenu), creates it with the menu properties that
// link a cascade, attaches a host built in place with the menu background painter, creates one
// MenuItemElement per shown item, calls the open callback, shows the popup and runs its loop until
// it has closed; then the item elements and the host go. It works on copies of the menu's records
// and settings (MenuContent) and never reaches back into the PopupMenu.
//
// Everything runs on the calling thread, which owns the windows involved. The pointer position,
// the window under it and the foreground go through MenuSystemCalls, and the message retrieval
// through the popup loops' own seam (PopupLoopGetMessage), which tests replace: they run in parallel on one display, where the real pointer and foreground are
// shared.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/controls/PopupMenu.h"
#include "toolkit/controls/PopupCommon.h"

namespace toolkit {

struct MenuSystemCalls {
    BOOL(WINAPI* getCursorPos)(LPPOINT point);
    HWND(WINAPI* windowFromPoint)(POINT point);
    BOOL(WINAPI* setForegroundWindow)(HWND window);
};
MenuSystemCalls DefaultMenuSystemCalls();
// The calls every menu of the process makes from now on; gives the ones replaced.
MenuSystemCalls SetMenuSystemCalls(const MenuSystemCalls& calls);
const MenuSystemCalls& MenuCalls();

// Title of every menu popup.
inline constexpr char kMenuPopupTitle[] = "Re_DovazeVA_Menu";

// Shows the content as a top-level menu of the owner window (may be none) at (x, y), or at the
// cursor when both are 0, or (topLevel false) as a submenu of the owner popup beside its focused
// item; returns when the popup has closed. A top-level menu's commands are for commandElement;
// 0: the owner's element under the cursor. A submenu of a popup without a focused item, or a
// popup that cannot be made, is not shown.
void ShowPopupMenu(HWND owner, int x, int y, MenuContent content, bool topLevel, Handle commandElement = 0);

// The default menu background: a white panel with shadow rings on a clear ground and the icon
// strip tinted by the menu colour (the "Re_DovazeVA_pWnd" property) or, without one, by the
// background colour of the owner window's host.
void PaintMenuBackground(HWND popup, GpGraphics* graphics, int width, int height);

// The background colour (0x00BBGGRR) of the host of the window that owns the popup's cascade;
// 0 when that window is none or has no host.
std::uint32_t MenuOwnerBackColour(HWND popup);

// The width of a caption as the screen's device context draws it (its default font).
int ScreenCaptionWidth(HDC screen, const std::wstring& caption);

}  // namespace toolkit
