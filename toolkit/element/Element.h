#pragma once
// The windowless element: the base of every visible part of a toolkit window.
//
// An element is a record with a rectangle in host-window coordinates, its own 32-bit bitmap with
// premultiplied alpha that its class paints (an ElementSurface), a place in the element tree of a
// HostWindow, a few states, two texts, a cursor, message handlers and the settings of its
// transition animation. Its class answers element and window messages in OnMessage (-1 for a
// message it does not handle).
//
// Every operation that changes the tree, a bitmap or what is painted runs on the window's thread;
// called from another thread it is carried there (RunOnWindowThread) and returns its result there.
#include <windows.h>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/element/ChildList.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/ElementSurface.h"
#include "toolkit/element/PackedMessage.h"

namespace toolkit {

class HostWindow;
struct PaintContext;

// A message handler registered with SetMessageHandler: called with the element's EP_PARENT (0 for
// a top-level element created on the window), the element and the message; its result is ignored.
using ElementMessageHandler = void (*)(Handle parent, Handle element, UINT msg, WPARAM wParam, LPARAM lParam);

struct MessageHandlerPair {
    UINT message;
    ElementMessageHandler routine;
};

class Element;

// Where a new element goes: the top level of a window with an attached host, or under a created
// element of such a window. Built from either, so that every class has one Create.
struct ElementParent {
    ElementParent(HWND window) : window(window) {}
    ElementParent(const Element& element);

    HWND window = nullptr;
    const Element* element = nullptr;  // nullptr: the window's top level
};

// Optional arguments of Element::Create; absent ones take the defaults noted.
struct ElementOptions {
    std::optional<int> interactive{};         // 1
    std::optional<int> cursorId{};            // none: the host's default cursor
    std::optional<int> transitionInterval{};  // 0, no transitions
    std::optional<int> transitionFrames{};    // 0
    std::optional<int> transitionEffect{};    // 0, cross-fade
};

class Element : public ToolkitObject {
public:
    Element() = default;
    // Every element class starts its destructor with DestroyOnRelease. For a class that does not,
    // the base still takes a created element out of the tree on the window's thread, but its
    // class's part is gone by then and gets no WM_DESTROY.
    ~Element() override;

    // ---- Fields, readable and writable through a handle (GetObjectField / SetObjectField).
    HWND EP_WINDOW = nullptr;
    Handle EP_HANDLE = 0;
    Handle EP_PARENT = 0;  // 0 or the window (as a handle) for a top-level element
    int EP_VISIBLE = 0;    // only 1 is painted
    int EP_DISABLED = 0;
    int EP_INTERACTIVE = 0;
    int EP_REDRAW = 0;
    HCURSOR EP_CURSOR = nullptr;
    std::vector<MessageHandlerPair> EP_HANDLERS;
    RectF EP_RECT;  // the rectangle record; written in place, never replaced
    std::string EP_TEXT;
    std::string EP_TOOLTIP;
    int EP_KIND = 0;
    Handle EP_FIRSTCHILD = 0;
    Handle EP_LASTCHILD = 0;
    Handle EP_PREVSIBLING = 0;
    Handle EP_NEXTSIBLING = 0;
    int EP_TRANSITION_FRAME = 0;
    // The GDI+ side of the element's surface (PARGB over its DIB section) and the graphics on it;
    // owned through the surface, set only when the surface is made or released.
    GpBitmap* EP_BITMAP = nullptr;
    GpGraphics* EP_GRAPHICS = nullptr;
    Handle EP_HOST = 0;
    int EP_ALPHA = 0;
    // The previous look during a transition: the GDI+ side of the snapshot surface, owned through it.
    GpBitmap* EP_TRANSITION_SNAPSHOT = nullptr;
    int EP_TRANSITION_INTERVAL = 0;
    ToolkitObject* EP_SCRATCH = nullptr;  // the parked view object while a view is bound
    RectF EP_OLDRECT;
    int EP_TRANSITION_FRAMES = 0;
    int EP_TRANSITION_EFFECT = 0;  // 0 cross-fade, 1 slide down, 2 up, 3 right, 4 left

