#pragma once
// The toolkit's modal message box: a popup window of the toolkit's class driven by a host of its
// own, with an optional icon, the message text in a label and one to three buttons whose texts and
// result codes follow a kind. ShowMessageBox builds the box, shows it, runs a nested message loop
// on the calling thread until the box window is gone and gives the code of the button that closed
// it. It runs wholly on the calling thread, which must run a message queue.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"

namespace toolkit {

// Result codes: the Win32 IDOK ... IDNO values minus one.
enum MessageBoxResult : int {
    kMessageBoxOk = 0,
    kMessageBoxCancel = 1,  // also the result of a box closed without a button
    kMessageBoxAbort = 2,
    kMessageBoxRetry = 3,
    kMessageBoxIgnore = 4,
    kMessageBoxYes = 5,
    kMessageBoxNo = 6,
};

// Kinds, numbered as the Win32 MB_OK ... MB_RETRYCANCEL button types.
enum MessageBoxKind : int {
    kMessageBoxKindOk = 0,
    kMessageBoxKindOkCancel = 1,
    kMessageBoxKindAbortRetryIgnore = 2,
    kMessageBoxKindYesNoCancel = 3,
    kMessageBoxKindYesNo = 4,
    kMessageBoxKindRetryCancel = 5,
};

// Called once just before the box is shown, with the box window and its size.
using MessageBoxPrepareRoutine = void (*)(HWND box, int width, int height);

// Optional arguments of ShowMessageBox; absent ones take the defaults noted.
struct MessageBoxOptions {
    std::optional<int> kind{};                         // 0 (kMessageBoxKindOk)
    std::optional<std::string> title{};                // "提示："; ANSI
    std::optional<int> icon{};                         // 0, none; an MB_ICON value, also the beep type
    MessageBoxPrepareRoutine prepare = nullptr;        // none
    std::optional<bool> beep{};                        // true: MessageBeep(icon) for a non-zero icon
    std::optional<bool> centreOnOwner{};               // false: centred on the work area
    std::optional<int> captionFlags{};                 // 6: the title and the close button
    std::optional<std::vector<std::string>> buttonTexts{};  // the kind's texts; first = rightmost; ANSI
    std::optional<int> defaultButton{};                // 1: 1-based index of the focused button
    std::optional<bool> ownLook{};                     // false: the owner host's look, else the default look
    std::optional<std::span<const std::uint8_t>> backgroundImage{};  // own look only: picture bytes
    std::optional<std::int32_t> backgroundColour{};    // own look only: -1
    std::optional<int> backgroundAlpha{};              // own look only: -1
    std::optional<int> imageMode{};                    // own look only: 0
    std::optional<int> cornerRadius{};                 // own look only: 0
    std::optional<bool> edgeFade{};                    // own look only: true
    std::optional<bool> blurBehind{};                  // own look only: with an alpha and Windows 6 or later
    std::optional<RECT> nineGrid{};                    // own look only: all zero
    std::optional<int> showEffect{};                   // 0: a plain show
    std::optional<int> closeEffect{};                  // none
    std::optional<bool> glowButtons{};                 // false: push buttons
};

// Shows the box and gives the result code once its window is gone; 1 when it cannot be made. A
// quit message that arrives while the box is up closes it and is posted again, with its code, once
// the box is gone, so the caller's own loop still ends.
int ShowMessageBox(HWND owner, const char* text, const MessageBoxOptions& options = {});

// The box host's paint callback: the panel bands and, for a box with an icon, the icon.
void PaintMessageBox(HWND window, GpGraphics* graphics, int width, int height);
// The box host's size callback: the box's own buttons keep their places from the right and bottom.
void RelayoutMessageBoxButtons(HWND window, int width, int height);
// The box host's click callback: a click of one of the box's own buttons stores that button's
// code as the result; a click of any button closes the box.
void OnMessageBoxButtonClick(HWND window, Handle element, WPARAM wParam, LPARAM lParam, int kind);

}  // namespace toolkit
