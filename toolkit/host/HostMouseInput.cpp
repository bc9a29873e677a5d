// Mouse input of a host window: hit testing, hover, the press that takes the capture, clicks,
// double clicks, right-button events, focus by press, dragging by the background and sizing from
// the edges.
#include "toolkit/host/HostMouseInput.h"

#include <windowsx.h>

#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/host/ElementChildren.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

constexpr double kEdgeTolerance = 0.0000001;
// A double click this close to the top of the window toggles maximising, like a caption's.
constexpr int kCaptionBandHeight = 30;

// Sizing bands: the first matching row decides.
constexpr int kTopBand = 7;          // y <= 7
constexpr int kBottomBand = 9;       // y >= H - 9
constexpr int kLeftBand = 7;         // x <= 7
constexpr int kRightBand = 9;        // x >= W - 9
constexpr int kLeftCornerWidth = 9;  // x <= 9 in the top and bottom bands

// System cursor identifiers of the sizing cursors.
constexpr WORD kSizeNwSe = 32642, kSizeNeSw = 32643, kSizeWe = 32644, kSizeNs = 32645;

WORD CursorOfEdge(int edge) {
    switch (edge) {
    case kEdgeTopLeft:
    case kEdgeBottomRight:
        return kSizeNwSe;
    case kEdgeTopRight:
    case kEdgeBottomLeft:
        return kSizeNeSw;
    case kEdgeTop:
    case kEdgeBottom:
        return kSizeNs;
    default:
        return kSizeWe;
    }
}

int EdgeAt(int x, int y, int width, int height) {
    if (y <= kTopBand) {
        if (x <= kLeftCornerWidth) return kEdgeTopLeft;
        if (x >= width - kRightBand) return kEdgeTopRight;
        return kEdgeTop;
    }
    if (y >= height - kBottomBand) {
        if (x <= kLeftCornerWidth) return kEdgeBottomLeft;
        if (x >= width - kRightBand) return kEdgeBottomRight;
        return kEdgeBottom;
    }
    if (x <= kLeftBand) return kEdgeLeft;
    if (x >= width - kRightBand) return kEdgeRight;
    return kEdgeNone;
}

void SendDrag(HWND window) { SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0); }

void SendSize(HWND window, int edge) { SendMessageW(window, WM_SYSCOMMAND, SC_SIZE + edge, 0); }

void PostMaximiseToggle(HWND window) {
    PostMessageW(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
}

bool IsVisibleElement(Handle element) { return ElementAt(element)->EP_VISIBLE == 1; }

}  // namespace

SystemMouseActions DefaultSystemMouseActions() { return {&SendDrag, &SendSize, &PostMaximiseToggle}; }

bool PointInRectF(const RectF& rect, float x, float y) {
    const double px = x, py = y;
    return px - rect.x >= -kEdgeTolerance && py - rect.y >= -kEdgeTolerance &&
           px - (static_cast<double>(rect.x) + rect.width) < -kEdgeTolerance &&
           py - (static_cast<double>(rect.y) + rect.height) < -kEdgeTolerance;
}

Handle ElementFromPoint(const HostWindow& host, Handle parent, float x, float y) {
    const std::vector<Handle> children = ElementChildren(host, parent);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Element* element = ElementAt(*it);
        if (element->EP_VISIBLE != 1 || element->EP_DISABLED != 0) continue;
        if (!PointInRectF(element->EP_RECT, x, y)) continue;
        const Handle deeper = ElementFromPoint(host, *it, x, y);
        return deeper ? deeper : *it;
    }
    return 0;
}

Handle ElementAtScreenPoint(HWND window, POINT screen) {
    const HostWindow* host = FindHostWindow(window);
    RECT rect{};
    if (!host || !GetWindowRect(window, &rect)) return 0;
    return ElementFromPoint(*host, 0, static_cast<float>(screen.x - rect.left), static_cast<float>(screen.y - rect.top));
}

int ResizeBorderHitTest(LPARAM lParam, int width, int height) {
    const int edge = EdgeAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), width, height);
    if (edge != kEdgeNone) ::SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(CursorOfEdge(edge))));
    return edge;
}

int TrackMouseLeave(HWND window, DWORD flags) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = flags;
    track.hwndTrack = window;
    track.dwHoverTime = 0;
    return TrackMouseEvent(&track) ? 1 : 0;
}

// The system moves the focus itself and tells the window that loses it.
void FocusHostWindow(HWND window) {
    if (GetFocus() != window) ::SetFocus(window);
}

bool HostWindow::HandleResizeBorder(UINT msg, LPARAM lParam) {
    if (!HP_RESIZABLE || HP_CAPTURE || (msg != WM_MOUSEMOVE && msg != WM_LBUTTONDOWN) || IsZoomed(HP_WINDOW))
        return false;
    const int edge = ResizeBorderHitTest(lParam, HP_SIZE.cx, HP_SIZE.cy);
    if (edge == kEdgeNone) return false;
    if (HP_HOVER) {
        const Handle hover = HP_HOVER;
        AssignHover(0);
        Deliver(hover, EM_MOUSELEAVE, 0, 0);
    }
    if (msg == WM_LBUTTONDOWN) systemMouse.sizeWindow(HP_WINDOW, edge);
    return true;
}

