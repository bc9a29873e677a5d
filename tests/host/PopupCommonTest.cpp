// The toolkit's popup windows: their defaults, and what their message callback does on
// deactivation, on keys and when the window is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HostFixture.h"
#include "toolkit/controls/PopupCommon.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using testing_support::QueuedCount;

namespace {

// Fixture that starts the toolkit once for the whole suite and records each window made through
// Make, so TearDown can destroy those still alive and then call DrainQueue before the next test
// runs.
class PopupCommonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
    void TearDown() override {
        // IsWindow skips handles that a test already destroyed (the Escape test pumps its windows
        // closed) and the nullptr recorded for a failed creation.
        for (HWND w : windows_)
            if (IsWindow(w)) DestroyWindow(w);
        testing_support::DrainQueue();
    }
    HWND Make(const PopupWindowOptions& options = {}) {
        HWND w = CreatePopupWindow(options);
        windows_.push_back(w);
        return w;
    }
    // A popup of the kind, its flags set as its creator does.
    HWND MakeKind(int kind) {
        HWND w = Make({.width = 120, .height = 80});
        // The kind is stored as the property's handle value; every callback behaviour checked
        // below is chosen by this value.
        SetPropW(w, kPopupFlagsProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kind)));
        return w;
    }

private:
    std::vector<HWND> windows_;
};

