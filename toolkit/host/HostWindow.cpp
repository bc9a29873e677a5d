#include "toolkit/host/HostWindow.h"

#include <memory>

#include "toolkit/base/WindowLookup.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/DibSurface.h"

namespace toolkit {

HostWindow::~HostWindow() {
    // Elements that outlive their host must not reach back into it.
    for (const Handle element : liveElements_) ElementAt(element)->EP_HOST = 0;
    FreeBackBuffer(HP_WINDOW, HP_MEMDC, HP_GRAPHICS, HP_DIB, HP_OLDBITMAP);
    FreeDibSurface(HP_WINDOW, HP_BACKDC, HP_BACKDIB, HP_BACKOLDBITMAP);
    if (HP_CLIPREGION) gdip::GdipDeleteRegion(HP_CLIPREGION);
    HP_CLIPREGION = nullptr;
}

void HostWindow::QueueRedraw(const RectF* rect, int mode) {
    const RectF copy = CopyRectF(rect);
    HP_REDRAWQUEUE.Add(&copy, mode);
}

void HostWindow::SetToolTip(Handle, const std::string&) {}

std::optional<LRESULT> HostWindow::HandleElementMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case EM_PACKED:
        return OnPacked(wParam, lParam);
    case EM_INVALIDATE: {
        const int mode = static_cast<int>(wParam & ~kInvalidateOwnsRect);
        std::unique_ptr<RectF> owned((wParam & kInvalidateOwnsRect) ? reinterpret_cast<RectF*>(lParam) : nullptr);
        if (lParam) QueueRedraw(reinterpret_cast<const RectF*>(lParam), mode);
        if (mode == kRedrawAtOnce) return 0;
        return std::nullopt;
    }
    case EM_MOVED:
        return OnMoved(wParam, lParam);
    case WM_TIMER:
        // Element timers carry the element's handle as their identifier.
        if (IsLiveElement(wParam)) DispatchElementMessage(wParam, WM_TIMER, wParam, lParam);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

LRESULT HostWindow::OnPacked(WPARAM wParam, LPARAM lParam) {
    auto* block = reinterpret_cast<PackedMessage*>(lParam);
    if (!block) return 0;
    std::unique_ptr<PackedMessage> owned(block->owner == PackedBlockOwner::kReceiver ? block : nullptr);
    if (block->operation) {
        // Operations are carried only by synchronous sends, whose sender waits with its state.
        return owned ? 0 : block->operation(block->context);
    }
    // A message for an element that is gone (or never was one of ours) is dropped.
    if (!IsLiveElement(wParam)) return 0;
    return DispatchElementMessage(wParam, block->message, block->wParam, block->lParam);
}

LRESULT HostWindow::OnMoved(WPARAM wParam, LPARAM lParam) {
    if (!IsLiveElement(wParam)) return 1;
    DispatchElementMessage(wParam, EM_MOVED, 0, 0);
    if (lParam != 1) return 1;
    if (HP_BUSY) return 0;
    // The element may have gone while it answered.
    if (!IsLiveElement(wParam)) return 1;
    const Element* element = ElementAt(wParam);
    const RectF oldRect = element->EP_OLDRECT;
    const RectF newRect = element->EP_RECT;
    PaintElementArea(HP_WINDOW, oldRect, *this, HP_GRAPHICS, 1);
    PaintElementArea(HP_WINDOW, newRect, *this, HP_GRAPHICS, 1);
    return 1;
}

HostWindow* HostOfWindow(HWND window) {
    const Handle host = GetHostOfWindow(window);
    return host ? static_cast<HostWindow*>(reinterpret_cast<ToolkitObject*>(host)) : nullptr;
}

Handle GetKeyFocusElement(Handle host) { return GetObjectField(host, &HostWindow::HP_KEYFOCUS); }

}  // namespace toolkit
