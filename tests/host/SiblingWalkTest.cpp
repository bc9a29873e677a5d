// Walks over a sibling list whose members' handlers change the list on the way: detaching the
// host, destroying a parent and composing go on over what is left, whatever the handler of the
// member they stand on did to the next one.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "toolkit/element/Composition.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;

namespace {

enum class Walk { kDetach, kParentDestroy, kComposition };
enum class Change { kDestroyNext, kDeleteNext };

struct WalkCase {
    const char* name;
    Walk walk;
    Change change;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

// An element whose storage the test frees itself and wipes, as a freed heap block may be, so that
// a walk still reading it finds nothing of it there.
class ElementSlot {
public:
    ~ElementSlot() { Release(); }
    TestElement& Make(std::uint32_t colour) { return *(element_ = new (bytes_) TestElement(colour)); }
    TestElement& Get() { return *element_; }
    void Release() {
        if (!element_) return;
        element_->~TestElement();
        std::memset(bytes_, 0, sizeof bytes_);
        element_ = nullptr;
    }

private:
    alignas(TestElement) unsigned char bytes_[sizeof(TestElement)];
    TestElement* element_ = nullptr;
};

// What the first member's handler does to the second, once, on the message its walk sends.
ElementSlot* g_next = nullptr;
Change g_change = Change::kDestroyNext;
UINT g_trigger = 0;

void ChangeTheNextSibling(TestElement&, UINT msg) {
    if (msg != g_trigger || !g_next) return;
    ElementSlot* next = std::exchange(g_next, nullptr);
    if (g_change == Change::kDestroyNext) next->Get().Destroy();
    else next->Release();
}

class SiblingWalks : public ::testing::TestWithParam<WalkCase> {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

constexpr std::uint32_t kLastColour = 0xFF0000FF;

TEST_P(SiblingWalks, GoOnOverWhatIsLeftWhenAHandlerChangesTheNextSibling) {
    const WalkCase& c = GetParam();
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
    TestElement parent;
    const bool nested = c.walk == Walk::kParentDestroy;
    if (nested) parent.Make(window.hwnd, {10, 30, 150, 60});
    TestElement first;
    ElementSlot second;
    TestElement last(kLastColour);
    const RectF places[3] = {{20, 40, 20, 20}, {50, 40, 20, 20}, {80, 40, 20, 20}};
    TestElement* members[3] = {&first, &second.Make(0xFF00FF00), &last};
    for (int i = 0; i < 3; ++i) {
        if (nested) ASSERT_NE(members[i]->Create(parent, places[i], kKindButton, 1), 0u);
        else ASSERT_NE(members[i]->Make(window.hwnd, places[i]), 0u);
    }
    DrainQueue();
    g_next = &second;
    g_change = c.change;
    g_trigger = c.walk == Walk::kComposition ? EM_QUERYDISABLEDLOOK : WM_DESTROY;
    first.onMessage = &ChangeTheNextSibling;

    switch (c.walk) {
    case Walk::kDetach:
        DestroyWindow(window.hwnd);
        break;
    case Walk::kParentDestroy:
        parent.Destroy();
        break;
    case Walk::kComposition: {
        first.EP_DISABLED = 1;  // asked for its disabled look when it is composed
        const RectF all{0, 0, 200, 150};
        PaintElementArea(window.hwnd, all, host, host.HP_GRAPHICS, 0);
        EXPECT_EQ(DibPixel(host.HP_DIB, 90, 50), kLastColour) << "the last member was not composed";
        break;
    }
    }
    EXPECT_EQ(g_next, nullptr) << "the handler never ran";
    if (c.walk != Walk::kComposition) {
        EXPECT_FALSE(last.IsCreated()) << "the walk ended before the last member";
        EXPECT_EQ(last.Count(WM_DESTROY), 1);
        EXPECT_FALSE(first.IsCreated());
    }
    first.onMessage = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, SiblingWalks,
    ::testing::Values(WalkCase{"DetachDestroysNext", Walk::kDetach, Change::kDestroyNext},
                      WalkCase{"DetachDeletesNext", Walk::kDetach, Change::kDeleteNext},
                      WalkCase{"ParentDestroyDestroysNext", Walk::kParentDestroy, Change::kDestroyNext},
                      WalkCase{"ParentDestroyDeletesNext", Walk::kParentDestroy, Change::kDeleteNext},
                      WalkCase{"CompositionDestroysNext", Walk::kComposition, Change::kDestroyNext},
                      WalkCase{"CompositionDeletesNext", Walk::kComposition, Change::kDeleteNext}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace
