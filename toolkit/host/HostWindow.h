#pragma once
// The host window: the object that turns an ordinary window into the toolkit's drawing surface and
// keeps the element tree, the back buffer, the saved background and the redraw queue.
//
// Attach restyles a top-level window into a borderless popup (layered when a background alpha is
// given), finds the host again through the window property "Re_Wnd_Control", routes the window's
// messages to WindowProc, builds the back buffer and the saved background and renders the
// background once. OnSize rebuilds the buffers for a new size; OnDestroy, run on WM_DESTROY,
// undoes all of it. The window procedure gives the message callback the first word, handles the
// element messages, makes the borderless window behave and turns mouse and key input into the
// element model: one dispatch owns hover, press and capture, the focus and the access keys, and
// hands typed calls to the elements and the owner's callbacks. Everything runs on the window's
// thread; SetFocus called from another thread is carried there.
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/controls/CaptionButton.h"
#include "toolkit/controls/ImageBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/element/ChildList.h"
#include "toolkit/element/RedrawQueue.h"
#include "toolkit/host/HostAnimation.h"
#include "toolkit/host/HostCallbacks.h"
#include "toolkit/host/MessageSkip.h"

namespace toolkit {

class MenuItemElement;
struct MessageBoxOptions;

// Bits of HP_CAPTIONFLAGS.
enum CaptionFlag : int {
    kCaptionIcon = 1,
    kCaptionTitle = 2,
    kCaptionClose = 4,
    kCaptionMaximise = 8,
    kCaptionMinimise = 16,
    kCaptionShadow = 512,  // draw the window shadow; Attach always sets it
    kCaptionFromStyle = 1024,  // on input: icon, title, close and the boxes the window's style has
};

// HP_CORNERRADIUS values with a meaning of their own; every other value is a rounded frame.
inline constexpr int kFrameNone = 1;
inline constexpr int kFrameSquare = 0;

// Present modes of RenderBackground.
enum PresentMode : int {
    kPresentAtOnce = 0,
    kPresentFadeIn = 1,
    kPresentNot = -1,  // any value but 0 and 1
};

// Edges of the window, in the codes WM_SIZING and SC_SIZE use.
enum SizingEdge : int {
    kEdgeNone = 0,
    kEdgeLeft = 1,
    kEdgeRight = 2,
    kEdgeTop = 3,
    kEdgeTopLeft = 4,
    kEdgeTopRight = 5,
    kEdgeBottom = 6,
    kEdgeBottomLeft = 7,
    kEdgeBottomRight = 8,
};

// One access key: the element it clicks and its key code (the character is the low byte).
struct AccessKeyEntry {
    Handle element;
    std::uint32_t key;
};

// The calls that hand the mouse to the system: its move loop, its size loop and the maximise
// toggle. The loops run until the button is released, which never happens without a window
// manager, so tests put their own routines here.
struct SystemMouseActions {
    void (*dragWindow)(HWND window);
    void (*sizeWindow)(HWND window, int edge);
    void (*toggleMaximised)(HWND window);
};
SystemMouseActions DefaultSystemMouseActions();

class HostWindow : public ToolkitObject {
public:
    HostWindow() = default;
    // The release rule, decided by which thread releases and by a count, never by what another
    // thread happens to be doing: a host lives and dies on the thread that attached it. It is
    // released there, outside its own calls; once it is detached (its window gone, or never
    // attached) and none of its calls is under way on any thread, it may be released on any
    // thread. Released otherwise (on another thread while attached, or while one of its calls is
    // under way on any thread: a callback, an element handler, a message box or menu opened from
    // one, a pause of an animation), it ends the program at once with one message that names the
    // rule, before anything is taken apart: that call would return into freed memory, and the
    // window's thread owns the window, its DC, its timers and its elements. To end a window from
    // one of its callbacks, close or destroy the window and release the host later.
    //
    // A host still attached lets go of its window first, so that the window never reaches a host
    // that is gone; then it frees what it holds.
    ~HostWindow() override;