void HostWindow::OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (HP_BUSY) return;
    // A press while a capture is still in force means the previous press never got its release
    // (it went to another window): that press is over, and this one starts afresh.
    if (HP_CAPTURE && msg == WM_LBUTTONDOWN) OnCaptureLost();
    if (HandleResizeBorder(msg, lParam)) return;
    if (HP_CAPTURE) {
        OnCapturedMouse(msg, wParam, lParam);
        return;
    }
    const Handle hit = ElementFromPoint(*this, 0, static_cast<float>(GET_X_LPARAM(lParam)),
                                        static_cast<float>(GET_Y_LPARAM(lParam)));
    const Handle hover = HP_HOVER;
    // The hover becomes the element under the mouse, unless input handled inside this message's
    // callbacks (a release in a loop that one of them runs) has moved it since: that input came
    // later, and what it left stands.
    const std::uint32_t hoverBefore = hoverChanges_;
    const auto settleHover = [&] {
        if (hoverChanges_ == hoverBefore) AssignHover(IsLiveElement(hit) ? hit : 0);
    };
    if (hover != 0 && hover != hit && IsLiveElement(hover) && IsVisibleElement(hover)) {
        Deliver(hover, EM_MOUSELEAVE, wParam, static_cast<LPARAM>(hit));
        Notify(HP_MOUSELEAVECALLBACK, hover, wParam, lParam);
    }
    switch (msg) {
    case WM_LBUTTONDOWN:
        if (!OnLeftPress(hit, wParam, lParam)) {
            settleHover();
            return;
        }
        break;
    case WM_MOUSEMOVE:
        if (hit != hover) {
            Deliver(hit, EM_MOUSEENTER, wParam, static_cast<LPARAM>(hover));
            Notify(HP_MOUSEENTERCALLBACK, hit, wParam, lParam);
            SetToolTip(hit);
        }
        break;
    case WM_RBUTTONDOWN:
        Notify(HP_RIGHTDOWNCALLBACK, hit, wParam, lParam);
        break;
    case WM_RBUTTONUP:
        Notify(HP_RIGHTUPCALLBACK, hit, wParam, lParam);
        break;
    case WM_LBUTTONUP:
        // The pressed element went while it held the capture: the window lets go of the mouse,
        // or no other window could be clicked.
        if (GetCapture() == HP_WINDOW) ReleaseCapture();
        break;
    default:
        break;
    }
    Deliver(hit, msg, wParam, lParam);
    settleHover();
}

// While captured the pressed element gets every mouse message, marked as its own by its handle
// in wParam; the release decides between a click and leaving.
void HostWindow::OnCapturedMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    const Handle pressed = HP_PRESSED;
    Deliver(pressed, msg, static_cast<WPARAM>(pressed), lParam);
    if (msg != WM_LBUTTONUP) return;
    // Free before letting go: the WM_CAPTURECHANGED that ReleaseCapture sends is the host's own.
    HP_CAPTURE = 0;
    HP_PRESSED = 0;
    if (GetCapture() == HP_WINDOW) ReleaseCapture();
    // The release takes its place among the releases before its callback runs: a release in a
    // loop that the callback runs comes later, and so does its outcome.
    const std::uint32_t hoverBefore = hoverChanges_;
    const auto outcome = releases_.insert(releases_.end(), ReleaseOutcome{pressed, 0, wParam, lParam, false});
    // The mouse-up callback names the pressed element, wherever the release is. It comes after
    // the mouse is let go: a loop it runs may take a new press, which must keep its capture.
    Notify(HP_MOUSEUPCALLBACK, pressed, wParam, lParam);
    const Handle hit = ElementFromPoint(*this, 0, static_cast<float>(GET_X_LPARAM(lParam)),
                                        static_cast<float>(GET_Y_LPARAM(lParam)));
    outcome->hit = hit;
    outcome->settled = true;
    // Input handled in the callback's loop came later: the hover it left stands.
    if (hoverChanges_ == hoverBefore) AssignHover(IsLiveElement(hit) ? hit : 0);
    DeliverReleases();
}

void HostWindow::DeliverReleases() {
    while (!releases_.empty() && releases_.front().settled) {
        const ReleaseOutcome release = releases_.front();
        releases_.pop_front();
        // Delivered in its order, the outcome may come after its elements went.
        const Handle pressed = release.pressed;
        const Handle hit = IsLiveElement(release.hit) ? release.hit : 0;
        if (release.hit != 0 && release.hit == pressed) {
            if (hit == 0) continue;
            Deliver(hit, EM_CLICK, static_cast<WPARAM>(hit), release.lParam);
            Notify(HP_CLICKCALLBACK, hit, release.wParam, release.lParam);
        } else if (IsLiveElement(pressed) && IsVisibleElement(pressed)) {
            Deliver(pressed, EM_MOUSELEAVE, release.wParam, static_cast<LPARAM>(hit));
            Notify(HP_MOUSELEAVECALLBACK, pressed, release.wParam, release.lParam);
            Deliver(hit, EM_MOUSEENTER, release.wParam, static_cast<LPARAM>(pressed));
            Notify(HP_MOUSEENTERCALLBACK, hit, release.wParam, release.lParam);
            SetToolTip(hit);
        }
    }
}

