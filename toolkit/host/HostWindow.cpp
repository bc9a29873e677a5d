#include "toolkit/host/HostWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "toolkit/base/WindowLookup.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/MessageBlocks.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/DibSurface.h"

namespace toolkit {

namespace {

// The release rule broken (HostWindow.h): going on would take the host apart under a call that is
// still under way, or beside the thread that owns its window.
[[noreturn]] void EndWithReleaseRule() {
    std::fputs("toolkit: a HostWindow was released against its rule: release it on the thread that attached "
               "it, outside its own calls, or once its window is gone and none of its calls is under way "
               "(HostWindow.h)\n",
               stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace

HostWindow::~HostWindow() {
    // Read before the count: a detach seen here was made inside a call, which the count then still
    // shows unless that call is over.
    const bool attached = attached_.load();
    if (callsUnderWay_.load() > 0) EndWithReleaseRule();
    if (attached && windowThread_ != GetCurrentThreadId()) EndWithReleaseRule();
    if (attached && IsWindow(HP_WINDOW)) OnDestroy(HP_WINDOW);
    // Elements that outlive their host must not reach back into it, nor into each other's links:
    // they are left not created, so that a later Create builds them anew.
    for (const Handle handle : liveElements_) {
        Element* element = ElementAt(handle);
        element->EP_HOST = 0;
        element->EP_HANDLE = 0;
        element->EP_PARENT = element->EP_FIRSTCHILD = element->EP_LASTCHILD = 0;
        element->EP_PREVSIBLING = element->EP_NEXTSIBLING = 0;
    }
    liveElements_.clear();
    FreeBackBuffer(HP_WINDOW, HP_MEMDC, HP_GRAPHICS, HP_DIB, HP_OLDBITMAP);
    FreeDibSurface(HP_WINDOW, HP_BACKDC, HP_BACKDIB, HP_BACKOLDBITMAP);
    FreeDibSurface(HP_WINDOW, HP_FADEDC, HP_FADEDIB, HP_FADEOLDBITMAP);
    SetElementClip(nullptr);
    DropBackImage();
}

LRESULT HostWindow::PassOn(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!HP_OLDWNDPROC) return DefWindowProcW(HP_WINDOW, msg, wParam, lParam);
    return CallWindowProcW(HP_OLDWNDPROC, HP_WINDOW, msg, wParam, lParam);
}

// A window that is not layered shows the back buffer; a layered one is drawn by the system from
// its layered bitmap.
void HostWindow::PaintFromBackBuffer() {
    PAINTSTRUCT paint{};
    if (!BeginPaint(HP_WINDOW, &paint)) return;
    const RECT& r = paint.rcPaint;
    BitBlt(HP_WINDOWDC, r.left, r.top, r.right - r.left, r.bottom - r.top, HP_MEMDC, r.left, r.top, SRCCOPY);
    EndPaint(HP_WINDOW, &paint);
}

int HostWindow::BackgroundDrag(std::optional<int> flag) {
    if (flag) HP_DRAGBYBACKGROUND = *flag;
    return HP_DRAGBYBACKGROUND;
}

int HostWindow::CornerRadius(std::optional<int> radius) {
    if (radius) HP_CORNERRADIUS = *radius;
    return HP_CORNERRADIUS;
}

void HostWindow::SetShadowColour(std::int32_t colour) { HP_SHADOWCOLOUR = colour; }

PaintCallback HostWindow::SetPaintCallback(PaintCallback routine) { return HP_PAINTCALLBACK = routine; }

SizeCallback HostWindow::SetSizeCallback(SizeCallback routine) { return HP_SIZECALLBACK = routine; }

void HostWindow::QueueRedraw(const RectF* rect, int mode) {
    // The queue composes into the back buffer, which belongs to the window's thread.
    RunOnWindowThread(HP_WINDOW, [&] {
        const OnStack onStack(*this);  // composing reaches element handlers
        const RectF copy = CopyRectF(rect);
        HP_REDRAWQUEUE.Add(&copy, mode);
    });
}

void HostWindow::ForgetElement(Element& element) {
    Children().Remove(element);
    const Handle self = element.Self();
    if (HP_PRESSED == self) {
        HP_PRESSED = 0;
        HP_CAPTURE = 0;
    }
    if (HP_FOCUS == self) HP_FOCUS = 0;
    if (HP_HOVER == self) HP_HOVER = 0;
    if (HP_KEYFOCUS == self) HP_KEYFOCUS = 0;
    std::erase_if(HP_ACCESSKEYTABLE, [self](const AccessKeyEntry& entry) { return entry.element == self; });
}

std::optional<LRESULT> HostWindow::HandleElementMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case EM_PACKED:
        return OnPacked(wParam, lParam);
    case EM_INVALIDATE: {
        const int mode = static_cast<int>(wParam & ~kInvalidateOwnsRect);
        // Whether the copy is ours to free is the registry's word, not the sender's bit.
        auto* rect = reinterpret_cast<RectF*>(lParam);
        const MessageBlockClaimScope claim(rect, MessageBlockKind::kRect, HP_WINDOW);
        if (claim.Get() == MessageBlockClaim::kUnknown) return 0;
        const std::unique_ptr<RectF> owned(claim.Get() == MessageBlockClaim::kOwned ? rect : nullptr);
        QueueRedraw(rect, mode);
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
    // Only a block handed out to this window is read, run or freed.
    const MessageBlockClaimScope claim(block, MessageBlockKind::kPacked, HP_WINDOW);
    if (claim.Get() == MessageBlockClaim::kUnknown) return 0;
    const std::unique_ptr<PackedMessage> owned(claim.Get() == MessageBlockClaim::kOwned ? block : nullptr);
    if (block->operation) {
        // Operations are carried only by synchronous sends, whose sender waits with its state.
        return owned ? 0 : block->operation(block->context);
    }
    // A message for an element that is gone (or never was one of ours) is dropped.
    if (!IsLiveElement(wParam)) return 0;
    // The element gave up the focus and has it again by now (hidden, shown and focused within
    // one handler): the kill-focus posted then is no longer true.
    if (owned && block->message == EM_KILLFOCUS && wParam == HP_FOCUS) return 0;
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
    PaintElementArea(HP_WINDOW, oldRect, *this, HP_GRAPHICS, 0);
    PaintElementArea(HP_WINDOW, newRect, *this, HP_GRAPHICS, 0);
    // A layered window shows both rectangles with one present; another gets one blit for each.
    PresentArea(HP_WINDOW, *this, oldRect);
    if (HP_BACKALPHA == -1) PresentArea(HP_WINDOW, *this, newRect);
    return 1;
}

HostWindow* FindHostWindow(HWND window) {
    HostWindow* host = ObjectFromHandle<HostWindow>(GetHostOfWindow(window));
    return host && host->HP_WINDOW == window ? host : nullptr;
}

Handle GetKeyFocusElement(Handle host) { return GetObjectField(host, &HostWindow::HP_KEYFOCUS); }

}  // namespace toolkit
