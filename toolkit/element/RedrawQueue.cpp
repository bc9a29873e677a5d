#include "toolkit/element/RedrawQueue.h"

#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/Composition.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
GpGraphics* RedrawQueue::Init(HWND window, Handle host, GpGraphics* graphics) {
    window_ = window;
    host_ = host;
    graphics_ = graphics;
    return graphics_;
}

void RedrawQueue::Clear() {
    entries_.clear();
    flushing_ = 0;
    // Cleared when the host lets go: its graphics is freed next, and a later Add must reach
    // neither.
    window_ = nullptr;
    host_ = 0;
    graphics_ = nullptr;
}

void RedrawQueue::Add(const RectF* rect, int mode) {
    if (!rect || host_ == 0) return;
    const Entry entry{*rect, mode};
    switch (mode) {
    case kRedrawAppend:
        entries_.push_back(entry);
        break;
    case kRedrawAtOnce: {
        // A layered window is shown by the flush that follows (or by the one running), so
        // presenting here as well would show it twice.
        HostWindow& host = *HostAt(host_);
        PaintElementArea(window_, entry.rect, host, graphics_, host.HP_BACKALPHA != -1 ? 0 : 1);
        break;
    }
    case kRedrawPrepend:
        entries_.push_front(entry);
        break;
    default:
        break;
    }
    // An Add made while a flush composes (an element answering a message) only queues; the running
    // flush picks it up.
    if (flushing_ == 0) Flush();
}

int RedrawQueue::Flush() {
    if (host_ == 0) return 0;
    HostWindow& host = *HostAt(host_);
    flushing_ = 1;
    const bool layered = host.HP_BACKALPHA != -1;
    while (!entries_.empty()) {
        // Taken off first: composing may put new entries at the front.
        const Entry entry = entries_.front();
        entries_.pop_front();
        PaintElementArea(window_, entry.rect, host, graphics_, layered ? 0 : 1);
    }
    int result = 0;
    if (layered) {
        if (host.HP_BUSY != 0) result = host.HP_BUSY;
        else PresentLayeredChanges(window_, host);
    }
    flushing_ = 0;
    return result;
}

}  // namespace toolkit