    // ---- Fields, readable and writable through a handle.
    HWND HP_WINDOW = nullptr;
    Handle HP_HANDLE = 0;
    WNDPROC HP_OLDWNDPROC = nullptr;  // kept after OnDestroy: the WM_DESTROY goes on to it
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
    HWND HP_SHAREDBACKWINDOW = nullptr;  // its host lends picture and colour; nullptr: none
    GpImage* HP_BACKIMAGE = nullptr;  // background picture, or none
    std::uint32_t HP_BACKCOLOUR = 0;  // 0x00BBGGRR
    Handle HP_FIRSTCHILD = 0;
    Handle HP_LASTCHILD = 0;
    int HP_CAPTIONFLAGS = 0;  // CaptionFlag bits
    HWND HP_TOOLTIPWINDOW = nullptr;
    int HP_CORNERRADIUS = 0;  // kFrameNone, kFrameSquare or rounded
    int HP_BACKALPHA = 0;     // -1: the window is not layered
    int HP_IMAGEMODE = 0;     // 0 at (5, 5), 1 stretched, 2 centred, other: no picture
    std::int32_t HP_SHADOWCOLOUR = 0;  // 0x00BBGGRR, -1 black
    int HP_RESIZABLE = 0;
    int HP_DRAGBYBACKGROUND = 0;
    int HP_EDGEFADE = 0;
    int HP_CLOSEEFFECT = 0;  // AnimationEffect played on WM_CLOSE; 0 none
    int HP_BLURBEHIND = 0;
    RECT HP_NINEGRID{};  // margins left, top, right, bottom; all 0: no nine-grid
    HCURSOR HP_DEFAULTCURSOR = nullptr;
    SIZE HP_SIZE{};
    GpRegion* HP_CLIPREGION = nullptr;  // clip of element painting (the rounded inner area)
    HDC HP_FADEDC = nullptr;  // snapshot of a running fade-in
    HBITMAP HP_FADEDIB = nullptr;
    HGDIOBJ HP_FADEOLDBITMAP = nullptr;
    int HP_FADEALPHA = 0;
    int HP_TRACKING = 0;
    Handle HP_KEYFOCUS = 0;
    RedrawQueue HP_REDRAWQUEUE;
    // Tool description used with the tooltip window, in the ANSI form the tooltip code uses.
    TOOLINFOA HP_TOOLINFO{};
    // Owned text of the tool; HP_TOOLINFO's text points into it.
    std::string HP_TOOLTEXT;
    std::vector<AccessKeyEntry> HP_ACCESSKEYTABLE;  // in registration order, one entry per element
    // The caption parts, owned; each is an element only while the host is attached with its bit.
    std::vector<std::unique_ptr<CaptionButton>> HP_CAPTIONBUTTONS;  // rightmost first
    ImageBox HP_CAPTIONICON;
    Label HP_TITLE;
    PaintCallback HP_PAINTCALLBACK = nullptr;
    WindowMessageCallback HP_MESSAGECALLBACK = nullptr;
    ElementEventCallback HP_MOUSEDOWNCALLBACK = nullptr;
    ElementEventCallback HP_MOUSEUPCALLBACK = nullptr;
    ElementEventCallback HP_CLICKCALLBACK = nullptr;
    ElementEventCallback HP_DOUBLECLICKCALLBACK = nullptr;
    ElementEventCallback HP_RIGHTDOWNCALLBACK = nullptr;
    ElementEventCallback HP_RIGHTUPCALLBACK = nullptr;
    ElementEventCallback HP_MOUSEENTERCALLBACK = nullptr;
    ElementEventCallback HP_MOUSELEAVECALLBACK = nullptr;
    ElementEventCallback HP_GOTFOCUSCALLBACK = nullptr;
    ElementEventCallback HP_LOSTFOCUSCALLBACK = nullptr;
    SizeCallback HP_SIZECALLBACK = nullptr;
    SystemMouseActions systemMouse = DefaultSystemMouseActions();
    AnimationSeams animationSeams = DefaultAnimationSeams();