    // ---- Operations every element class inherits.
    // Creates the element on a window with an attached host, or under a created element of such a
    // window. Gives the handle, or 0 when the parent is neither.
    Handle Create(ElementParent parent, const RectF& rect, int kind, int visible, const ElementOptions& options = {});
    Handle GetHandle() const { return EP_HANDLE; }
    HWND GetWindow() const { return EP_WINDOW; }
    Handle GetParent() const { return EP_PARENT; }
    // Moves the element to the end of the new parent's child list (0 or the window: the top
    // level). A parent that is not a live element of the same host, or that lies in the element's
    // own subtree, is refused.
    void SetParent(Handle parent);
    void Destroy();
    RectF Rect(std::optional<RectF> rect = std::nullopt);
    int Visible(std::optional<int> flag = std::nullopt);
    int Disabled(std::optional<int> flag = std::nullopt);
    int Interactive(std::optional<int> flag = std::nullopt);
    bool HasFocus();
    LRESULT Repaint();
    void Invalidate();
    void Move(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
              std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
              std::optional<int> redraw = std::nullopt);
    std::string Text(std::optional<std::string> text = std::nullopt, std::optional<int> updateToolTip = std::nullopt);
    void UpdateToolTip(const std::string& text);
    void SetMessageHandler(UINT msg, ElementMessageHandler routine);
    int Alpha(std::optional<int> alpha = std::nullopt, std::optional<int> redraw = std::nullopt);
    int Transition(std::optional<int> frames = std::nullopt, std::optional<int> interval = std::nullopt);
    int TransitionInterval(std::optional<int> milliseconds = std::nullopt);
    int GetTransitionFrame() const { return EP_TRANSITION_FRAME; }
    int TransitionEffect(std::optional<int> effect = std::nullopt);
    LRESULT SendElementMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostElementMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Set: a cursor handle when isHandle is non-zero, else a system cursor identifier.
    HCURSOR Cursor(std::optional<std::uintptr_t> cursor = std::nullopt, std::optional<int> isHandle = std::nullopt);
    std::string ToolTip(std::optional<std::string> text = std::nullopt);
    int Left(std::optional<int> value = std::nullopt);
    int Top(std::optional<int> value = std::nullopt);
    int Width(std::optional<int> value = std::nullopt);
    int Height(std::optional<int> value = std::nullopt);
    // Position 2 puts the element beneath its siblings, anything else on top of them.
    void SetZOrder(std::optional<int> position = std::nullopt, std::optional<int> redraw = std::nullopt);
    // Takes the element out of the tree and clears its parent; SetParent or SetZOrder links it
    // in again (SetZOrder at the top level). The host's detach still destroys it.
    void Unlink();
    void DisableRedraw();
    void EnableRedraw();
    // Timer routine of the element's transition (identifier = handle + 1).
    static void CALLBACK TransitionTimerProc(HWND window, UINT message, UINT_PTR identifier, DWORD time);

    virtual void OnBeginPaintHook(PaintContext& context);
    virtual void OnEndPaintHook(PaintContext& context);

    // The class's element message handler: -1 for a message it does not handle.
    virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

    // The element's children (EP_FIRSTCHILD, EP_LASTCHILD) in painting order.
    ChildList Children() { return ChildList(EP_FIRSTCHILD, EP_LASTCHILD); }

