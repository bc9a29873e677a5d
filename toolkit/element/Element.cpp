#include "toolkit/element/Element.h"

#include <cmath>
#include <memory>

#include "toolkit/base/WindowLookup.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/MessageBlocks.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

bool Differs(double a, double b) { return std::fabs(a - b) > kFloatTolerance; }

// Runs a teardown on the window's thread. A window that is being destroyed answers with its old
// procedure and carries nothing, while its thread takes the elements apart itself: this thread
// asks again until that is over, and runs the teardown itself only once the window is gone or
// has no host left that could reach the element.
template <class F>
void TearDownOnWindowThread(HWND window, F&& teardown) {
    while (!RunOnWindowThread(window, teardown)) {
        if (GetHostOfWindow(window) == 0) {
            teardown();
            return;
        }
    }
}

}  // namespace

Element::~Element() {
    // The owner normally destroys the element first, or its class did (DestroyOnRelease). One of
    // a class that did neither leaves the tree and the host's references here, so that nothing
    // keeps its address; its descendants, whose objects outlive it, are destroyed rather than left
    // with a parent that is gone. The class's own part is already gone, so it gets no WM_DESTROY.
    if (IsCreated()) {
        TearDownOnWindowThread(EP_WINDOW, [this] {
            LeaveTreeOnRelease();
            return true;
        });
    }
    ReleaseSnapshot();
    ReleaseSurface();
}

void Element::DestroyOnRelease() {
    if (!IsCreated()) return;
    TearDownOnWindowThread(EP_WINDOW, [this] {
        DestroyHere();
        return true;
    });
}

void Element::LeaveTreeOnRelease() {
    if (!IsCreated()) return;
    EP_VISIBLE = 0;
    Invalidate();
    // The class's part is gone already: a child that messages its parent while it is destroyed
    // must find no element there.
    Host()->UnregisterElement(Self());
    DestroyChildren();
    LeaveTree();
}

void Element::DestroyChildren() {
    Children().TakeEachFirst([](Element& child) { child.DestroyHere(); });
}

void Element::LeaveTree() {
    const Handle self = Self();
    // Both timers carry the handle: an element made later at this address must not get their ticks.
    KillTimer(EP_WINDOW, self);
    KillTimer(EP_WINDOW, self + 1);
    HostWindow* host = Host();
    host->ForgetElement(*this);
    UnlinkHere();
    host->UnregisterElement(self);
}

HostWindow* Element::Host() const {
    return HostAt(EP_HOST);
}

ElementParent::ElementParent(const Element& element) : window(element.EP_WINDOW), element(&element) {}

Handle Element::Create(ElementParent parent, const RectF& rect, int kind, int visible, const ElementOptions& options) {
    return RunOnWindowThread(parent.window, [&] { return CreateHere(parent, rect, kind, visible, options); });
}

Handle Element::CreateHere(ElementParent parent, const RectF& rect, int kind, int visible,
                           const ElementOptions& options) {
    const Handle self = Self();
    if (EP_HANDLE == self) return self;
    EP_HANDLE = self;
    EP_WINDOW = parent.window;
    EP_RECT = rect;
    EP_CURSOR = options.cursorId ? LoadCursorW(nullptr, MAKEINTRESOURCEW(*options.cursorId)) : nullptr;
    EP_TEXT.clear();
    EP_PARENT = 0;
    EP_ALPHA = 255;
    EP_KIND = kind;
    EP_VISIBLE = visible;
    EP_INTERACTIVE = options.interactive.value_or(1);
    EP_DISABLED = 0;
    EP_REDRAW = 1;
    EP_PREVSIBLING = EP_NEXTSIBLING = 0;

    const Handle windowHost = GetHostOfWindow(parent.window);
    if (!parent.element) {
        EP_HOST = windowHost;
    } else {
        EP_HOST = (parent.element->EP_HOST != 0 && parent.element->EP_HOST == windowHost) ? windowHost : 0;
    }
    if (EP_HOST == 0) {
        // Not created: a later Create with a proper parent must be able to start afresh.
        EP_HANDLE = 0;
        EP_WINDOW = nullptr;
        return 0;
    }
    HostWindow* host = Host();
    host->RegisterElement(self);
    if (!parent.element) {
        host->Children().Append(*this);
    } else {
        SetParentHere(HandleOf(parent.element));
    }

    MakeSurface();
    EP_TRANSITION_INTERVAL = options.transitionInterval.value_or(0);
    EP_TRANSITION_FRAMES = options.transitionFrames.value_or(0);
    EP_TRANSITION_FRAME = 0;
    EP_TRANSITION_EFFECT = options.transitionEffect.value_or(0);

    // The class sets itself up and paints before Create returns.
    SendElementMessage(WM_CREATE, reinterpret_cast<WPARAM>(EP_BITMAP), reinterpret_cast<LPARAM>(EP_GRAPHICS));
    SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(EP_BITMAP), reinterpret_cast<LPARAM>(EP_GRAPHICS));
    return self;
}

