// The element tree under a host: creation, reparenting, z-order, unlinking and destruction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/support/HostFixture.h"
#include "tests/support/Worker.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/element/ElementLookup.h"

using namespace toolkit;
using namespace testing_support;

namespace {

// Walks the sibling list forward from first, so the vector holds the handles in list order and
// tests can compare whole orders at once.
std::vector<Handle> Members(Handle first) {
    std::vector<Handle> order;
    for (const Element& member : SiblingRange(first)) order.push_back(member.Self());
    return order;
}

// The host's top-level list and an element's child list are both read from their first-child
// field.
std::vector<Handle> TopLevel(const HostWindow& host) { return Members(host.HP_FIRSTCHILD); }
std::vector<Handle> Children(const Element& parent) { return Members(parent.EP_FIRSTCHILD); }

// Passes both ends of the top-level list, parent 0 and the window to ExpectListConsistent; tests
// call it after each change to the links.
void ExpectTreeConsistent(const TestHost& t) {
    ExpectListConsistent(t.host.HP_FIRSTCHILD, t.host.HP_LASTCHILD, 0, t.window);
}

// The first element becomes both first and last child of the host; the second is appended after
// it.
TEST(ElementTree, CreateAppendsToTheHostAndSetsTheElementUp) {
    TestHost t(200, 100);
    TestElement a, b;
    EXPECT_EQ(a.Make(t.window, {0, 0, 50, 20}), a.Self());
    EXPECT_EQ(t.host.HP_FIRSTCHILD, a.Self());
    EXPECT_EQ(t.host.HP_LASTCHILD, a.Self());
    EXPECT_EQ(b.Make(t.window, {10, 5, 50, 20}), b.Self());
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{a.Self(), b.Self()}));
    ExpectTreeConsistent(t);

    // The class sets itself up and paints before Create returns, on a bitmap of its size.
    ASSERT_EQ(a.log.size(), 2u);
    // WM_CREATE carries the element's new bitmap in wParam and its graphics in lParam, so the
    // class draws on the element's own surface.
    EXPECT_EQ(a.log[0].msg, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(a.log[0].wParam, reinterpret_cast<WPARAM>(a.EP_BITMAP));
    EXPECT_EQ(a.log[0].lParam, reinterpret_cast<LPARAM>(a.EP_GRAPHICS));
    EXPECT_EQ(a.log[1].msg, static_cast<UINT>(WM_PAINT));
    UINT w = 0, h = 0;
    gdip::GdipGetImageWidth(a.EP_BITMAP, &w);
    gdip::GdipGetImageHeight(a.EP_BITMAP, &h);
    EXPECT_EQ(w, 50u);
    EXPECT_EQ(h, 20u);
    // Defaults after Create: full alpha, interactive, redraw on, and the host recorded.
    EXPECT_EQ(a.EP_ALPHA, 255);
    EXPECT_EQ(a.EP_INTERACTIVE, 1);
    EXPECT_EQ(a.EP_REDRAW, 1);
    EXPECT_EQ(a.EP_HOST, t.host.Self());

    // Creating through the same handle again gives the handle without a second WM_CREATE.
    EXPECT_EQ(a.Make(t.window, {0, 0, 50, 20}), a.Self());
    // Still one after the second Make above, which returned the handle without sending WM_CREATE.
    EXPECT_EQ(a.Count(WM_CREATE), 1);
}