    // Created: linked into a host's tree with a bitmap.
    bool IsCreated() const { return EP_HANDLE != 0 && EP_HOST != 0; }
    HostWindow* Host() const;
    // Disposes of the transition snapshot, if any.
    void ReleaseSnapshot();
    // Keeps a copy of the part of the bitmap as the transition snapshot.
    void TakeSnapshot(const RectF& part);
    // What composition blends: the element's pixels and its transition snapshot (empty when none).
    const ElementSurface& Surface() const { return surface_; }
    const ElementSurface& SnapshotSurface() const { return snapshot_; }

protected:
    // The first step of the destructor of every element class, at each level of a hierarchy (the
    // most derived level does the work, the others find the element destroyed): a created element
    // is destroyed on its window's thread while its class still exists, so that the class ends
    // what it holds (timers, caret, input context, pictures) where the window uses them, and the
    // window's thread never reaches a class that is partly gone, whichever thread the owner
    // releases the element on.
    void DestroyOnRelease();

    // Runs the work on the window's thread as one of the host's calls (HostWindow.h), for an
    // operation the owner calls that reaches the owner's callbacks (the edit box's change
    // callback): a callback that destroys the host then ends the program with the rule's message
    // instead of returning into freed memory. Gives the work's result.
    template <class F>
    auto RunAsHostCall(F&& work) -> std::invoke_result_t<F&> {
        using Result = std::invoke_result_t<F&>;
        return RunOnWindowThread(EP_WINDOW, [&]() -> Result {
            if constexpr (std::is_void_v<Result>) {
                RunInHostCall(&CallWork<std::remove_reference_t<F>>, &work);
            } else {
                Result result{};
                auto keep = [&] { result = work(); };
                RunInHostCall(&CallWork<decltype(keep)>, &keep);
                return result;
            }
        });
    }

    // A field setter of a control: on the window's thread, a given value is stored and the
    // element repainted; the current value.
    template <class T>
    T Property(T& field, std::optional<T> value) {
        return RunOnWindowThread(EP_WINDOW, [&] {
            if (value) {
                field = std::move(*value);
                Repaint();
            }
            return field;
        });
    }

private:
    template <class G>
    static void CallWork(void* work) {
        (*static_cast<G*>(work))();
    }
    // The work with the element's host on the stack (nothing marked for an element without one).
    void RunInHostCall(void (*work)(void*), void* context);
    Handle CreateHere(ElementParent parent, const RectF& rect, int kind, int visible, const ElementOptions& options);
    void DestroyHere();
    void LeaveTreeOnRelease();
    void DestroyChildren();
    // Kills the element and transition timers, clears the host's references and unlinks and
    // unregisters.
    void LeaveTree();
    void MoveHere(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                  std::optional<int> height, std::optional<int> redraw);
    void SetParentHere(Handle parent);
    void UnlinkHere();
    void SetZOrderHere(std::optional<int> position, std::optional<int> redraw);
    // A focused element that is hidden or disabled lets the focus go.
    void GiveUpFocus();
    bool IsTopLevel() const { return EP_PARENT == 0 || EP_PARENT == reinterpret_cast<Handle>(EP_WINDOW); }
    bool IsInSiblingList();
    bool IsInSubtree(Handle candidate) const;
    // The list the element belongs in: its parent's children, or the host's top level; none for
    // a top-level element without a host.
    std::optional<ChildList> SiblingList();
    void OffsetDescendants(int dx, int dy);
    void MakeSurface();
    void ReleaseSurface();

    ElementSurface surface_;   // EP_BITMAP, EP_GRAPHICS
    ElementSurface snapshot_;  // EP_TRANSITION_SNAPSHOT
};

// Delivers one message to an element on the calling thread: the class's OnMessage, then the first
// matching registered handler (whose result is ignored). Gives OnMessage's answer; 0 for handle 0.
LRESULT DispatchElementMessage(Handle element, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// A copy of the rectangle at an address (an element's rectangle record, EM_INVALIDATE's lParam);
// an all-zero rectangle for a null address.
RectF CopyRectF(const RectF* rect);

// The element behind a handle known to be an element (for example a tree link); nullptr for 0.
inline Element* ElementAt(Handle handle) { return static_cast<Element*>(reinterpret_cast<ToolkitObject*>(handle)); }

}  // namespace toolkit