void Element::MakeSurface() {
    surface_ = ElementSurface(Trunc(EP_RECT.width), Trunc(EP_RECT.height));
    if (GpGraphics* graphics = surface_.Graphics()) {
        gdip::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
        gdip::GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAliasGridFit);
    }
    EP_BITMAP = surface_.Bitmap();
    EP_GRAPHICS = surface_.Graphics();
}

void Element::ReleaseSurface() {
    surface_ = ElementSurface();
    EP_GRAPHICS = nullptr;
    EP_BITMAP = nullptr;
}

void Element::ReleaseSnapshot() {
    snapshot_ = ElementSurface();
    EP_TRANSITION_SNAPSHOT = nullptr;
}

void Element::TakeSnapshot(const RectF& part) {
    snapshot_ = CopySurfaceArea(surface_, Trunc(part.x), Trunc(part.y), Trunc(part.width), Trunc(part.height));
    EP_TRANSITION_SNAPSHOT = snapshot_.Bitmap();
}

void Element::SetParent(Handle parent) {
    RunOnWindowThread(EP_WINDOW, [&] { SetParentHere(parent); });
}

bool Element::IsInSubtree(Handle candidate) const {
    const Handle window = reinterpret_cast<Handle>(EP_WINDOW);
    for (Handle h = candidate; h != 0 && h != window; h = ElementAt(h)->EP_PARENT)
        if (h == Self()) return true;
    return false;
}

void Element::SetParentHere(Handle parent) {
    HostWindow* host = Host();
    if (!host) return;
    // An unlinked element has no parent left: even its old place is a new one.
    if (parent == EP_PARENT && IsInSiblingList()) return;
    const bool topLevel = parent == 0 || parent == reinterpret_cast<Handle>(EP_WINDOW);
    // A parent from another host, a stale handle or a place in the own subtree would break the
    // tree (a cycle never ends painting or hit testing).
    if (!topLevel && (!host->IsLiveElement(parent) || IsInSubtree(parent))) return;
    UnlinkHere();
    (topLevel ? host->Children() : ElementAt(parent)->Children()).Append(*this);
    EP_PARENT = parent;
    Invalidate();
}

std::optional<ChildList> Element::SiblingList() {
    if (!IsTopLevel()) return ElementAt(EP_PARENT)->Children();
    if (HostWindow* host = Host()) return host->Children();
    return std::nullopt;
}

void Element::Unlink() {
    RunOnWindowThread(EP_WINDOW, [&] {
        UnlinkHere();
        // Out of the tree, the element has no parent: the old one may be destroyed and freed
        // while this one lives on, and nothing may reach it through the link.
        if (IsCreated()) EP_PARENT = 0;
    });
}

bool Element::IsInSiblingList() {
    const std::optional<ChildList> siblings = SiblingList();
    return siblings && siblings->Contains(*this);
}

