// The host's window procedure: the owner's message callback, the element messages, the borderless
// window's own behaviour, and the routing of mouse and key input; plus the callback setters.
#include <bit>
#include <cstdint>

#include "toolkit/base/WorkArea.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/HostMouseInput.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/host/WindowStyles.h"

namespace toolkit {
namespace {

// A maximised borderless window reaches 7 pixels past the work area on every side, where a framed
// window's border would lie.
constexpr int kMaximisedOverhang = 7;
constexpr int kCaptionButtonWidth = 28;
constexpr int kCloseButtonExtraWidth = 11;  // the close button is 39 wide
constexpr int kMinimumTrackMargin = 36;
constexpr int kMinimumTrackHeight = 38;
// Caption flag bits that each make one caption button (close, maximise, minimise and the rest).
constexpr int kCaptionButtonBits = 0x1FC;

}  // namespace

LRESULT HostWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const OnStack onStack(*this);
    if (HP_MESSAGECALLBACK) {
        const LRESULT answer = HP_MESSAGECALLBACK(HP_WINDOW, msg, wParam, lParam);
        if (answer != -1) return answer;
    }
    if (const auto answer = HandleElementMessage(msg, wParam, lParam)) return *answer;
    if (const auto answer = HandleWindowMessage(msg, wParam, lParam)) return *answer;
    return PassOn(msg, wParam, lParam);
}

// Gives the answer of a message finished here; nothing for one that goes on to the replaced
// procedure, after whatever the host did with it.
std::optional<LRESULT> HostWindow::HandleWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DESTROY:
        OnDestroy(HP_WINDOW);
        return std::nullopt;
    case WM_SIZE:
        OnSize(HP_WINDOW, wParam, lParam);
        return std::nullopt;
    case WM_ACTIVATE:
        OnActivate(wParam, lParam);
        return std::nullopt;
    case WM_PAINT:
        PaintFromBackBuffer();
        return std::nullopt;
    case WM_SETTEXT:
        return OnSetText(wParam, lParam);
    case WM_CLOSE:
        return OnClose(wParam, lParam);
    case WM_SETCURSOR:
        if (OnSetCursor(wParam)) return 1;
        return std::nullopt;
    case WM_GETMINMAXINFO:
        if (lParam) OnMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_STYLECHANGED:
        // The window never regains a caption or a border.
        RemoveWindowStyle(HP_WINDOW, WS_DLGFRAME, false);
        RemoveWindowStyle(HP_WINDOW, WS_BORDER, false);
        return std::nullopt;
    case WM_NCCALCSIZE:
        // The proposed rectangle stays as it is: the whole window is client area.
        if (wParam) return 1;
        return std::nullopt;
    case WM_NCACTIVATE:
        return 1;  // there is no non-client area to draw
    case WM_SYSCHAR:
        if (OnSysChar(msg, wParam, lParam)) return 0;
        return std::nullopt;
    case WM_KEYDOWN:
        OnKeyDown(msg, wParam, lParam);
        return std::nullopt;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEWHEEL:
    case WM_COMMAND:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        Deliver(HP_FOCUS, msg, wParam, lParam);
        return std::nullopt;
    case WM_IME_COMPOSITION:
        // An element that took the result string answers: passed on, the system would send the
        // result again as WM_CHAR.
        if (IsLiveElement(HP_FOCUS) && Deliver(HP_FOCUS, msg, wParam, lParam) != -1) return 0;
        return std::nullopt;
    case WM_MOUSEMOVE:
        if (!HP_TRACKING) HP_TRACKING = TrackMouseLeave(HP_WINDOW, TME_LEAVE);
        OnMouseMessage(msg, wParam, lParam);
        return std::nullopt;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        OnMouseMessage(msg, wParam, lParam);
        return std::nullopt;
    case WM_LBUTTONDBLCLK:
        // Elements see a double click as a second press, marked.
        SendMessageW(HP_WINDOW, WM_LBUTTONDOWN, DBLCLK_MARKER, lParam);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return std::nullopt;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != HP_WINDOW) OnCaptureLost();
        return std::nullopt;
    case EM_REGISTERACCESSKEY:
        return RegisterAccessKey(static_cast<Handle>(wParam), static_cast<std::uint32_t>(lParam));
    case EM_SETFOCUS:
        if (lParam) SetFocus(static_cast<Handle>(lParam));
        return std::nullopt;
    case EM_PRESENT:
        // Through the present bookkeeping: the next partial present must not show again what
        // this one showed, and nothing is shown while the host is busy.
        Invalidate();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Deactivation ends a capture (the pressed element loses the focus look but stays pressed, so
// that activation gives it back); the hover element is told the mouse left but stays the hover.
void HostWindow::OnActivate(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        Deliver(HP_HOVER, EM_MOUSELEAVE, wParam, lParam);
        if (HP_CAPTURE) {
            Deliver(HP_PRESSED, EM_KILLFOCUS, wParam, lParam);
            HP_CAPTURE = 0;  // before ReleaseCapture: its WM_CAPTURECHANGED is the host's own
            if (GetCapture() == HP_WINDOW) ReleaseCapture();
        }
        return;
    }
    Deliver(HP_PRESSED, EM_SETFOCUS, wParam, lParam);
}

