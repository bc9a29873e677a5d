#pragma once
// The toolkit's own window messages, shared by elements and hosts, and the element kinds.
#include <windows.h>

namespace toolkit {

// To an element: it got the focus (lParam the element that had it). To the host: lParam is an
// element that is to get the focus.
inline constexpr UINT EM_SETFOCUS = 10240;
inline constexpr UINT EM_KILLFOCUS = 10241;       // lParam: the element that gets the focus
inline constexpr UINT EM_MOUSEENTER = 10242;
inline constexpr UINT EM_MOUSELEAVE = 10243;
inline constexpr UINT EM_CLICK = 10244;
inline constexpr UINT EM_SIZECHANGED = 10245;     // wParam width, lParam height
inline constexpr UINT EM_HIDDEN = 10246;
inline constexpr UINT EM_SHOWN = 10247;
// A transition frame is about to be composed; lParam a TransitionPaintBlock. An answer below 1
// lets the toolkit draw the frame.
inline constexpr UINT EM_PAINTTRANSITION = 10248;
// Asked on a left press; any answer but -1 makes the element take the capture.
inline constexpr UINT EM_QUERYCAPTURE = 10250;
inline constexpr UINT EM_REGISTERACCESSKEY = 10251;  // to the host: wParam element, lParam key
inline constexpr UINT EM_PRESENT = 10253;             // to the host: present the back buffer
// Asked before a disabled element is composed; -1 draws it at half alpha.
inline constexpr UINT EM_QUERYDISABLEDLOOK = 10254;
// To the host: wParam the redraw mode (see RedrawMode), lParam the address of a RectF.
inline constexpr UINT EM_INVALIDATE = 10256;
// To the host: wParam the element, lParam 1 to repaint its old and new rectangles. To the
// element: it was moved.
inline constexpr UINT EM_MOVED = 10257;
// To the host: wParam an element, lParam a PackedMessage to carry out on the window's thread.
inline constexpr UINT EM_PACKED = 10258;
// Asked by HasFocus; -1 means: the host's focused element decides; 1 focused.
inline constexpr UINT EM_QUERYFOCUS = 10260;
inline constexpr UINT EM_ALPHACHANGED = 10261;        // lParam the alpha
inline constexpr UINT EM_BACKGROUNDCHANGED = 10262;
inline constexpr UINT EM_TRANSITIONSTART = 10263;
inline constexpr UINT EM_TRANSITIONEND = 10264;

// The wParam of the WM_LBUTTONDOWN that a host sends in place of each WM_LBUTTONDBLCLK.
inline constexpr WPARAM DBLCLK_MARKER = 10086;

// Redraw modes of EM_INVALIDATE and of a RedrawQueue's Add.
enum RedrawMode : int {
    kRedrawAppend = 0,
    kRedrawAtOnce = 1,
    kRedrawPrepend = 2,
};
// Set in EM_INVALIDATE's wParam beside the mode when the rectangle is a posted heap copy that
// the host frees; without it the rectangle belongs to the sender. The host takes the block
// registry's word for both (MessageBlocks.h).
inline constexpr WPARAM kInvalidateOwnsRect = 0x10000;

// Element kinds (an element's EP_KIND), fixed by each class when it is created.
enum ElementKind : int {
    kKindCaptionButton = 1,
    kKindButton = 2,
    kKindLabel = 3,
    kKindImageBox = 4,
    kKindEditBox = 9,
    kKindProgressBar = 12,
    kKindScrollBar = 19,
    kKindMenuItem = 20,
    kKindGlowButton = 23,
};

}  // namespace toolkit