void Element::UnlinkHere() {
    // Links of an element missing from its list are stale: they must not reach into the list.
    std::optional<ChildList> siblings = SiblingList();
    if (!siblings || !siblings->Remove(*this)) EP_PREVSIBLING = EP_NEXTSIBLING = 0;
}

void Element::SetZOrder(std::optional<int> position, std::optional<int> redraw) {
    RunOnWindowThread(EP_WINDOW, [&] { SetZOrderHere(position, redraw); });
}

void Element::SetZOrderHere(std::optional<int> position, std::optional<int> redraw) {
    if (!Host()) return;
    UnlinkHere();
    ChildList siblings = *SiblingList();
    if (position.value_or(1) == 2) siblings.Prepend(*this);
    else siblings.Append(*this);
    if (redraw.value_or(1) != 0) Invalidate();
}

void Element::Destroy() {
    RunOnWindowThread(EP_WINDOW, [&] { DestroyHere(); });
}

void Element::RunInHostCall(void (*work)(void*), void* context) {
    if (!Host()) {
        work(context);
        return;
    }
    const HostWindow::OnStack onStack(*Host());
    work(context);
}

void Element::DestroyHere() {
    if (!IsCreated()) return;
    // The class's WM_DESTROY and the children's reach handlers, which must not destroy the host
    // under this call: the tree is still to be left.
    const HostWindow::OnStack onStack(*Host());
    EP_VISIBLE = 0;
    Invalidate();  // the area is composed again without the element
    DestroyChildren();
    OnMessage(WM_DESTROY, 0, 0);
    LeaveTree();
    EP_TEXT.clear();
    EP_TOOLTIP.clear();
    ReleaseSurface();
    ReleaseSnapshot();
    EP_HANDLERS.clear();
    EP_HANDLERS.shrink_to_fit();

    EP_WINDOW = nullptr;
    EP_HANDLE = EP_PARENT = 0;
    EP_VISIBLE = EP_DISABLED = EP_INTERACTIVE = EP_REDRAW = 0;
    EP_CURSOR = nullptr;
    EP_KIND = 0;
    EP_FIRSTCHILD = EP_LASTCHILD = EP_PREVSIBLING = EP_NEXTSIBLING = 0;
    EP_TRANSITION_FRAME = 0;
    EP_HOST = 0;
    EP_ALPHA = 0;
    EP_TRANSITION_INTERVAL = 0;
    EP_SCRATCH = nullptr;
    EP_OLDRECT = RectF{};
    EP_TRANSITION_FRAMES = EP_TRANSITION_EFFECT = 0;
}

RectF Element::Rect(std::optional<RectF> rect) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (rect) MoveHere(Trunc(rect->x), Trunc(rect->y), Trunc(rect->width), Trunc(rect->height), 1);
        return EP_RECT;
    });
}

int Element::Visible(std::optional<int> flag) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (flag && *flag != EP_VISIBLE) {
            EP_VISIBLE = *flag;
            if (*flag == 0) GiveUpFocus();
            SendElementMessage(*flag != 0 ? EM_SHOWN : EM_HIDDEN);
            Invalidate();
        }
        return EP_VISIBLE;
    });
}

int Element::Disabled(std::optional<int> flag) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (flag && *flag != EP_DISABLED) {
            EP_DISABLED = *flag;
            if (*flag != 0) GiveUpFocus();
            PostElementMessage(EM_MOUSELEAVE);
            Invalidate();
        }
        return EP_DISABLED;
    });
}

int Element::Interactive(std::optional<int> flag) {
    if (flag) EP_INTERACTIVE = *flag;
    return EP_INTERACTIVE;
}

// An element that cannot be used cannot keep the keys, nor the focus cue that shows where they
// go: the host's focus goes, and the element hears it.
void Element::GiveUpFocus() {
    if (!HasFocus()) return;
    if (HostWindow* host = Host()) host->ClearFocus(Self());
    PostElementMessage(EM_KILLFOCUS);
}