RECT RectOf(HWND window) {
    // Zero-initialised, so a failed GetWindowRect gives an empty rectangle and the size checks
    // fail instead of reading garbage.
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Centred: the margins left and right of the window (and above and below it) in the work area
// are equal, or the first is a pixel smaller when the room left over is odd.
void ExpectCentred(long before, long after) {
    // For example, a 1000-pixel-wide work area and a 380-pixel window leave 620, so the margins
    // are 310 and 310; with 621 left over, 310 and 311 are accepted, but 311 and 310 are not.
    EXPECT_TRUE(before == after || before + 1 == after) << before << " and " << after;
}

TEST_F(PopupCommonTest, DefaultsToAHiddenCentredWindowOfTheToolkitsClass) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    struct Case {
        const char* name;
        PopupWindowOptions options;
        int width, height;
    };
    // An omitted width defaults to 380 and an omitted height to 250, and setting one leaves the
    // other at its default.
    const Case cases[] = {{"no arguments", {}, 380, 250},
                          {"a width only", {.width = 200}, 200, 250},
                          {"a height only", {.height = 90}, 380, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND w = Make(c.options);
        ASSERT_NE(w, nullptr);
        const RECT r = RectOf(w);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        // Margins are measured against the work area, which leaves out the taskbar, not against
        // the full screen.
        ExpectCentred(r.left - work.left, work.right - r.right);
        ExpectCentred(r.top - work.top, work.bottom - r.bottom);
        EXPECT_FALSE(IsWindowVisible(w));
        wchar_t className[32] = {};
        GetClassNameW(w, className, 32);
        EXPECT_STREQ(className, L"Re_DovazeVA");
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
        const DWORD expected = WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU;
        // Only these bits must be present; the window may carry other style bits too.
        EXPECT_EQ(style & expected, expected);
        EXPECT_EQ(GetWindowLongPtrW(w, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0);
    }
}

TEST_F(PopupCommonTest, TakesWhatItIsGiven) {
    HWND owner = Make();
    // Each option is given, and show = true is what makes this window visible, unlike the hidden
    // default.
    HWND w = Make({.owner = owner, .title = "Re_DovazeVA_Menu", .x = 30, .y = 40, .width = 150, .height = 60,
                   .style = WS_POPUP, .exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW, .show = true});
    ASSERT_NE(w, nullptr);
    const RECT r = RectOf(w);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 60);
    EXPECT_EQ(GetWindow(w, GW_OWNER), owner);
    wchar_t title[32] = {};
    GetWindowTextW(w, title, 32);
    EXPECT_STREQ(title, L"Re_DovazeVA_Menu");
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetWindowLongPtrW(w, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
              WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    // An unregistered class makes creation fail with nullptr; Make still records it, and
    // TearDown's IsWindow check skips it.
    EXPECT_EQ(Make({.className = "NoSuchClass"}), nullptr);
}

TEST_F(PopupCommonTest, EscapeClosesEveryKindAndAMenuOffersOtherKeysAsAccessKeys) {
    // Records each message that reaches the host's callback, then forwards it to the popup's own
    // callback. The vector is static because the callback is a plain function pointer with no
    // context.
    struct Seen {
        static std::vector<UINT>& Messages() {
            static std::vector<UINT> messages;
            return messages;
        }
        static LRESULT Callback(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
            Messages().push_back(msg);
            return PopupMessageCallback(window, msg, wParam, lParam);
        }
    };
    for (const int kind : {kPopupMenu, kPopupClosesWhenInactive, kPopupMessageBox}) {
        SCOPED_TRACE(kind);
        HWND w = MakeKind(kind);
        HostWindow host;
        ASSERT_TRUE(host.Attach(w, std::nullopt, 0x808080, 0, 200));
        host.SetMessageCallback(&Seen::Callback);
        // Cleared after attaching, so only messages caused by the keys below are counted, and the
        // count starts afresh for each kind.
        Seen::Messages().clear();

        // 'A' is printable. Only a menu turns it into a WM_SYSCHAR that passes back through the
        // callback, so a menu expects exactly 1.
        SendMessageW(w, WM_KEYDOWN, 'A', 0);
        // Keys that type nothing printable are offered nothing: F5's code is that of 't'.
        for (const WPARAM key : {VK_F5, VK_F1, VK_RETURN, VK_TAB, VK_LEFT}) SendMessageW(w, WM_KEYDOWN, key, 0);
        const int sysChars = static_cast<int>(std::count(Seen::Messages().begin(), Seen::Messages().end(), WM_SYSCHAR));
        EXPECT_EQ(sysChars, kind == kPopupMenu ? 1 : 0);
        EXPECT_EQ(QueuedCount(w, WM_CLOSE), 0);
        SendMessageW(w, WM_KEYDOWN, VK_ESCAPE, 0);
        // WM_CLOSE is posted, not sent. It sits in the queue where QueuedCount finds it, and the
        // window lives until PumpMessages dispatches it.
        EXPECT_EQ(QueuedCount(w, WM_CLOSE), 1);
        testing_support::PumpMessages();
        EXPECT_FALSE(IsWindow(w));
    }
}

void Deactivate(HWND window, HWND activated) {
    // Calls the callback directly with no HostWindow attached. lParam carries the window that
    // gains activation.
    PopupMessageCallback(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(activated));
}

TEST_F(PopupCommonTest, LosingTheActivationClosesAMenuCascadeOnlyWhenItLeavesTheMenus) {
    HWND root = MakeKind(kPopupMenu), sub = MakeKind(kPopupMenu), outside = Make();
    // The cascade link: a root names itself, and each submenu names its root.
    SetPropW(root, kMenuRootProperty, root);
    SetPropW(sub, kMenuRootProperty, root);

    Deactivate(root, sub);  // another menu of the same cascade
    EXPECT_EQ(QueuedCount(root, WM_CLOSE), 0);
    Deactivate(sub, outside);  // the activation leaves the menus: the root closes the cascade
    // The close goes to the root, not to the submenu that lost activation, so one message ends the
    // whole cascade.
    EXPECT_EQ(QueuedCount(root, WM_CLOSE), 1);
    EXPECT_EQ(QueuedCount(sub, WM_CLOSE), 0);
    Deactivate(sub, nullptr);  // another program's window
    // Another deactivation posts a second WM_CLOSE; nothing removes a close that is already
    // queued.
    EXPECT_EQ(QueuedCount(root, WM_CLOSE), 2);
    // Activation coming in closes nothing.
    PopupMessageCallback(sub, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(outside));
    EXPECT_EQ(QueuedCount(root, WM_CLOSE), 2);
}

TEST_F(PopupCommonTest, LosingTheActivationClosesOnlyAPopupThatAsksForIt) {
    HWND closing = MakeKind(kPopupClosesWhenInactive), box = MakeKind(kPopupMessageBox), outside = Make();
    Deactivate(closing, outside);
    Deactivate(box, outside);
    EXPECT_EQ(QueuedCount(closing, WM_CLOSE), 1);
    EXPECT_EQ(QueuedCount(box, WM_CLOSE), 0);
    // A menu whose cascade link is missing has nothing to close.
    HWND orphan = MakeKind(kPopupMenu);
    Deactivate(orphan, outside);
    // A -1 handle counts only the queued messages that have no window, so this checks that no
    // close went out addressed to a null handle.
    EXPECT_EQ(QueuedCount(reinterpret_cast<HWND>(-1), WM_CLOSE), 0);  // nothing posted to the thread itself
}

BOOL CALLBACK CollectPropertyName(HWND, LPWSTR name, HANDLE, ULONG_PTR names) {
    // Atom-named properties carry no string pointer, so only string names are kept; returning TRUE
    // continues the enumeration.
    if (!IS_INTRESOURCE(name)) reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(name);
    return TRUE;
}

std::vector<std::wstring> PropertiesOf(HWND window) {
    std::vector<std::wstring> names;
    // The names come back in no promised order, so callers search them instead of comparing
    // positions.
    EnumPropsExW(window, &CollectPropertyName, reinterpret_cast<LPARAM>(&names));
    return names;
}

TEST_F(PopupCommonTest, DestroyingAPopupRemovesItsPopupProperties) {
    struct Seen {
        static std::vector<std::wstring>& Left() {
            static std::vector<std::wstring> left;
            return left;
        }
        // What is still on the window once the popup's own handling of WM_DESTROY is done.
        static LRESULT Callback(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
            const LRESULT answer = PopupMessageCallback(window, msg, wParam, lParam);
            // Taken right after the popup's own WM_DESTROY handling, while the window still
            // exists, so any property still listed was not removed by that handling.
            if (msg == WM_DESTROY) Left() = PropertiesOf(window);
            return answer;
        }
    };
    const wchar_t* menuProperties[] = {kMenuRootProperty, kMenuSubmenuProperty, kMenuActiveItemProperty,
                                       kMenuEventProperty, kMenuColourProperty};
    for (const int kind : {kPopupMenu, kPopupMessageBox}) {
        SCOPED_TRACE(kind);
        HWND w = MakeKind(kind);
        // Both kinds get all the menu properties and the icon property, so each test checks that a
        // kind removes only its own properties.
        for (const wchar_t* name : menuProperties) SetPropW(w, name, reinterpret_cast<HANDLE>(1));
        SetPropW(w, kMessageBoxIconProperty, reinterpret_cast<HANDLE>(2));
        HostWindow host;
        ASSERT_TRUE(host.Attach(w, std::nullopt, 0x808080, 0, 200));
        host.SetMessageCallback(&Seen::Callback);
        // DestroyWindow sends WM_DESTROY synchronously, so Left is filled before the next line
        // reads it.
        DestroyWindow(w);
        const std::vector<std::wstring>& left = Seen::Left();
        const auto has = [&](const wchar_t* name) { return std::find(left.begin(), left.end(), name) != left.end(); };
        EXPECT_FALSE(has(kPopupFlagsProperty));
        // Menu properties go only from a menu, and the icon only from a message box, while the
        // flags property goes from both.
        for (const wchar_t* name : menuProperties) EXPECT_EQ(has(name), kind != kPopupMenu) << name;
        EXPECT_EQ(has(kMessageBoxIconProperty), kind != kPopupMessageBox);
    }
}

TEST_F(PopupCommonTest, ACascadeLinkThatNoLongerNamesTheRootMenuClosesNothing) {
    HWND outside = Make();
    // The root went and its handle names another window since: a plain popup, a message box, or a
    // menu that is not the root of a cascade.
    HWND plain = Make(), box = MakeKind(kPopupMessageBox), menu = MakeKind(kPopupMenu), root = MakeKind(kPopupMenu);
    SetPropW(menu, kMenuRootProperty, root);
    for (HWND named : {plain, box, menu}) {
        HWND sub = MakeKind(kPopupMenu);
        SetPropW(sub, kMenuRootProperty, named);
        Deactivate(sub, outside);
        // For each of these, the window the stale link names gets no WM_CLOSE, unlike the real
        // root in the cascade test above.
        EXPECT_EQ(QueuedCount(named, WM_CLOSE), 0);
    }
}

}  // namespace
