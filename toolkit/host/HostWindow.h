#pragma once
// The host window: the object that turns an ordinary window into the toolkit's drawing surface and
// keeps the element tree, the back buffer, the saved background and the redraw queue.
//
// This holds the host's state that element painting and the element tree read and write, and the
// host's handling of the element messages (EM_PACKED, EM_INVALIDATE, EM_MOVED, element WM_TIMER).
// Attaching to a window, the window procedure and the input paths build on it.
#include <windows.h>

#include <optional>
#include <string>
#include <unordered_set>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/element/RedrawQueue.h"

namespace toolkit {

class HostWindow : public ToolkitObject {
public:
    HostWindow() = default;
    // Frees the buffers that are still held.
    ~HostWindow() override;

    // ---- Fields, readable and writable through a handle.
    HWND HP_WINDOW = nullptr;
    Handle HP_HANDLE = 0;
    WNDPROC HP_OLDWNDPROC = nullptr;
    Handle HP_FOCUS = 0;
    Handle HP_HOVER = 0;
    Handle HP_PRESSED = 0;
    int HP_CAPTURE = 0;
    int HP_BUSY = 0;  // 1 while rendering, detaching or animating: nothing is composed or presented
    HDC HP_WINDOWDC = nullptr;
    HDC HP_MEMDC = nullptr;  // back buffer
    HBITMAP HP_DIB = nullptr;
    HGDIOBJ HP_OLDBITMAP = nullptr;
    GpGraphics* HP_GRAPHICS = nullptr;
    HDC HP_BACKDC = nullptr;  // copy of the rendered background
    HBITMAP HP_BACKDIB = nullptr;
    HGDIOBJ HP_BACKOLDBITMAP = nullptr;
    GpImage* HP_BACKIMAGE = nullptr;  // background picture, or none
    std::uint32_t HP_BACKCOLOUR = 0;  // 0x00BBGGRR
    Handle HP_FIRSTCHILD = 0;
    Handle HP_LASTCHILD = 0;
    int HP_BACKALPHA = 0;  // -1: the window is not layered
    SIZE HP_SIZE{};
    GpRegion* HP_CLIPREGION = nullptr;  // clip of element painting (the rounded inner area)
    Handle HP_KEYFOCUS = 0;
    RedrawQueue HP_REDRAWQUEUE;

    // ---- Live elements: every handle that arrives in a message is checked against them.
    void RegisterElement(Handle element) { liveElements_.insert(element); }
    void UnregisterElement(Handle element) { liveElements_.erase(element); }
    bool IsLiveElement(Handle element) const { return element != 0 && liveElements_.count(element) != 0; }

    // Queues a copy of the rectangle with a redraw mode (0 append, 1 at once, 2 prepend).
    void QueueRedraw(const RectF* rect, int mode);

    // The host's handling of the element messages: EM_PACKED, EM_INVALIDATE, EM_MOVED and element
    // timers (WM_TIMER). Gives the answer when the message is finished here, nothing when it goes
    // on to the replaced window procedure.
    std::optional<LRESULT> HandleElementMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // Shows an element's tooltip text; the tooltip window belongs to the keyboard and tooltip code.
    virtual void SetToolTip(Handle element, const std::string& text);

private:
    LRESULT OnPacked(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoved(WPARAM wParam, LPARAM lParam);

    std::unordered_set<Handle> liveElements_;
};

// The host attached to a window, or nullptr.
HostWindow* HostOfWindow(HWND window);

// The element focused by keyboard (HP_KEYFOCUS) of a host; 0 for host 0.
Handle GetKeyFocusElement(Handle host);

}  // namespace toolkit