// One Create serves both parents; every option given lands in its field, every absent one takes
// its default.
TEST(ElementTree, CreateTakesItsOptionsOnAWindowAndUnderAnElement) {
    TestHost t(200, 100);
    TestElement parent;
    parent.Make(t.window, {0, 0, 100, 100});
    constexpr int kHandCursor = 32649;  // IDC_HAND
    // A shared system cursor loads as the same handle each time, so it can be compared with
    // EP_CURSOR.
    const HCURSOR hand = LoadCursorW(nullptr, MAKEINTRESOURCEW(kHandCursor));
    struct Case {
        const char* name;
        ElementOptions options;
        int interactive, interval, frames, effect;
        HCURSOR cursor;
    };
    const Case cases[] = {
        {"defaults", {}, 1, 0, 0, 0, nullptr},
        {"all given",
         {.interactive = 0,
          .cursorId = kHandCursor,
          .transitionInterval = 100000,
          .transitionFrames = 3,
          .transitionEffect = 2},
         0, 100000, 3, 2, hand},
    };
    for (const Case& c : cases) {
        TestElement onWindow, underElement;
        // The same options go to a Create on the window and to one under an element; only
        // EP_PARENT should differ, 0 for the window.
        ASSERT_EQ(onWindow.Create(t.window, {0, 0, 10, 10}, kKindLabel, 1, c.options), onWindow.Self()) << c.name;
        ASSERT_EQ(underElement.Create(parent, {0, 0, 10, 10}, kKindLabel, 1, c.options), underElement.Self())
            << c.name;
        EXPECT_EQ(onWindow.EP_PARENT, 0u) << c.name;
        EXPECT_EQ(underElement.EP_PARENT, parent.Self()) << c.name;
        for (const TestElement* e : {&onWindow, &underElement}) {
            EXPECT_EQ(e->EP_KIND, kKindLabel) << c.name;
            EXPECT_EQ(e->EP_INTERACTIVE, c.interactive) << c.name;
            EXPECT_EQ(e->EP_TRANSITION_INTERVAL, c.interval) << c.name;
            EXPECT_EQ(e->EP_TRANSITION_FRAMES, c.frames) << c.name;
            EXPECT_EQ(e->EP_TRANSITION_EFFECT, c.effect) << c.name;
            EXPECT_EQ(e->EP_CURSOR, c.cursor) << c.name;
        }
        // Destroyed each round so the next case starts from the same tree.
        onWindow.Destroy();
        underElement.Destroy();
    }
    // Runs the messages that the creations and destructions left queued, so none reach a later
    // test.
    DrainQueue();
}

TEST(ElementTree, CreateWithoutAProperParentFailsAndMayBeRetried) {
    TestHost t(200, 100);
    TestHost other(200, 100);
    TestElement stranger;  // of the other window, whose host is then replaced
    stranger.Make(other.window, {0, 0, 10, 10});
    HostWindow replacement;
    // The other window's property now names a fresh HostWindow, so the host stranger was made
    // under no longer matches what its window names.
    SetPropW(other.window, kHostProperty, reinterpret_cast<HANDLE>(replacement.Self()));

    // A plain STATIC popup carries no host property.
    HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    TestElement notCreated;
    struct Case {
        const char* name;
        std::function<Handle(TestElement&)> create;
    };
    const Case cases[] = {
        {"window without a host", [&](TestElement& e) { return e.Make(plain, {0, 0, 10, 10}); }},
        {"parent not created", [&](TestElement& e) { return e.Create(notCreated, {0, 0, 10, 10}, 2, 1); }},
        {"parent of another host", [&](TestElement& e) { return e.Create(stranger, {0, 0, 10, 10}, 2, 1); }},
    };
    for (const Case& c : cases) {
        TestElement element;
        // Each failing Create returns 0, leaves the element not created and sends no WM_CREATE.
        EXPECT_EQ(c.create(element), 0u) << c.name;
        EXPECT_FALSE(element.IsCreated()) << c.name;
        EXPECT_EQ(element.Count(WM_CREATE), 0) << c.name;
        // A later Create with a proper parent works.
        EXPECT_EQ(element.Make(t.window, {0, 0, 10, 10}), element.Self()) << c.name;
        // The failed attempt left nothing behind, so exactly one WM_CREATE comes from the retry.
        EXPECT_EQ(element.Count(WM_CREATE), 1) << c.name;
        element.Destroy();
    }
    // Restores the property so other's teardown finds its own host.
    SetPropW(other.window, kHostProperty, reinterpret_cast<HANDLE>(other.host.Self()));
    DestroyWindow(plain);
}