bool HostWindow::OnLeftPress(Handle hit, WPARAM wParam, LPARAM lParam) {
    FocusHostWindow(HP_WINDOW);
    const bool doubleClick = wParam == DBLCLK_MARKER;
    if (hit == 0) {
        if (doubleClick) {
            if (GET_Y_LPARAM(lParam) < kCaptionBandHeight && (HP_CAPTIONFLAGS & kCaptionMaximise))
                ToggleMaximisedByCaption();
        } else if (HP_DRAGBYBACKGROUND) {
            systemMouse.dragWindow(HP_WINDOW);
        }
        return true;
    }
    const LRESULT query = Deliver(hit, EM_QUERYCAPTURE, 0, 0);
    if (!IsLiveElement(hit)) return true;
    const bool interactive = ElementAt(hit)->EP_INTERACTIVE != 0;
    if (query != -1 || interactive) {
        // The capture comes before the callbacks: one that runs a modal loop (a message box) has
        // the release handled inside it, and that release must find the press it ends, or the
        // window would keep the mouse with the button up.
        HP_CAPTURE = 1;
        HP_PRESSED = hit;
        const std::uint32_t press = ++pressCount_;
        SetCapture(HP_WINDOW);
        Notify(HP_MOUSEDOWNCALLBACK, hit, wParam, lParam);
        if (interactive && IsLiveElement(hit) && hit != HP_FOCUS) MoveFocusByMouse(hit, wParam, lParam);
        if (doubleClick) Notify(HP_DOUBLECLICKCALLBACK, hit, wParam, lParam);
        // The press may have ended in a callback (its element went, the capture was lost, or the
        // button came up in a loop the callback ran): the window then lets go of the mouse, and
        // the element, which already had its release, must not be pressed after it.
        const bool stillPressed = HP_CAPTURE && HP_PRESSED == hit && pressCount_ == press;
        if (!HP_CAPTURE && GetCapture() == HP_WINDOW) ReleaseCapture();
        return stillPressed;
    }
    // The title takes no capture; a double click on it acts as one on the caption band.
    const int titleBits = kCaptionTitle | kCaptionMaximise;
    if (doubleClick && HP_TITLE.IsCreated() && hit == HP_TITLE.Self() && (HP_CAPTIONFLAGS & titleBits) == titleBits) {
        ToggleMaximisedByCaption();
        return true;
    }
    if (HP_DRAGBYBACKGROUND) systemMouse.dragWindow(HP_WINDOW);
    return true;
}

void HostWindow::MoveFocusByMouse(Handle element, WPARAM wParam, LPARAM lParam) {
    const Handle old = HP_FOCUS;
    HP_FOCUS = element;
    HP_KEYFOCUS = 0;
    Deliver(old, EM_KILLFOCUS, wParam, static_cast<LPARAM>(element));
    Notify(HP_LOSTFOCUSCALLBACK, old, wParam, lParam);
    Deliver(element, EM_SETFOCUS, wParam, static_cast<LPARAM>(old));
    Notify(HP_GOTFOCUSCALLBACK, element, wParam, lParam);
}

void HostWindow::OnMouseLeave() {
    HP_TRACKING = 0;
    // A press in force keeps the mouse: the pointer may come back before the release, and a drag
    // follows it past the window's edge. The release, which the capture brings here wherever it
    // happens, settles the press and the hover. Only a press whose capture went elsewhere
    // unnoticed ends here: its release will not come.
    if (HP_CAPTURE) {
        if (GetCapture() == HP_WINDOW) return;
        OnCaptureLost();
    }
    if (const Handle hover = HP_HOVER) {
        AssignHover(0);
        Deliver(hover, EM_MOUSELEAVE, 0, 0);
        Notify(HP_MOUSELEAVECALLBACK, hover, 0, 0);
    }
}

// The system's capture went elsewhere while an element was pressed: the release will never come
// here, so the press ends now and the element learns that the mouse left it.
void HostWindow::OnCaptureLost() {
    if (!HP_CAPTURE) return;
    const Handle pressed = HP_PRESSED;
    HP_CAPTURE = 0;
    HP_PRESSED = 0;
    if (HP_HOVER == pressed) AssignHover(0);
    if (!IsLiveElement(pressed)) return;
    Deliver(pressed, EM_MOUSELEAVE, 0, 0);
    Notify(HP_MOUSELEAVECALLBACK, pressed, 0, 0);
}

}  // namespace toolkit