void HostWindow::OnMinMaxInfo(MINMAXINFO* info) const {
    WorkArea area;
    GetWorkArea(area);
    info->ptMaxSize = {area.width + 2 * kMaximisedOverhang, area.height + 2 * kMaximisedOverhang};
    info->ptMaxPosition = {area.left - kMaximisedOverhang, area.top - kMaximisedOverhang};
    // Narrow enough to keep every caption button.
    const int buttons = std::popcount(static_cast<unsigned>(HP_CAPTIONFLAGS & kCaptionButtonBits));
    const int closeExtra = (HP_CAPTIONFLAGS & kCaptionClose) ? kCloseButtonExtraWidth : 0;
    info->ptMinTrackSize = {kCaptionButtonWidth * buttons + kMinimumTrackMargin + closeExtra, kMinimumTrackHeight};
}

bool HostWindow::OnSetCursor(WPARAM wParam) {
    if (reinterpret_cast<HWND>(wParam) != HP_WINDOW) return false;
    HCURSOR cursor = HP_DEFAULTCURSOR;
    if (IsLiveElement(HP_HOVER) && ElementAt(HP_HOVER)->EP_CURSOR) cursor = ElementAt(HP_HOVER)->EP_CURSOR;
    ::SetCursor(cursor);
    return true;
}

LRESULT HostWindow::Deliver(Handle element, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsLiveElement(element)) return 0;
    return DispatchElementMessage(element, msg, wParam, lParam);
}

void HostWindow::Notify(ElementEventCallback routine, Handle element, WPARAM wParam, LPARAM lParam) {
    const int kind = IsLiveElement(element) ? ElementAt(element)->EP_KIND : 0;
    CallRoutine(routine, HP_WINDOW, IsLiveElement(element) ? element : Handle{0}, wParam, lParam, kind);
}

HCURSOR HostWindow::SetDefaultCursor(std::uintptr_t cursor, std::optional<bool> isHandle) {
    HP_DEFAULTCURSOR = isHandle.value_or(false) ? reinterpret_cast<HCURSOR>(cursor)
                                                : LoadCursorW(nullptr, MAKEINTRESOURCEW(cursor));
    return HP_DEFAULTCURSOR;
}

void HostWindow::Invalidate(std::optional<RectF> rect) {
    // The back buffer and the record of what it holds unshown belong to the window's thread.
    RunOnWindowThread(HP_WINDOW, [&] {
        const RectF whole{0, 0, static_cast<float>(HP_SIZE.cx), static_cast<float>(HP_SIZE.cy)};
        PresentArea(HP_WINDOW, *this, rect.value_or(whole));
    });
}

WindowMessageCallback HostWindow::SetMessageCallback(WindowMessageCallback routine) {
    return HP_MESSAGECALLBACK = routine;
}
ElementEventCallback HostWindow::SetMouseDownCallback(ElementEventCallback routine) {
    return HP_MOUSEDOWNCALLBACK = routine;
}
ElementEventCallback HostWindow::SetMouseUpCallback(ElementEventCallback routine) {
    return HP_MOUSEUPCALLBACK = routine;
}
ElementEventCallback HostWindow::SetClickCallback(ElementEventCallback routine) { return HP_CLICKCALLBACK = routine; }
ElementEventCallback HostWindow::SetDoubleClickCallback(ElementEventCallback routine) {
    return HP_DOUBLECLICKCALLBACK = routine;
}
ElementEventCallback HostWindow::SetRightDownCallback(ElementEventCallback routine) {
    return HP_RIGHTDOWNCALLBACK = routine;
}
ElementEventCallback HostWindow::SetRightUpCallback(ElementEventCallback routine) {
    return HP_RIGHTUPCALLBACK = routine;
}
ElementEventCallback HostWindow::SetMouseLeaveCallback(ElementEventCallback routine) {
    return HP_MOUSELEAVECALLBACK = routine;
}
ElementEventCallback HostWindow::SetMouseEnterCallback(ElementEventCallback routine) {
    return HP_MOUSEENTERCALLBACK = routine;
}
ElementEventCallback HostWindow::SetGotFocusCallback(ElementEventCallback routine) {
    return HP_GOTFOCUSCALLBACK = routine;
}
ElementEventCallback HostWindow::SetLostFocusCallback(ElementEventCallback routine) {
    return HP_LOSTFOCUSCALLBACK = routine;
}

}  // namespace toolkit