// Parent and child are declared outside the inner scope, so the host is destroyed while both still
// exist.
TEST(ElementTree, ElementsThatOutliveTheirHostAreLeftNotCreated) {
    TestElement parent, child;
    {
        TestHost first(200, 100);
        ASSERT_EQ(parent.Make(first.window, {0, 0, 50, 50}), parent.Self());
        ASSERT_EQ(child.Create(parent, {5, 5, 10, 10}, kKindButton, 1), child.Self());
    }
    for (TestElement* element : {&parent, &child}) {
        EXPECT_FALSE(element->IsCreated());
        EXPECT_EQ(element->EP_HOST, 0u);
        EXPECT_EQ(element->EP_PARENT, 0u);
        EXPECT_EQ(element->EP_FIRSTCHILD, 0u);
    }
    // Both can be built anew on another host.
    TestHost second(200, 100);
    // The child is created anew at the top level; the count of 2 covers the creation on the first
    // host and this one, since the log is kept.
    EXPECT_EQ(child.Make(second.window, {0, 0, 10, 10}), child.Self());
    EXPECT_EQ(child.Count(WM_CREATE), 2);
    EXPECT_EQ(second.host.HP_FIRSTCHILD, child.Self());
    EXPECT_EQ(child.EP_NEXTSIBLING, 0u);
    child.Destroy();
}

TEST(ElementTree, SetParentMovesToTheEndOfTheNewList) {
    TestHost t(200, 100);
    TestElement a, b, c, d;
    a.Make(t.window, {0, 0, 100, 100});
    b.Make(t.window, {0, 0, 10, 10});
    c.Make(t.window, {0, 0, 10, 10});
    d.Create(a, {0, 0, 10, 10}, 2, 1);
    // Clears queued messages from the creations so later queue counts see only what SetParent
    // posts.
    DrainQueue();

    b.SetParent(a.Self());
    c.SetParent(a.Self());
    EXPECT_EQ(Children(a), (std::vector<Handle>{d.Self(), b.Self(), c.Self()}));
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{a.Self()}));
    ExpectTreeConsistent(t);

    // To the same parent: nothing happens, not even a repaint.
    DrainQueue();
    b.SetParent(a.Self());
    // No EM_INVALIDATE shows that a move to the current parent is skipped entirely.
    EXPECT_EQ(QueuedCount(t.window, EM_INVALIDATE), 0);
    EXPECT_EQ(Children(a), (std::vector<Handle>{d.Self(), b.Self(), c.Self()}));

    // To 0 or to the window: the end of the top-level list.
    d.SetParent(0);
    // The window handle cast to Handle is treated like 0: the end of the top-level list.
    b.SetParent(reinterpret_cast<Handle>(t.window));
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{a.Self(), d.Self(), b.Self()}));
    EXPECT_EQ(Children(a), (std::vector<Handle>{c.Self()}));
    // At least one invalidation is queued for each of the two moves.
    EXPECT_GE(QueuedCount(t.window, EM_INVALIDATE), 2);
    ExpectTreeConsistent(t);
}

// Refused parents: a itself, its child and grandchild (which would make a cycle), an element of
// another host, and one never created.
TEST(ElementTree, SetParentRefusesParentsThatWouldBreakTheTree) {
    TestHost t(200, 100);
    TestHost other(200, 100);
    TestElement a, child, grandchild, foreign;
    a.Make(t.window, {0, 0, 100, 100});
    child.Create(a, {0, 0, 50, 50}, 2, 1);
    grandchild.Create(child, {0, 0, 20, 20}, 2, 1);
    foreign.Make(other.window, {0, 0, 10, 10});
    TestElement neverCreated;

    for (const Handle parent : {a.Self(), child.Self(), grandchild.Self(), foreign.Self(), neverCreated.Self()}) {
        a.SetParent(parent);
        // After each refusal a stays at the top level with its child list untouched.
        EXPECT_EQ(a.EP_PARENT, 0u);
        EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{a.Self()}));
        EXPECT_EQ(Children(a), (std::vector<Handle>{child.Self()}));
        ExpectTreeConsistent(t);
    }
}

