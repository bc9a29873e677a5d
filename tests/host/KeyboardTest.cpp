// Keyboard input of a host: the focus, Tab, Enter and Space, and the access keys.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/InputHost.h"
#include "tests/support/Waits.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/GlowButton.h"

using namespace toolkit;
using namespace testing_support;
using testing_support::TestElement;

namespace {

LRESULT Key(InputHost& t, WPARAM key) { return t.Send(WM_KEYDOWN, key, 1); }

void HoldShift(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Top-level elements in list order: a, hidden, disabled, plain (not interactive), caption button,
// f with a focusable child.
class HostTab : public ::testing::Test {
protected:
    void SetUp() override {
        MakeElement(a, t.window.hwnd, {0, 0, 10, 10});
        MakeElement(hidden, t.window.hwnd, {0, 20, 10, 10});
        MakeElement(disabled, t.window.hwnd, {0, 40, 10, 10});
        MakeElement(plain, t.window.hwnd, {0, 60, 10, 10}, kKindLabel, 0);
        MakeElement(caption, t.window.hwnd, {0, 80, 10, 10}, kKindCaptionButton);
        MakeElement(f, t.window.hwnd, {0, 100, 50, 50});
        MakeChild(child, f, {10, 110, 10, 10});
        hidden.EP_VISIBLE = 0;
        disabled.EP_DISABLED = 1;
    }
    void TearDown() override { HoldShift(false); }

    InputHost t;
    TestElement a, hidden, disabled, plain, caption, f, child;
};

TEST_F(HostTab, CyclesThroughTheFocusableTopLevelElements) {
    // Without a focus the walk starts at the second element, so the first comes last.
    Key(t, VK_TAB);
    EXPECT_EQ(t.host.HP_FOCUS, f.GetHandle());
    EXPECT_EQ(t.host.HP_KEYFOCUS, f.GetHandle());
    Key(t, VK_TAB);
    EXPECT_EQ(t.host.HP_FOCUS, a.GetHandle());
    EXPECT_EQ(t.host.HP_KEYFOCUS, a.GetHandle());
    HoldShift(true);  // Shift+Tab moves forward as well
    Key(t, VK_TAB);
    EXPECT_EQ(t.host.HP_FOCUS, f.GetHandle());
    EXPECT_EQ(Find(a, EM_KILLFOCUS)->lParam, static_cast<LPARAM>(f.GetHandle()));
    for (TestElement* skipped : {&hidden, &disabled, &plain, &caption, &child}) {
        EXPECT_EQ(skipped->Count(EM_SETFOCUS), 0);
        EXPECT_EQ(skipped->Count(WM_KEYDOWN), 0);
    }
    // The keys went to the focused element first, and no focus callback was called.
    EXPECT_EQ(a.Count(WM_KEYDOWN), 1);
    EXPECT_TRUE(InputHost::Calls().empty());
    EXPECT_EQ(t.window.log.Count(WM_KEYDOWN), 3);  // passed on
}

TEST_F(HostTab, FromAFocusedChildGoesOnAfterItsTopLevelElement) {
    t.host.SetFocus(child.GetHandle());
    ASSERT_EQ(t.host.HP_FOCUS, child.GetHandle());
    Key(t, VK_TAB);
    EXPECT_EQ(t.host.HP_FOCUS, a.GetHandle());
    // When its own top-level element is the only one left, that one gets the focus.
    t.host.SetFocus(child.GetHandle());
    a.EP_VISIBLE = 0;
    Key(t, VK_TAB);
    EXPECT_EQ(t.host.HP_FOCUS, f.GetHandle());
}

TEST_F(HostTab, StaysWhenNothingElseCanTakeTheFocus) {
    a.EP_DISABLED = 1;
    t.host.SetFocus(f.GetHandle());
    f.ClearLog();
    Key(t, VK_TAB);
    EXPECT_EQ(t.host.HP_FOCUS, f.GetHandle());
    EXPECT_EQ(MessagesOf(f), (std::vector<UINT>{WM_KEYDOWN}));

    // With no focusable element and no focus, Tab changes nothing.
    f.EP_DISABLED = 1;
    t.host.HP_FOCUS = 0;
    Key(t, VK_TAB);
    EXPECT_EQ(t.host.HP_FOCUS, 0u);
    EXPECT_EQ(t.host.HP_KEYFOCUS, 0u);
}

TEST_F(HostTab, FromAnElementUnlinkedFromTheTopLevelClimbsNoHigherThanTheWindow) {
    // Its parent, set to the window, goes when it leaves the list: the climb has nowhere to go.
    child.SetParent(reinterpret_cast<Handle>(t.window.hwnd));
    t.host.SetFocus(child.GetHandle());
    ASSERT_EQ(t.host.HP_FOCUS, child.GetHandle());
    child.Unlink();
    Key(t, VK_TAB);
    EXPECT_EQ(t.host.HP_FOCUS, child.GetHandle());
}

TEST(HostKeys, AFocusedElementThatUsesTheKeyKeepsIt) {
    InputHost t;
    TestElement edit, next;
    const Handle e = MakeElement(edit, t.window.hwnd, {0, 0, 50, 20}, kKindEditBox);
    MakeElement(next, t.window.hwnd, {0, 40, 50, 20});
    t.host.SetFocus(e);
    edit.answers[WM_KEYDOWN] = 0;
    for (const WPARAM key : {WPARAM{VK_TAB}, WPARAM{VK_RETURN}, WPARAM{VK_SPACE}}) Key(t, key);
    EXPECT_EQ(t.host.HP_FOCUS, e);
    EXPECT_EQ(edit.Count(EM_CLICK), 0);
    EXPECT_TRUE(InputHost::CallsOf(Event::kClick).empty());
}

TEST(HostKeys, EnterAndSpaceClickTheFocusedElement) {
    for (const WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_SPACE}}) {
        InputHost t;
        TestElement button;
        const Handle b = MakeElement(button, t.window.hwnd, {0, 0, 50, 20});
        Key(t, key);  // no focus: nothing
        EXPECT_TRUE(InputHost::Calls().empty());
        t.host.SetFocus(b);
        button.ClearLog();

        Key(t, key);
        const auto* click = Find(button, EM_CLICK);
        ASSERT_NE(click, nullptr) << key;
        EXPECT_EQ(click->wParam, 0u);
        EXPECT_EQ(click->lParam, 0);
        const auto clicks = InputHost::CallsOf(Event::kClick);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].element, b);
        EXPECT_EQ(clicks[0].wParam, 0u);
        EXPECT_EQ(clicks[0].lParam, 0);
        EXPECT_EQ(clicks[0].kind, kKindButton);

        // A hidden focused element keeps the focus but is not clicked.
        button.EP_VISIBLE = 0;
        Key(t, key);
        EXPECT_EQ(button.Count(EM_CLICK), 1);
    }
}