    // ---- Attaching and detaching.
    // Absent arguments: no picture; colour -1 (the picture's average colour); caption flags icon,
    // title and close plus the boxes the style has; background alpha -1 (not layered); image mode
    // 0; corner radius 7; resizable when the window has WS_THICKFRAME now; drag by background,
    // edge fade on; blur behind on under Windows major version 6; no nine-grid; shared-background
    // window unchanged. A given blur flag counts only together with a background alpha. False,
    // changing nothing, for a window that is not one, that already has a host, that belongs to
    // another thread than the caller, or while this host is attached to any window.
    virtual bool Attach(HWND window, std::optional<std::span<const std::uint8_t>> image = std::nullopt,
                        std::optional<std::int32_t> colour = std::nullopt,
                        std::optional<int> captionFlags = std::nullopt, std::optional<int> backAlpha = std::nullopt,
                        std::optional<int> imageMode = std::nullopt, std::optional<int> cornerRadius = std::nullopt,
                        std::optional<bool> resizable = std::nullopt,
                        std::optional<bool> dragByBackground = std::nullopt,
                        std::optional<bool> edgeFade = std::nullopt, std::optional<bool> blurBehind = std::nullopt,
                        std::optional<RECT> nineGrid = std::nullopt,
                        std::optional<HWND> sharedBackWindow = std::nullopt);
    bool IsAttached() const { return attached_.load(); }
    // WM_SIZE: a new outer size (not minimised) rebuilds the buffers, tells the size callback and
    // renders and presents the background again, keeping the picture.
    virtual void OnSize(HWND window, WPARAM wParam, LPARAM lParam);
    // WM_DESTROY: the window gets its old procedure back and loses the property; the elements,
    // the tooltip window and every buffer go. Nothing for a host that is not attached.
    virtual void OnDestroy(HWND window);

    // The host's window procedure; the window reaches it through its property.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

    // ---- Background.
    // Draws colour, picture, frame and shadow or shape into the back buffer, lets the paint
    // callback draw, saves the result as the background, composes the elements over it and
    // presents it (PresentMode). Given picture bytes replace the picture (undecodable ones leave
    // none) and set the colour to its average; a given colour other than -1 replaces the colour.
    // With quiet non-zero the elements are not told that the background changed. True; false,
    // doing nothing, for a host that is not attached. Called from another thread, it runs on the
    // window's thread.
    virtual bool RenderBackground(std::optional<std::span<const std::uint8_t>> image = std::nullopt,
                                  std::optional<std::int32_t> colour = std::nullopt,
                                  std::optional<int> presentMode = std::nullopt,
                                  std::optional<int> quiet = std::nullopt);
    // The background picture as it stands: a borrowed one looked up through its lender now, so
    // none once the lender went; HP_BACKIMAGE keeps what the last render drew.
    GpImage* BackImage() const;
    // Timer routine of the fade-in: identifier is the host's handle; five ticks of 50 ms. Its last
    // tick composes the whole window again: what changed during the fade was held back.
    static void CALLBACK FadeTimerProc(HWND window, UINT message, UINT_PTR identifier, DWORD time);

    // ---- Showing and closing.
    // Shows the window: effect 0 at once (ShowWindow's result), any other effect with the opening
    // animation of that effect, `durationMs` long (absent: 200) where the effect has a duration,
    // then composed and presented whole and repainted (RedrawWindow's result). Pending messages
    // are handled first.
    int Show(int effect, std::optional<int> durationMs = std::nullopt);
    // The animation played when the window receives WM_CLOSE; gives the effect.
    int SetCloseEffect(int effect);

    // ---- Caption: the icon, title and buttons of HP_CAPTIONFLAGS, placed after every render.
    void LayoutCaption();

    // ---- Small settings; none of them re-renders, the next render shows them.
    int BackgroundDrag(std::optional<int> flag = std::nullopt);
    int CornerRadius(std::optional<int> radius = std::nullopt);
    void SetShadowColour(std::int32_t colour);
    PaintCallback SetPaintCallback(PaintCallback routine);
    SizeCallback SetSizeCallback(SizeCallback routine);