bool Element::HasFocus() {
    return RunOnWindowThread(EP_WINDOW, [&] {
        const LRESULT answer = SendElementMessage(EM_QUERYFOCUS);
        if (answer != -1) return answer == 1;
        HostWindow* host = Host();
        return host != nullptr && host->HP_FOCUS == Self();
    });
}

LRESULT Element::Repaint() { return SendElementMessage(WM_PAINT); }

void Element::Invalidate() {
    // The rectangle and the window are read where they change, and the window once: a destroy on
    // the window's thread clears it.
    const HWND window = EP_WINDOW;
    if (!window) return;
    RunOnWindowThread(window, [&] {
        // A posted rectangle must outlive the element, which may be released before the host
        // reads it; the host frees this copy.
        auto copy = std::make_unique<RectF>(EP_RECT);
        RegisterPostedBlock(copy.get(), MessageBlockKind::kRect, window);
        const bool posted = PostMessageW(window, EM_INVALIDATE, kRedrawAtOnce | kInvalidateOwnsRect,
                                         reinterpret_cast<LPARAM>(copy.get())) != FALSE;
        // Not posted, it is ours only while the registry still held it.
        if (posted || !WithdrawPostedBlock(copy.get())) copy.release();
    });
}

void Element::Move(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                   std::optional<int> height, std::optional<int> redraw) {
    RunOnWindowThread(EP_WINDOW, [&] { MoveHere(x, y, width, height, redraw); });
}

void Element::OffsetDescendants(int dx, int dy) {
    for (Element& child : Children()) {
        child.EP_RECT.x += static_cast<float>(dx);
        child.EP_RECT.y += static_cast<float>(dy);
        child.OffsetDescendants(dx, dy);
    }
}

void Element::MoveHere(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                       std::optional<int> height, std::optional<int> redraw) {
    if (!IsCreated()) return;
    const RectF old = EP_RECT;
    const RectF now{static_cast<float>(x.value_or(Trunc(old.x))), static_cast<float>(y.value_or(Trunc(old.y))),
                    static_cast<float>(width.value_or(Trunc(old.width))),
                    static_cast<float>(height.value_or(Trunc(old.height)))};
    const bool sizeChanged = Differs(now.width, old.width) || Differs(now.height, old.height);
    if (!sizeChanged && !Differs(now.x, old.x) && !Differs(now.y, old.y)) return;
    EP_OLDRECT = old;
    EP_RECT = now;
    OffsetDescendants(Trunc(now.x - old.x), Trunc(now.y - old.y));
    if (sizeChanged) {
        ReleaseSurface();
        MakeSurface();
        const int w = Trunc(now.width), h = Trunc(now.height);
        SendElementMessage(EM_SIZECHANGED, static_cast<WPARAM>(w), static_cast<LPARAM>(h));
        SendElementMessage(WM_PAINT, static_cast<WPARAM>(w), static_cast<LPARAM>(h));
    }
    // The move runs on the window's thread, where a busy phase cannot be waited out: a refused
    // repaint is final, and the busy phase ends by composing every element again.
    const LPARAM repaint = (redraw.value_or(1) != 0 && EP_VISIBLE != 0) ? 1 : 0;
    SendMessageW(EP_WINDOW, EM_MOVED, Self(), repaint);
}

std::string Element::Text(std::optional<std::string> text, std::optional<int> updateToolTip) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (text) {
            EP_TEXT = *text;
            if (updateToolTip.value_or(0) != 0) UpdateToolTip(*text);
        }
        return EP_TEXT;
    });
}

void Element::UpdateToolTip(const std::string& text) {
    RunOnWindowThread(EP_WINDOW, [&] {
        if (HostWindow* host = Host()) host->SetToolTip(Self(), text);
    });
}

void Element::SetMessageHandler(UINT msg, ElementMessageHandler routine) {
    RunOnWindowThread(EP_WINDOW, [&] {
        for (MessageHandlerPair& pair : EP_HANDLERS) {
            if (pair.message == msg) {
                pair.routine = routine;
                return;
            }
        }
        EP_HANDLERS.push_back({msg, routine});
    });
}