TEST(HostKeys, OtherKeyMessagesGoToTheFocusedElementAndOn) {
    InputHost t;
    TestElement edit;
    const Handle e = MakeElement(edit, t.window.hwnd, {0, 0, 50, 20}, kKindEditBox);
    const UINT messages[] = {WM_KEYUP, WM_CHAR, WM_MOUSEWHEEL, WM_COMMAND, WM_IME_COMPOSITION, WM_SYSKEYDOWN,
                             WM_SYSKEYUP};
    for (const UINT msg : messages) t.Send(msg, 'x', 7);  // no focus: nobody gets them
    EXPECT_TRUE(MessagesOf(edit).empty());
    t.host.SetFocus(e);
    edit.ClearLog();
    for (const UINT msg : messages) t.Send(msg, 'x', 7);
    EXPECT_EQ(MessagesOf(edit), std::vector<UINT>(std::begin(messages), std::end(messages)));
    for (const UINT msg : messages) EXPECT_EQ(t.window.log.Count(msg), 2) << msg;
}

TEST(HostFocus, SetFocusTellsBothElementsAndNothingWhenUnchanged) {
    InputHost t;
    TestElement first, second, label;
    const Handle f = MakeElement(first, t.window.hwnd, {0, 0, 50, 20});
    const Handle s = MakeElement(second, t.window.hwnd, {0, 40, 50, 20});
    const Handle l = MakeElement(label, t.window.hwnd, {0, 80, 50, 20}, kKindLabel, 0);
    first.ClearLog();

    t.host.SetFocus(f, true);
    ASSERT_EQ(MessagesOf(first), (std::vector<UINT>{EM_SETFOCUS}));
    EXPECT_EQ(first.log[0].wParam, 0u);
    EXPECT_EQ(first.log[0].lParam, 0);
    EXPECT_EQ(t.host.HP_KEYFOCUS, f);

    first.ClearLog();
    t.host.SetFocus(f, false);  // already focused: no message, and the cue stays
    EXPECT_TRUE(first.log.empty());
    EXPECT_EQ(t.host.HP_KEYFOCUS, f);

    t.host.SetFocus(s);
    EXPECT_EQ(Find(first, EM_KILLFOCUS)->lParam, static_cast<LPARAM>(s));
    EXPECT_EQ(Find(second, EM_SETFOCUS)->lParam, static_cast<LPARAM>(f));
    EXPECT_EQ(t.host.HP_KEYFOCUS, 0u);

    t.host.SetFocus(l);  // not interactive
    t.host.SetFocus(0);
    EXPECT_EQ(t.host.HP_FOCUS, s);
    EXPECT_TRUE(InputHost::Calls().empty());
}

TEST(HostFocus, EmSetFocusToTheWindowFocusesLiveElementsOnly) {
    InputHost t;
    TestElement button, stranger;
    const Handle b = MakeElement(button, t.window.hwnd, {0, 0, 50, 20});
    t.Send(EM_SETFOCUS, 0, static_cast<LPARAM>(stranger.Self()));  // never created here
    t.Send(EM_SETFOCUS, 0, 0x12340);
    EXPECT_EQ(t.host.HP_FOCUS, 0u);
    t.Send(EM_SETFOCUS, 0, static_cast<LPARAM>(b));
    EXPECT_EQ(t.host.HP_FOCUS, b);
    EXPECT_EQ(t.host.HP_KEYFOCUS, 0u);
}

TEST(HostFocus, SetFocusFromAnotherThreadRunsOnTheWindowsThread) {
    InputHost t;
    TestElement button;
    const Handle b = MakeElement(button, t.window.hwnd, {0, 0, 50, 20});
    button.ClearLog();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        t.host.SetFocus(b, true);
        done = true;
    });
    // The worker's send is answered while this thread waits for sent messages; posted ones stay.
    const ULONGLONG giveUp = GetTickCount64() + kHangMs;
    while (!done) {
        if (GetTickCount64() > giveUp) EndHungTest("the worker's SetFocus");
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_SENDMESSAGE);
        MSG m;
        PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
    }
    worker.join();
    ASSERT_EQ(button.Count(EM_SETFOCUS), 1);
    EXPECT_EQ(Find(button, EM_SETFOCUS)->thread, GetCurrentThreadId());
    EXPECT_EQ(t.host.HP_KEYFOCUS, b);
}

LRESULT SysChar(InputHost& t, char c) { return t.Send(WM_SYSCHAR, static_cast<unsigned char>(c), 1 << 29); }

// Controls that show their focus with a timer of their own: the edit box's caret blinks, the
// glow button's glow travels.
enum class FocusedControl { kEditBox, kGlowButton };

class HostFocusRegained : public ::testing::TestWithParam<FocusedControl> {};