    // ---- Callbacks (nullptr removes one); each setter gives the routine stored.
    WindowMessageCallback SetMessageCallback(WindowMessageCallback routine);
    ElementEventCallback SetMouseDownCallback(ElementEventCallback routine);
    ElementEventCallback SetMouseUpCallback(ElementEventCallback routine);
    ElementEventCallback SetClickCallback(ElementEventCallback routine);
    ElementEventCallback SetDoubleClickCallback(ElementEventCallback routine);
    ElementEventCallback SetRightDownCallback(ElementEventCallback routine);
    ElementEventCallback SetRightUpCallback(ElementEventCallback routine);
    ElementEventCallback SetMouseLeaveCallback(ElementEventCallback routine);
    ElementEventCallback SetMouseEnterCallback(ElementEventCallback routine);
    ElementEventCallback SetGotFocusCallback(ElementEventCallback routine);
    ElementEventCallback SetLostFocusCallback(ElementEventCallback routine);
    // The cursor where no element sets one: a handle when isHandle is true, else a system cursor
    // identifier. Gives the cursor stored.
    HCURSOR SetDefaultCursor(std::uintptr_t cursor, std::optional<bool> isHandle = std::nullopt);
    // Shows the back buffer again for the rectangle (absent: the whole window); composes nothing.
    // Called from another thread, it runs on the window's thread.
    void Invalidate(std::optional<RectF> rect = std::nullopt);

    // ---- Mouse input (WM_MOUSEMOVE, WM_LBUTTONDOWN/UP, WM_RBUTTONDOWN/UP).
    virtual void OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // True when the message was taken as a sizing action on the window's edge.
    virtual bool HandleResizeBorder(UINT msg, LPARAM lParam);

    // ---- Keyboard, focus and access keys.
    // Gives the focus to a focusable element (visible, enabled, interactive, no caption button);
    // by keyboard, it also shows the focus cue. Tells the element that loses and the one that gets
    // the focus; calls no callback. Nothing for an element that already has the focus.
    virtual void SetFocus(Handle element, std::optional<bool> byKeyboard = std::nullopt);
    virtual void OnKeyDown(UINT msg, WPARAM wParam, LPARAM lParam);
    // 1 when an access key clicked an element, else 0.
    virtual int OnSysChar(UINT msg, WPARAM wParam, LPARAM lParam);
    // Key 0 removes the element's entry; another key replaces it in place or appends one. 1, or 0
    // for a key given to a handle that is not a live element of this host.
    virtual int RegisterAccessKey(Handle element, std::uint32_t key);

    // ---- Live elements: every handle that arrives in a message is checked against them.
    void RegisterElement(Handle element) { liveElements_.insert(element); }
    void UnregisterElement(Handle element) { liveElements_.erase(element); }
    bool IsLiveElement(Handle element) const { return element != 0 && liveElements_.count(element) != 0; }

    // ---- The element tree and the host's references into it.
    // The top-level elements (HP_FIRSTCHILD, HP_LASTCHILD) in painting order.
    ChildList Children() { return ChildList(HP_FIRSTCHILD, HP_LASTCHILD); }
    // Drops every reference the host keeps to an element that leaves the tree: its place among
    // the top-level elements, the focus, the press (with the mouse capture flag), the hover and
    // the keyboard focus. Elements never clear these fields themselves.
    void ForgetElement(Element& element);
    // The element gives up the focus: no element has it, and none shows the keyboard focus cue.
    void ClearFocus(Handle element) {
        if (HP_FOCUS == element) HP_FOCUS = 0;
        if (HP_KEYFOCUS == element) HP_KEYFOCUS = 0;
    }

    // The clip of element painting (HP_CLIPREGION) as a GDI region as well, for composition,
    // which blends into the back buffer's bits and through its DC; nullptr when there is none.
    // The host owns both.
    HRGN ElementClipRgn() const { return elementClipRgn_; }

