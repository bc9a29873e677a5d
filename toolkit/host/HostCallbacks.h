#pragma once
// The routines an owner registers with a host window. Each kind has its own signature, so that a
// routine is never called with more arguments than it declares; 0 (nullptr) means none.
//
// The host that calls a callback is on the stack while the callback runs and goes on with its own
// work when it returns. So no callback (nor an element's handler, nor a message handled in a
// nested message loop or in a pause of the closing animation) may destroy the host object that
// is calling it: to end the window, a callback closes or destroys the window, and the owner
// releases the host object later, from outside the host's calls. A host destroyed on its window's
// thread while one of its calls is on the stack ends the program at once with a message on
// stderr, rather than run on in freed memory. Released on another thread (which cannot know what
// the window's thread is doing) while the window's thread is in a box, a menu, the system's move
// or size loop or an animation that one of the host's calls runs, the release waits until that
// loop is over (answering what the window's thread sends it meanwhile) and looks again, until the
// call has returned; then it runs there. Where the window's thread would never come back (inside
// one of the host's calls it waits elsewhere, perhaps for the releasing thread itself, whether the
// window is there, gone or detached; or the releasing thread is inside a call of the host) the
// release ends the program with the same message.
#include <windows.h>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"

namespace toolkit {

// Gets the first word on every message of the window: -1 lets the host go on, any other value is
// returned from the window procedure at once.
using WindowMessageCallback = LRESULT (*)(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Paints on the back buffer after the background is drawn, inside the frame's clip; what it draws
// becomes part of the saved background. width and height are the window's.
using PaintCallback = void (*)(HWND window, GpGraphics* graphics, int width, int height);

// Told the window's new outer size before the buffers are rebuilt for it.
using SizeCallback = void (*)(HWND window, int width, int height);

// Mouse, click and focus events of elements (element 0: the background); kind is the element's
// EP_KIND, 0 for element 0.
using ElementEventCallback = void (*)(HWND window, Handle element, WPARAM wParam, LPARAM lParam, int kind);

}  // namespace toolkit