// Hidden, shown and focused again in one handler: the kill-focus the hiding posted is no longer
// true when it arrives, and the control keeps its focus look.
TEST_P(HostFocusRegained, KeepsTheFocusLookWhenTheStaleKillFocusArrives) {
    InputHost t;
    EditBox edit;
    GlowButton glow;
    Element* control = nullptr;
    if (GetParam() == FocusedControl::kEditBox) {
        ASSERT_NE(edit.Create(t.window.hwnd, 20, 20, 150, 24), 0u);
        control = &edit;
    } else {
        ASSERT_NE(glow.Create(t.window.hwnd, 20, 20, 80, 26, "OK"), 0u);
        control = &glow;
    }
    PumpMessages();
    t.host.SetFocus(control->Self());
    ASSERT_EQ(t.host.HP_FOCUS, control->Self());

    control->Visible(0);
    control->Visible(1);
    t.host.SetFocus(control->Self());
    PumpMessages();

    EXPECT_EQ(t.host.HP_FOCUS, control->Self());
    EXPECT_TRUE(KillTimer(t.window.hwnd, control->Self())) << "the focus timer runs";
    if (GetParam() == FocusedControl::kGlowButton) {
        EXPECT_EQ(glow.glowing, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostFocusRegained,
                         ::testing::Values(FocusedControl::kEditBox, FocusedControl::kGlowButton),
                         [](const auto& info) {
                             return std::string(info.param == FocusedControl::kEditBox ? "EditBox" : "GlowButton");
                         });

TEST(HostAccessKeys, AltAndTheLetterInEitherCaseClickTheElement) {
    InputHost t;
    TestElement no, yes;
    const Handle n = MakeElement(no, t.window.hwnd, {0, 0, 50, 20});
    const Handle y = MakeElement(yes, t.window.hwnd, {60, 0, 50, 20});
    EXPECT_EQ(t.Send(EM_REGISTERACCESSKEY, n, 'N'), 1);
    EXPECT_EQ(t.Send(EM_REGISTERACCESSKEY, y, 'Y'), 1);

    for (const char c : {'N', 'n'}) {
        EXPECT_EQ(SysChar(t, c), 0);
        const auto clicks = InputHost::CallsOf(Event::kClick);
        ASSERT_FALSE(clicks.empty());
        EXPECT_EQ(clicks.back().element, n);
        EXPECT_EQ(clicks.back().wParam, static_cast<WPARAM>(static_cast<unsigned char>(c)));
        EXPECT_EQ(clicks.back().kind, kKindButton);
    }
    EXPECT_EQ(no.Count(EM_CLICK), 2);
    EXPECT_EQ(Find(no, EM_CLICK)->wParam, 0u);
    EXPECT_EQ(t.window.log.Count(WM_SYSCHAR), 0);  // a used access key goes no further

    SysChar(t, 'q');
    EXPECT_EQ(t.window.log.Count(WM_SYSCHAR), 1);
    EXPECT_EQ(yes.Count(EM_CLICK), 0);

    // The whole character counts: these end in the byte of 'N' and are other characters.
    for (const WPARAM other : {WPARAM{0x4E4E}, WPARAM{0x014E}, WPARAM{0x1004E}}) {
        t.Send(WM_SYSCHAR, other, 1 << 29);
        EXPECT_EQ(no.Count(EM_CLICK), 2) << other;
    }
    EXPECT_EQ(t.window.log.Count(WM_SYSCHAR), 4);  // passed on, unused
}

TEST(HostAccessKeys, TheFirstUsableOfTwoEntriesWithOneKeyWins) {
    InputHost t;
    TestElement first, second;
    const Handle f = MakeElement(first, t.window.hwnd, {0, 0, 50, 20});
    const Handle s = MakeElement(second, t.window.hwnd, {60, 0, 50, 20});
    t.host.RegisterAccessKey(f, 'y');
    t.host.RegisterAccessKey(s, 'Y');
    struct Case {
        int firstVisible, firstDisabled;
        Handle clicked;
    };
    for (const Case c : {Case{1, 0, f}, Case{0, 0, s}, Case{1, 1, s}}) {
        first.EP_VISIBLE = c.firstVisible;
        first.EP_DISABLED = c.firstDisabled;
        InputHost::Calls().clear();
        EXPECT_EQ(SysChar(t, 'y'), 0);
        const auto clicks = InputHost::CallsOf(Event::kClick);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].element, c.clicked);
    }
    // An entry left by an element that went is passed over.
    first.EP_VISIBLE = 1;
    first.EP_DISABLED = 0;
    first.Destroy();
    InputHost::Calls().clear();
    SysChar(t, 'y');
    ASSERT_EQ(InputHost::CallsOf(Event::kClick).size(), 1u);
    EXPECT_EQ(InputHost::CallsOf(Event::kClick)[0].element, s);
}

TEST(HostAccessKeys, RegisteringKeepsThePlaceRemovingTakesTheEntryOut) {
    InputHost t;
    TestElement a, b, c;
    const Handle ha = MakeElement(a, t.window.hwnd, {0, 0, 10, 10});
    const Handle hb = MakeElement(b, t.window.hwnd, {0, 20, 10, 10});
    const Handle hc = MakeElement(c, t.window.hwnd, {0, 40, 10, 10});
    auto table = [&] {
        std::vector<std::pair<Handle, std::uint32_t>> entries;
        for (const AccessKeyEntry& e : t.host.HP_ACCESSKEYTABLE) entries.emplace_back(e.element, e.key);
        return entries;
    };
    using Table = std::vector<std::pair<Handle, std::uint32_t>>;
    t.host.RegisterAccessKey(ha, 'A');
    t.host.RegisterAccessKey(hb, 'B');
    EXPECT_EQ(t.host.RegisterAccessKey(ha, 'C'), 1);
    EXPECT_EQ(table(), (Table{{ha, 'C'}, {hb, 'B'}}));
    EXPECT_EQ(t.host.RegisterAccessKey(hc, 0), 1);  // no entry: nothing changes
    EXPECT_EQ(table(), (Table{{ha, 'C'}, {hb, 'B'}}));
    t.host.RegisterAccessKey(ha, 0);
    EXPECT_EQ(table(), (Table{{hb, 'B'}}));
    // A handle that is no element of this host gets no entry.
    EXPECT_EQ(t.Send(EM_REGISTERACCESSKEY, 0x12340, 'Z'), 0);
    EXPECT_EQ(table(), (Table{{hb, 'B'}}));
    // A key whose character is 0 never matches; it only holds its place.
    t.host.RegisterAccessKey(hc, 0x100);
    EXPECT_EQ(SysChar(t, '\0'), 0);
    EXPECT_TRUE(InputHost::CallsOf(Event::kClick).empty());
    // The table goes with the window.
    DestroyWindow(t.window.hwnd);
    EXPECT_TRUE(t.host.HP_ACCESSKEYTABLE.empty());
}

}  // namespace