    // The part of the back buffer composed or rendered since a layered window last showed it:
    // what the next present has to show (Composition).
    void AddUnpresented(const RECT& area) { UnionRect(&unpresented_, &unpresented_, &area); }
    RECT TakeUnpresented() { return std::exchange(unpresented_, RECT{}); }

    // Queues a copy of the rectangle with a redraw mode (0 append, 1 at once, 2 prepend). Called
    // from another thread, it runs on the window's thread.
    void QueueRedraw(const RectF* rect, int mode);

    // The host's handling of the element messages: EM_PACKED, EM_INVALIDATE, EM_MOVED and element
    // timers (WM_TIMER). Gives the answer when the message is finished here, nothing when it goes
    // on to the replaced window procedure.
    std::optional<LRESULT> HandleElementMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // Moves the host's one tool to the element with the text (absent: the element's own text);
    // an empty text removes the tool. Nothing for element 0: the tool stays where it was.
    virtual void SetToolTip(Handle element, std::optional<std::string> text = std::nullopt);

private:
    // The routines outside the class that need what is private here: the element base marks its
    // own entries (its transition timer, its destruction, and for its classes the operations that
    // reach the owner's callbacks) as the host's calls; the animations play their frames as a
    // phase of the host, with the pauses' modal filter; the message box sets that filter; the
    // menu item makes a click by key stand for the mouse's.
    friend class Element;
    friend class MenuItemElement;
    friend void ShowAnimation(HWND window, HDC source, int alpha, int effect, int blur, int cornerRadius,
                              int durationMs);
    friend void CloseAnimation(HWND window, HDC source, int alpha, int effect, int blur, int cornerRadius);
    friend int ShowMessageBox(HWND owner, const char* text, const MessageBoxOptions& options);

    // Counts a call of the host under way, on whichever thread makes it, for the release rule
    // (~HostWindow). Every entry from outside that reaches the owner's callbacks or element
    // handlers holds one: the window procedure, the fade and transition timer routines, the
    // detach, and the calls that reach handlers directly.
    class OnStack {
    public:
        explicit OnStack(const HostWindow& host) : host_(host) { ++host.callsUnderWay_; }
        // Last thing the call does with the host: once the count is down, the host may be freed.
        ~OnStack() { --host_.callsUnderWay_; }
        OnStack(const OnStack&) = delete;
        OnStack& operator=(const OnStack&) = delete;

    private:
        const HostWindow& host_;
    };

    // The element counts as the one under the mouse (HP_HOVER), as when a click that did not come
    // from the mouse stands for the mouse's own; nothing for a handle that is not a live element.
    void SetHover(Handle element) {
        if (IsLiveElement(element)) AssignHover(element);
    }
    // Every change of HP_HOVER by the mouse or for it: a mouse message whose callbacks ran nested
    // mouse input leaves the hover as that input left it.
    void AssignHover(Handle element) {
        HP_HOVER = element;
        ++hoverChanges_;
    }
    // The opening or closing animation plays its frames: the host is busy, and a fade-in started
    // meanwhile waits for the last frame. Its end leaves the host busy while such a fade runs.
    void BeginAnimationPhase() {
        animating_ = true;
        HP_BUSY = 1;
    }
    void EndAnimationPhase() {
        animating_ = false;
        HP_BUSY = fading_ ? 1 : 0;
    }