TEST(ElementTree, SetZOrderPutsAnElementBeneathOrAboveItsSiblings) {
    TestHost t(200, 100);
    TestElement parent, only, a, b, c;
    parent.Make(t.window, {0, 0, 100, 100});
    only.Create(parent, {0, 0, 10, 10}, 2, 1);
    // With one child, moving it to the front leaves first and last both pointing at it.
    only.SetZOrder(2);
    EXPECT_EQ(parent.EP_FIRSTCHILD, only.Self());
    EXPECT_EQ(parent.EP_LASTCHILD, only.Self());

    a.Make(t.window, {0, 0, 10, 10});
    b.Make(t.window, {0, 0, 10, 10});
    c.Make(t.window, {0, 0, 10, 10});
    // With no argument, a moves to the end: parent, a, b, c becomes parent, b, c, a; then
    // c.SetZOrder(2) moves c to the front, giving c, parent, b, a.
    a.SetZOrder();
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{parent.Self(), b.Self(), c.Self(), a.Self()}));
    c.SetZOrder(2);
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{c.Self(), parent.Self(), b.Self(), a.Self()}));
    ExpectTreeConsistent(t);

    DrainQueue();
    // SetZOrder(1, 0) queues no EM_INVALIDATE, while SetZOrder(2) with its default second argument
    // queues exactly one.
    b.SetZOrder(1, 0);
    EXPECT_EQ(QueuedCount(t.window, EM_INVALIDATE), 0);
    b.SetZOrder(2);
    EXPECT_EQ(QueuedCount(t.window, EM_INVALIDATE), 1);
}

TEST(ElementTree, UnlinkOfAnElementMissingFromTheListOnlyClearsItsLinks) {
    TestHost t(200, 100);
    TestElement a, b, c;
    a.Make(t.window, {0, 0, 10, 10});
    b.Make(t.window, {0, 0, 10, 10});
    c.Make(t.window, {0, 0, 10, 10});
    b.Unlink();
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{a.Self(), c.Self()}));
    ExpectTreeConsistent(t);

    // Stale links left on an unlisted element must not reach into the list.
    b.EP_PREVSIBLING = a.Self();
    // Links pointing at real neighbours, set on an element that is not in the list.
    b.EP_NEXTSIBLING = c.Self();
    // Unlink finds b missing from the list, so it only zeroes b's own links; a and c keep pointing
    // at each other.
    b.Unlink();
    EXPECT_EQ(b.EP_PREVSIBLING, 0u);
    EXPECT_EQ(b.EP_NEXTSIBLING, 0u);
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{a.Self(), c.Self()}));
    ExpectTreeConsistent(t);

    // SetZOrder links it back into the same list.
    b.SetZOrder();
    // SetZOrder with no argument appends b to the end of the top-level list.
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{a.Self(), c.Self(), b.Self()}));
}

TEST(ElementTree, AnUnlinkedChildOutlivesItsOldParentAndComesBackAtTheTopLevel) {
    TestHost t(200, 100);
    TestElement parent, child;
    parent.Make(t.window, {0, 0, 100, 100});
    ASSERT_NE(child.Create(parent, {10, 10, 20, 20}, kKindButton, 1), 0u);
    child.Unlink();
    parent.Destroy();
    ASSERT_TRUE(child.IsCreated()) << "out of the tree, it is not among the parent's children";

    // The parent is gone, so SetZOrder links the child into the top-level list.
    child.SetZOrder();
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{child.Self()}));
    EXPECT_EQ(parent.EP_FIRSTCHILD, 0u) << "linked into the list of a parent that is gone";
    ExpectTreeConsistent(t);
}

// The WM_DESTROY hook is a captureless lambda, so it records through this global, which points at
// a local only during parent.Destroy().
std::vector<Handle>* g_destroyOrder = nullptr;

