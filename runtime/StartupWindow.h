#pragma once
// The program's start-up window, made from a window template. This is the only code that knows
// how that window is made; the rest of the program sees its handle and its ZIP component.
#include <windows.h>

#include <cstdint>
#include <string>

#include "runtime/ZipExtraction.h"

namespace runtime {

// The created event: runs on the loading thread once the window exists and its handle is known.
using WindowCreatedHandler = void (*)();

struct WindowTemplate {
    std::string title;  // ANSI
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t style = WS_OVERLAPPEDWINDOW;  // WS_VISIBLE shows the window when it is made
    std::uint32_t extendedStyle = 0;
    WindowCreatedHandler onCreated = nullptr;
    ZipComponent zip;  // the window's ZIP extraction component
};

// Makes the start-up window, then runs its created event before returning. False when the
// window cannot be made (no event runs) or a start-up window already exists.
bool LoadStartupWindow(const WindowTemplate& windowTemplate);

// The start-up window's handle; null before it is loaded and once it is destroyed. Any thread.
HWND StartupWindowHandle();

// The loaded template's ZIP component (one without a handler before a window is loaded).
const ZipComponent& StartupZipComponent();

}  // namespace runtime
