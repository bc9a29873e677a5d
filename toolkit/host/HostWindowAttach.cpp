// Attaching a host to its window, following the window's size, and letting go of it again.
#include <cstddef>
#include <vector>

#include "toolkit/base/WindowLookup.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/MessageBlocks.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/host/WindowStyles.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace toolkit {
namespace {

constexpr int kDefaultCornerRadius = 7;
constexpr int kToolTipMaxWidth = 1024;
// The tool description in the size that every common-controls version accepts.
constexpr UINT kToolInfoSize = offsetof(TOOLINFOA, lParam) + sizeof(LPARAM);
#if defined(__i386__)
static_assert(kToolInfoSize == 44, "the tool record common controls 5 and 6 both accept on 32-bit Windows");
#endif

// Every window with a host has this procedure; it finds its host through the window property, so
// no code is generated per window.
LRESULT CALLBACK HostWindowProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    HostWindow* host = FindHostWindow(window);
    if (!host) return DefWindowProcW(window, msg, wParam, lParam);
    return host->WindowProc(msg, wParam, lParam);
}

// The tooltip class exists only once the common controls are initialised.
void InitToolTipClass() {
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof controls;
        controls.dwICC = ICC_WIN95_CLASSES;
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)initialised;
}

int CaptionFlagsFromStyle(HWND window) {
    int flags = kCaptionIcon | kCaptionTitle | kCaptionClose;
    if (HasWindowStyle(window, WS_MAXIMIZEBOX, false)) flags |= kCaptionMaximise;
    if (HasWindowStyle(window, WS_MINIMIZEBOX, false)) flags |= kCaptionMinimise;
    return flags;
}

}  // namespace

bool HostWindow::Attach(HWND window, std::optional<std::span<const std::uint8_t>> image,
                        std::optional<std::int32_t> colour, std::optional<int> captionFlags,
                        std::optional<int> backAlpha, std::optional<int> imageMode, std::optional<int> cornerRadius,
                        std::optional<bool> resizable, std::optional<bool> dragByBackground,
                        std::optional<bool> edgeFade, std::optional<bool> blurBehind, std::optional<RECT> nineGrid,
                        std::optional<HWND> sharedBackWindow) {
    // One host serves one window, and one window has one host: a second host would route the
    // window's messages back into the first procedure forever.
    if (!window || !IsWindow(window) || attached_ || GetHostOfWindow(window) != 0) return false;
    // The buffers, the timers and the procedure belong to the window's thread; from any other the
    // window would be painted and subclassed under its owner's feet.
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;

    const bool hadSizingFrame = HasWindowStyle(window, WS_THICKFRAME, false);
    const int alpha = backAlpha.value_or(-1);
    const bool blur = blurBehind ? (*blurBehind && alpha != -1) : WindowsMajorVersion() == 6;

    if (sharedBackWindow) HP_SHAREDBACKWINDOW = *sharedBackWindow;
    HP_WINDOW = window;
    HP_BACKALPHA = alpha;
    HP_IMAGEMODE = imageMode.value_or(0);
    HP_EDGEFADE = edgeFade.value_or(true) ? 1 : 0;
    HP_CORNERRADIUS = cornerRadius.value_or(kDefaultCornerRadius);
    HP_RESIZABLE = resizable.value_or(hadSizingFrame) ? 1 : 0;
    HP_DRAGBYBACKGROUND = dragByBackground.value_or(true) ? 1 : 0;
    HP_BLURBEHIND = blur ? 1 : 0;
    HP_NINEGRID = nineGrid.value_or(RECT{});

    int flags = 0;
    if (!captionFlags) {
        AddWindowStyle(window, WS_SYSMENU, false);
        flags = CaptionFlagsFromStyle(window);
    } else if (*captionFlags & kCaptionFromStyle) {
        AddWindowStyle(window, WS_SYSMENU, false);
        flags = *captionFlags | CaptionFlagsFromStyle(window);
    } else if (*captionFlags != 0) {
        AddWindowStyle(window, WS_SYSMENU, false);
        flags = *captionFlags;
    }
    HP_CAPTIONFLAGS = flags | kCaptionShadow;

    AddWindowStyle(window, WS_POPUP, false);
    HP_HANDLE = Self();
    SetPropW(window, kHostProperty, reinterpret_cast<HANDLE>(HP_HANDLE));
    attached_ = true;
    windowThread_ = GetCurrentThreadId();
    HP_DEFAULTCURSOR = ArrowCursor();

    RemoveWindowStyle(window, WS_THICKFRAME, false);
    RemoveWindowStyle(window, WS_DLGFRAME, false);
    RemoveWindowStyle(window, WS_BORDER, false);
    if (!(HP_CAPTIONFLAGS & kCaptionMinimise)) RemoveWindowStyle(window, WS_MINIMIZEBOX, false);
    if (!(HP_CAPTIONFLAGS & kCaptionMaximise)) RemoveWindowStyle(window, WS_MAXIMIZEBOX, false);

    HP_SIZE = GetOuterSize(window);
    HP_WINDOWDC = GetDC(window);
    BuildBuffers();
    if (HP_BACKALPHA != -1) AddWindowStyle(window, WS_EX_LAYERED, true);
    HP_REDRAWQUEUE.Init(window, HP_HANDLE, HP_GRAPHICS);

    HP_OLDWNDPROC = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostWindowProcedure)));
    // The frame the window was made with stays its non-client area until the system asks again:
    // without this, mouse messages arrive in a client area offset from the drawn elements.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    HP_BUSY = 1;
    CreateCaptionParts();
    HP_BUSY = 0;
    RenderBackground(image.value_or(std::span<const std::uint8_t>{}), colour.value_or(-1), kPresentNot);
    if (HP_BACKALPHA != -1) PresentArea(window, *this, RectF{0, 0, float(HP_SIZE.cx), float(HP_SIZE.cy)});
    CreateToolTipWindow();
    if (HP_RESIZABLE) AddWindowStyle(window, WS_THICKFRAME, false);
    return true;
}

