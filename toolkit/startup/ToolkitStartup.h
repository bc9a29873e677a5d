#pragma once
// The toolkit's program-wide resources, made once by InitToolkit at program start, before any
// window is attached, and read by the toolkit from then on. Nothing is released: they live until
// the process ends. A resource that cannot be made stays empty (0) and start-up goes on.
#include <windows.h>

#include <cstdint>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/controls/PopupMenu.h"

namespace toolkit {

// The class of the toolkit's own popup windows (message box, menus).
inline constexpr wchar_t kToolkitWindowClass[] = L"Re_DovazeVA";

// Commands of the edit boxes' context menu: the key codes that the edit box takes as Ctrl+X,
// Ctrl+C, Ctrl+V and Ctrl+A.
inline constexpr std::uintptr_t kCutCommand = 'X';
inline constexpr std::uintptr_t kCopyCommand = 'C';
inline constexpr std::uintptr_t kPasteCommand = 'V';
inline constexpr std::uintptr_t kSelectAllCommand = 'A';

// GDI+ start-up, Windows major version, default font, arrow cursor, caption glyph strip, the
// window class and the items of the edit context menu, in that order. Runs once: later calls
// change nothing. Always 0.
int InitToolkit();

ULONG_PTR GdiplusToken();
int WindowsMajorVersion();
GpFont* DefaultFont();        // shared: no element deletes it
HCURSOR ArrowCursor();
GpImage* CaptionGlyphs();     // 729 x 20, or nullptr when the strip could not be decoded

// The context menu of every edit box; its items are added by InitToolkit.
PopupMenu& EditContextMenu();

}  // namespace toolkit