int Element::Alpha(std::optional<int> alpha, std::optional<int> redraw) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (alpha) {
            EP_ALPHA = *alpha;
            SendElementMessage(EM_ALPHACHANGED, 0, *alpha);
            if (redraw.value_or(1) != 0) Invalidate();
        }
        return EP_ALPHA;
    });
}

int Element::Transition(std::optional<int> frames, std::optional<int> interval) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (frames) EP_TRANSITION_FRAMES = *frames;
        if (interval) EP_TRANSITION_INTERVAL = *interval;
        return EP_TRANSITION_FRAMES;
    });
}

int Element::TransitionInterval(std::optional<int> milliseconds) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (milliseconds) EP_TRANSITION_INTERVAL = *milliseconds;
        return EP_TRANSITION_INTERVAL;
    });
}

int Element::TransitionEffect(std::optional<int> effect) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (effect) EP_TRANSITION_EFFECT = *effect;
        return EP_TRANSITION_EFFECT;
    });
}

LRESULT Element::SendElementMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendElementMessageTo(Self(), msg, wParam, lParam);
}

bool Element::PostElementMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return PostElementMessageTo(Self(), msg, wParam, lParam);
}

HCURSOR Element::Cursor(std::optional<std::uintptr_t> cursor, std::optional<int> isHandle) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (cursor) {
            EP_CURSOR = isHandle.value_or(0) != 0 ? reinterpret_cast<HCURSOR>(*cursor)
                                                  : LoadCursorW(nullptr, MAKEINTRESOURCEW(*cursor));
        }
        return EP_CURSOR;
    });
}

std::string Element::ToolTip(std::optional<std::string> text) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (text) EP_TOOLTIP = *text;
        return EP_TOOLTIP;
    });
}

int Element::Left(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value && Differs(*value, EP_RECT.x)) MoveHere(*value, std::nullopt, std::nullopt, std::nullopt, 1);
        return Trunc(EP_RECT.x);
    });
}

int Element::Top(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value && Differs(*value, EP_RECT.y)) MoveHere(std::nullopt, *value, std::nullopt, std::nullopt, 1);
        return Trunc(EP_RECT.y);
    });
}

int Element::Width(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value && Differs(*value, EP_RECT.width)) MoveHere(std::nullopt, std::nullopt, *value, std::nullopt, 1);
        return Trunc(EP_RECT.width);
    });
}

int Element::Height(std::optional<int> value) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (value && Differs(*value, EP_RECT.height)) MoveHere(std::nullopt, std::nullopt, std::nullopt, *value, 1);
        return Trunc(EP_RECT.height);
    });
}

void Element::DisableRedraw() { EP_REDRAW = 0; }
void Element::EnableRedraw() { EP_REDRAW = 1; }

void Element::OnBeginPaintHook(PaintContext&) {}
void Element::OnEndPaintHook(PaintContext&) {}

LRESULT DispatchElementMessage(Handle element, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (element == 0) return 0;
    Element* target = ElementAt(element);
    const LRESULT result = target->OnMessage(msg, wParam, lParam);
    for (const MessageHandlerPair& pair : target->EP_HANDLERS) {
        // A handler for double clicks sees the host's marked second press; one for presses sees both.
        const bool matches = pair.message == WM_LBUTTONDBLCLK ? (msg == WM_LBUTTONDOWN && wParam == DBLCLK_MARKER)
                                                              : pair.message == msg;
        if (!matches) continue;
        const ElementMessageHandler routine = pair.routine;
        const Handle parent = target->EP_PARENT;
        if (routine) routine(parent, element, msg, wParam, lParam);
        break;
    }
    return result;
}

RectF CopyRectF(const RectF* rect) { return rect ? *rect : RectF{}; }

}  // namespace toolkit