TEST(ElementTree, DestroyTakesTheSubtreeAndTheHostsReferences) {
    TestHost t(200, 100);
    TestElement keep, parent, child1, child2, grandchild;
    keep.Make(t.window, {0, 0, 10, 10});
    parent.Make(t.window, {0, 0, 100, 100});
    child1.Create(parent, {0, 0, 50, 50}, 2, 1);
    child2.Create(parent, {50, 0, 50, 50}, 2, 1);
    grandchild.Create(child1, {0, 0, 20, 20}, 2, 1);
    parent.ToolTip("tip");
    parent.Text("text");
    std::vector<Handle> order;
    g_destroyOrder = &order;
    for (TestElement* e : {&parent, &child1, &child2, &grandchild})
        e->onMessage = [](TestElement& self, UINT msg) {
            if (msg == WM_DESTROY) g_destroyOrder->push_back(self.Self());
        };

    // Every host reference points into the subtree being destroyed; all must be cleared.
    t.host.HP_FOCUS = child1.Self();
    t.host.HP_HOVER = grandchild.Self();
    t.host.HP_PRESSED = child2.Self();
    // HP_CAPTURE is a flag rather than a handle; it is expected back at 0.
    t.host.HP_CAPTURE = 1;
    t.host.HP_KEYFOCUS = parent.Self();
    const RectF rect = parent.EP_RECT;

    parent.Destroy();
    g_destroyOrder = nullptr;
    // Children go before their parent and a child's own subtree before its next sibling:
    // grandchild, child1, child2, then parent.
    EXPECT_EQ(order, (std::vector<Handle>{grandchild.Self(), child1.Self(), child2.Self(), parent.Self()}));
    EXPECT_EQ(t.host.HP_FOCUS, 0u);
    EXPECT_EQ(t.host.HP_HOVER, 0u);
    EXPECT_EQ(t.host.HP_PRESSED, 0u);
    EXPECT_EQ(t.host.HP_CAPTURE, 0);
    EXPECT_EQ(t.host.HP_KEYFOCUS, 0u);
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{keep.Self()}));
    ExpectTreeConsistent(t);
    for (const TestElement* e : {&parent, &child1, &child2, &grandchild}) {
        EXPECT_FALSE(e->IsCreated());
        EXPECT_FALSE(t.host.IsLiveElement(e->Self()));
        EXPECT_EQ(e->EP_BITMAP, nullptr);
        EXPECT_EQ(e->EP_WINDOW, nullptr);
        EXPECT_EQ(e->EP_FIRSTCHILD, 0u);
    }
    EXPECT_TRUE(parent.EP_TEXT.empty());
    EXPECT_TRUE(parent.EP_TOOLTIP.empty());
    EXPECT_EQ(parent.EP_RECT, rect);  // the record stays for a later Create

    // A second Destroy does nothing; the element may be created again.
    parent.Destroy();
    // Still one: the second Destroy sent no WM_DESTROY.
    EXPECT_EQ(parent.Count(WM_DESTROY), 1);
    EXPECT_EQ(parent.Make(t.window, {0, 0, 10, 10}), parent.Self());
    // Two counts the first creation and this one, since the log survives Destroy.
    EXPECT_EQ(parent.Count(WM_CREATE), 2);
}

// An owner that releases a created element without destroying it first (a worker thread, say)
// must not leave its descendants pointing at the released object.
TEST(ElementTree, AnElementReleasedWhileCreatedTakesItsSubtreeOnTheWindowThread) {
    TestHost t(200, 100);
    // The window thread's id, compared with the thread each WM_DESTROY was logged on.
    const DWORD windowThread = GetCurrentThreadId();
    TestElement keep, child, grandchild;
    // Held by unique_ptr so the worker can release it while it is still created.
    auto parent = std::make_unique<TestElement>();
    keep.Make(t.window, {0, 0, 10, 10});
    const Handle released = parent->Make(t.window, {0, 0, 100, 100});
    child.Create(*parent, {0, 0, 50, 50}, kKindButton, 1);
    grandchild.Create(child, {0, 0, 20, 20}, kKindButton, 1);
    t.host.HP_FOCUS = released;
    t.host.HP_HOVER = grandchild.Self();

    // Releasing on the worker must still destroy the child and grandchild on the window thread.
    RunOnWorker([&] { parent.reset(); });

    EXPECT_FALSE(t.host.IsLiveElement(released));
    for (TestElement* e : {&child, &grandchild}) {
        EXPECT_FALSE(e->IsCreated());
        EXPECT_FALSE(t.host.IsLiveElement(e->Self()));
        ASSERT_EQ(e->Count(WM_DESTROY), 1);
        // The last logged message is WM_DESTROY, recorded on the window thread.
        EXPECT_EQ(e->log.back().thread, windowThread);
    }
    EXPECT_EQ(t.host.HP_FOCUS, 0u);
    EXPECT_EQ(t.host.HP_HOVER, 0u);
    EXPECT_EQ(TopLevel(t.host), (std::vector<Handle>{keep.Self()}));
    ExpectTreeConsistent(t);
    DrainQueue();
}

