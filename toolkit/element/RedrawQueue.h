#pragma once
// The rectangles of a host window waiting to be recomposed from the background and the element
// tree, and presented. One queue lives inside every host.
#include <windows.h>

#include <atomic>
#include <deque>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"

namespace toolkit {

class RedrawQueue : public ToolkitObject {
public:
    struct Entry {
        RectF rect;
        int mode;
    };

    // Binds the queue to the window, its host and the back-buffer graphics; gives the graphics.
    GpGraphics* Init(HWND window, Handle host, GpGraphics* graphics);
    // Drops every entry, clears the flushing flag and forgets the window, host and graphics: until
    // the next Init, Add and Flush do nothing.
    void Clear();
    // Mode 0 appends a copy of the rectangle, 2 puts it first, 1 composes and presents it at once;
    // then the queue is flushed unless a flush is already running (which picks the entry up).
    void Add(const RectF* rect, int mode);
    // 1 when no Flush is running.
    int IsIdle() const { return flushing_.load() ? 0 : 1; }
    // Composes every entry in order; a layered host is presented once at the end, a host that is
    // not layered once per rectangle. Gives 0, or the host's busy value when it skipped presenting.
    int Flush();

private:
    HWND window_ = nullptr;
    Handle host_ = 0;
    GpGraphics* graphics_ = nullptr;
    std::deque<Entry> entries_;
    // Read by other threads that wait for the queue to be idle.
    std::atomic<int> flushing_{0};
};

}  // namespace toolkit