void HostWindow::BuildBuffers() {
    RebuildBackBuffer(HP_WINDOW, HP_WINDOWDC, HP_SIZE.cx, HP_SIZE.cy, HP_MEMDC, HP_GRAPHICS, HP_DIB, HP_OLDBITMAP);
    CreateDibSurface(HP_WINDOW, HP_WINDOWDC, HP_SIZE.cx, HP_SIZE.cy, HP_BACKDC, HP_BACKDIB, HP_BACKOLDBITMAP);
    EnsureSharedSurface(HP_SIZE.cx, HP_SIZE.cy);
}

void HostWindow::CreateToolTipWindow() {
    InitToolTipClass();
    HP_TOOLTIPWINDOW = CreateWindowExW(0, L"tooltips_class32", L"", WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                                       0, nullptr, nullptr, nullptr, nullptr);
    if (!HP_TOOLTIPWINDOW) return;
    SetWindowPos(HP_TOOLTIPWINDOW, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    HP_TOOLINFO.cbSize = kToolInfoSize;
    HP_TOOLINFO.uFlags = TTF_SUBCLASS;
    HP_TOOLINFO.hwnd = HP_WINDOW;
    SendMessageW(HP_TOOLTIPWINDOW, TTM_SETMAXTIPWIDTH, 0, kToolTipMaxWidth);
}

void HostWindow::DestroyToolTipWindow() {
    if (!HP_TOOLTIPWINDOW) return;
    RemoveTool();
    DestroyWindow(HP_TOOLTIPWINDOW);
    HP_TOOLTIPWINDOW = nullptr;
}

void HostWindow::OnSize(HWND window, WPARAM wParam, LPARAM) {
    if (wParam == SIZE_MINIMIZED) return;
    const SIZE size = GetOuterSize(window);
    if (size.cx == HP_SIZE.cx && size.cy == HP_SIZE.cy) return;
    HP_SIZE = size;
    CallRoutine(HP_SIZECALLBACK, window, static_cast<int>(size.cx), static_cast<int>(size.cy));
    // The callback may have destroyed the window, and the host let go of it.
    if (!attached_) return;
    BuildBuffers();
    RenderBackground(std::nullopt, static_cast<std::int32_t>(HP_BACKCOLOUR), kPresentAtOnce, 1);
}

// Destroyed elements post their rectangles to be composed again, and other threads may have posted
// element messages; the host lets go before those messages arrive, so the blocks they carry are
// freed here, the queued messages with them.
void HostWindow::DropPostedInvalidations() {
    const auto take = [this](UINT message) {
        MSG msg;
        return PeekMessageW(&msg, HP_WINDOW, message, message, PM_REMOVE) != FALSE;
    };
    while (take(EM_INVALIDATE)) {
    }
    while (take(EM_PACKED)) {
    }
    FreeBlocksPostedTo(HP_WINDOW);
}

void HostWindow::OnDestroy(HWND) {
    if (!attached_ || !HP_OLDWNDPROC) return;
    // The elements' handlers run, and the detach that a release on another thread may see must
    // still count as under way until it is finished.
    const OnStack onStack(*this);
    HP_BUSY = 1;
    // A tool that subclassed the window takes its procedure out of the chain when it goes; gone
    // after the old procedure is back, it would put this host's procedure back in its place.
    DestroyToolTipWindow();
    SetWindowLongPtrW(HP_WINDOW, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HP_OLDWNDPROC));
    HP_REDRAWQUEUE.Clear();
    Children().TakeEachFirst([](Element& element) { element.Destroy(); });
    // Elements taken out of the tree are still the host's: they go with it all the same.
    const std::vector<Handle> unlinked(liveElements_.begin(), liveElements_.end());
    for (const Handle element : unlinked) {
        if (IsLiveElement(element)) ElementAt(element)->Destroy();
    }
    DropPostedInvalidations();

    SetElementClip(nullptr);
    DropBackImage();

    HP_CAPTURE = 0;
    HP_TRACKING = 0;
    // A capture that another window of the thread holds is not the host's to release.
    if (GetCapture() == HP_WINDOW) ReleaseCapture();
    HP_PRESSED = HP_FOCUS = HP_HOVER = HP_KEYFOCUS = HP_LASTCHILD = HP_FIRSTCHILD = 0;
    HP_CAPTIONFLAGS = 0;

    // A fade that was still running ends with the window.
    KillTimer(HP_WINDOW, HP_HANDLE);
    fading_ = false;
    animating_ = false;
    FreeDibSurface(HP_WINDOW, HP_FADEDC, HP_FADEDIB, HP_FADEOLDBITMAP);
    FreeBackBuffer(HP_WINDOW, HP_MEMDC, HP_GRAPHICS, HP_DIB, HP_OLDBITMAP);
    FreeDibSurface(HP_WINDOW, HP_BACKDC, HP_BACKDIB, HP_BACKOLDBITMAP);
    if (HP_WINDOWDC) ReleaseDC(HP_WINDOW, HP_WINDOWDC);
    HP_WINDOWDC = nullptr;
    HP_ACCESSKEYTABLE.clear();
    HP_CAPTIONBUTTONS.clear();  // destroyed as elements with the rest

    RemovePropW(HP_WINDOW, kHostProperty);
    attached_ = false;
    HP_BUSY = 0;
}

}  // namespace toolkit
