#pragma once
// The edit box's way to the input method of its window, a seam that tests fill with an input
// method of their own (Wine has none to drive).
#include <windows.h>
#include <imm.h>

#include <string>

namespace toolkit {

class EditIme {
public:
    virtual ~EditIme() = default;
    // Gives the window the input context (nullptr: none, which turns the IME off for it) and
    // returns the one it had.
    virtual HIMC Associate(HWND window, HIMC context) = 0;
    // The result string of the window's current composition as ANSI text; empty for none.
    virtual std::string ResultString(HWND window) = 0;
};

// The system's input method (IMM32).
EditIme& SystemEditIme();

}  // namespace toolkit
