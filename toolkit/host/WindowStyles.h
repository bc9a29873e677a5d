#pragma once
// Style bits and title of the window a host is attached to.
#include <windows.h>

#include <string>

namespace toolkit {

// extended false: GWL_STYLE, true: GWL_EXSTYLE.
// Sets the bits when none of them is set yet.
void AddWindowStyle(HWND window, LONG_PTR bits, bool extended);
// Clears the bits when any of them is set.
void RemoveWindowStyle(HWND window, LONG_PTR bits, bool extended);
// True when any of the bits is set.
bool HasWindowStyle(HWND window, LONG_PTR bits, bool extended);

// The window's title (at most 511 UTF-16 units) as ANSI text.
std::string GetWindowTitle(HWND window);

}  // namespace toolkit