// Each case is parent, after, kind: no filters gives the first top-level element; after c gives 0
// with no wrap to the start; parent a searches a's children; explicit 0 for parent and after acts
// like absent.
TEST(ElementLookup, FindElementWalksOneListFromItsStart) {
    TestHost t(200, 100);
    TestElement a, b, c, child;
    a.Create(t.window, {0, 0, 10, 10}, kKindLabel, 1);
    b.Create(t.window, {0, 0, 10, 10}, kKindButton, 1);
    c.Create(t.window, {0, 0, 10, 10}, kKindButton, 1);
    child.Create(a, {0, 0, 5, 5}, kKindButton, 1);
    struct Case {
        std::optional<Handle> parent, after;
        std::optional<int> kind;
        Handle expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, a.Self()},
        {std::nullopt, std::nullopt, kKindButton, b.Self()},
        {std::nullopt, b.Self(), kKindButton, c.Self()},
        {std::nullopt, c.Self(), kKindButton, 0},
        {std::nullopt, a.Self(), std::nullopt, b.Self()},
        {a.Self(), std::nullopt, kKindButton, child.Self()},
        {std::nullopt, std::nullopt, kKindEditBox, 0},
        {Handle{0}, Handle{0}, kKindLabel, a.Self()},
    };
    for (const Case& k : cases)
        EXPECT_EQ(FindElement(t.window, k.parent, k.after, k.kind), k.expected);
    // A null window finds nothing.
    EXPECT_EQ(FindElement(nullptr), 0u);
}

// A distinct class so binding to a plain TestElement counts as another class.
class OtherElement : public TestElement {};

TEST(ElementLookup, AViewActsOnTheElementUntilReleased) {
    TestHost t(200, 100);
    OtherElement target;
    target.Make(t.window, {0, 0, 10, 10});
    TestElement plain;
    plain.Make(t.window, {0, 0, 10, 10});

    OtherElement own;
    OtherElement* view = &own;
    // On success the view points at the target and the target's EP_SCRATCH holds the view's former
    // object until ReleaseElementView puts it back.
    ASSERT_TRUE(BindElementView(target.Self(), view));
    EXPECT_EQ(view, &target);
    EXPECT_EQ(target.EP_SCRATCH, &own);
    // A call through the view acts on the target itself.
    view->Move(5, std::nullopt, std::nullopt, std::nullopt, 0);
    EXPECT_EQ(target.Left(), 5);
    ReleaseElementView(target.Self(), view);
    EXPECT_EQ(view, &own);
    EXPECT_EQ(target.EP_SCRATCH, nullptr);

    // Nothing binds to handle 0, from an empty view, or to an element of another class.
    OtherElement* empty = nullptr;
    // Each refusal leaves both the view and the element's EP_SCRATCH unchanged.
    EXPECT_FALSE(BindElementView(target.Self(), empty));
    EXPECT_FALSE(BindElementView(0, view));
    EXPECT_FALSE(BindElementView(plain.Self(), view));
    EXPECT_EQ(view, &own);
    EXPECT_EQ(plain.EP_SCRATCH, nullptr);
}

}  // namespace