    LRESULT OnPacked(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoved(WPARAM wParam, LPARAM lParam);
    LRESULT PassOn(UINT msg, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> HandleWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnActivate(WPARAM wParam, LPARAM lParam);
    void OnMinMaxInfo(MINMAXINFO* info) const;
    bool OnSetCursor(WPARAM wParam);
    void OnMouseLeave();
    void OnCaptureLost();
    void OnCapturedMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    // Delivers the outcomes of the releases at the front of the list that are settled.
    void DeliverReleases();
    // False when the press ended in its own callbacks: the element then does not get it.
    bool OnLeftPress(Handle hit, WPARAM wParam, LPARAM lParam);
    void MoveFocusByMouse(Handle element, WPARAM wParam, LPARAM lParam);
    void MoveFocusByTab();
    void ClickByKey(Handle element, WPARAM wParam, LPARAM lParam);
    bool IsFocusable(Handle element) const;
    // An element message to a live element of this host; 0 for any other handle.
    LRESULT Deliver(Handle element, UINT msg, WPARAM wParam, LPARAM lParam);
    // Calls an element-event callback with the element's kind (0 for element 0 or one that went).
    void Notify(ElementEventCallback routine, Handle element, WPARAM wParam, LPARAM lParam);
    void RemoveTool();
    void PaintFromBackBuffer();
    void BuildBuffers();
    void CreateCaptionParts();
    void FreeCaptionButtons();
    void ToggleMaximisedByCaption();
    LRESULT OnClose(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    void CreateToolTipWindow();
    void DestroyToolTipWindow();
    void DropPostedInvalidations();
    bool RenderBackgroundHere(std::optional<std::span<const std::uint8_t>> image, std::optional<std::int32_t> colour,
                              std::optional<int> presentMode, std::optional<int> quiet);
    void DrawFramedBackground();
    void FadeStep();
    const HostWindow* Lender() const;
    void TakeBackImage(const HostWindow* lender, std::optional<std::span<const std::uint8_t>> image);
    void DropBackImage();
    // Replaces the element clip by the region (taken over), in both forms; nullptr: none.
    void SetElementClip(HRGN region);

    std::unordered_set<Handle> liveElements_;
    // The host's calls under way on every thread (OnStack), for the release rule.
    mutable std::atomic<int> callsUnderWay_{0};
    DWORD windowThread_ = 0;  // the thread of the window attached last; 0 before the first Attach
    // Input that the pauses of the opening and closing animations drop instead of dispatching, as
    // the loop of a modal window does; nullptr: everything is dispatched.
    MessageSkip pauseSkip_ = nullptr;
    // Written only inside one of the host's calls (Attach's caller owns the host; the detach is a
    // call): a release on another thread reads it, then the count.
    std::atomic<bool> attached_{false};
    bool toolAdded_ = false;
    bool closing_ = false;  // a WM_CLOSE is playing its animation
    bool animating_ = false;  // an opening or closing animation plays its frames
    bool fading_ = false;     // the fade-in's timer runs
    std::uint32_t pressCount_ = 0;  // presses that took the capture: tells a press from a later one
    std::uint32_t hoverChanges_ = 0;  // AssignHover calls: tells whether nested input moved the hover
    // A release of a press and what it comes to: a click of the pressed element, or the pressed
    // element left for the one under the release. Outcomes go out in the order of the releases,
    // also when a release is handled in a loop that the mouse-up callback of an earlier one runs.
    struct ReleaseOutcome {
        Handle pressed = 0;
        Handle hit = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        bool settled = false;  // its mouse-up callback has returned and the hit is known
    };
    std::list<ReleaseOutcome> releases_;
    // HP_BACKIMAGE is another host's picture: that host releases it, this one only lets go.
    bool backImageBorrowed_ = false;
    HRGN elementClipRgn_ = nullptr;  // the twin of HP_CLIPREGION
    RECT unpresented_{};
};

// The host behind a host handle (nullptr for 0). Host handles come from the toolkit's own fields
// and the window property, never from outside, so no class check is made.
inline HostWindow* HostAt(Handle host) {
    return host ? static_cast<HostWindow*>(reinterpret_cast<ToolkitObject*>(host)) : nullptr;
}

// The host object that serves the window: the host named by the window's property (the raw
// handle GetHostOfWindow gives) when it is a HostWindow bound to this very window; nullptr
// otherwise.
HostWindow* FindHostWindow(HWND window);

// The element focused by keyboard (HP_KEYFOCUS) of a host; 0 for host 0.
Handle GetKeyFocusElement(Handle host);

}  // namespace toolkit
