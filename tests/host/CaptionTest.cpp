// The caption parts of an attached host: icon, title and caption buttons, their places, looks and
// click actions, and the title's double click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "payload/Edition.h"
#include "tests/support/InputHost.h"
#include "toolkit/base/Image.h"
#include "toolkit/controls/CaptionButton.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;
using testing_support::PumpMessages;

namespace {

// The seven caption-button bits, from 4 up to 256, with no icon or title bit.
constexpr int kAllButtons = 4 | 8 | 16 | 32 | 64 | 128 | 256;

// Kinds in the host's own button order, which the tests compare against the expected creation
// order.
std::vector<int> KindsOf(const HostWindow& host) {
    std::vector<int> kinds;
    for (const auto& button : host.HP_CAPTIONBUTTONS) kinds.push_back(button->GetKind());
    return kinds;
}

void ExpectRect(const RectF& r, float x, float y, float w, float h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

// Truncates to whole pixels, so the point lies inside any element at least two pixels wide and
// high.
POINT CentreOf(const Element& element) {
    const RectF& r = element.EP_RECT;
    return {static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)};
}

CaptionButton& ButtonOf(HostWindow& host, int kind) {
    for (const auto& button : host.HP_CAPTIONBUTTONS)
        if (button->GetKind() == kind) return *button;
    // Aborting instead of returning keeps a missing kind from handing the test a dangling
    // reference.
    std::abort();
}

// ---- What Attach makes.

struct AttachCase {
    const char* name;
    DWORD style;
    std::vector<int> kinds;
    // Expected x of each button, in the same order as kinds; the last one is the leftmost and
    // bounds the title.
    std::vector<float> buttonX;
};

void PrintTo(const AttachCase& c, std::ostream* os) { *os << c.name; }

class CaptionOfTheInstallersAttach : public ::testing::TestWithParam<AttachCase> {
protected:
    // Runs once before the suite's cases, since this suite builds a HostWindow directly rather
    // than through InputHost.
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_P(CaptionOfTheInstallersAttach, HasIconTitleAndTheButtonsOfTheStyle) {
    const AttachCase& c = GetParam();
    TestWindow window(530, 354, c.style, L"ZRL安装程序");
    HostWindow host;
    // After this attach the buttons are expected at y 7 and 19 high, whatever the window style.
    ASSERT_TRUE(host.Attach(window.hwnd, payload::WindowBackground(), std::nullopt, std::nullopt, 200, std::nullopt, 7));

    EXPECT_EQ(KindsOf(host), c.kinds);
    for (size_t i = 0; i < host.HP_CAPTIONBUTTONS.size(); ++i) {
        const CaptionButton& button = *host.HP_CAPTIONBUTTONS[i];
        SCOPED_TRACE(button.GetKind());
        // Each button's width comes from its kind, so close and the other kinds get different
        // widths in the same row.
        ExpectRect(button.EP_RECT, c.buttonX[i], 7, static_cast<float>(CaptionButtonWidth(button.GetKind())), 19);
        EXPECT_EQ(button.EP_KIND, kKindCaptionButton);
        EXPECT_EQ(button.EP_INTERACTIVE, 0);
        EXPECT_EQ(button.EP_CURSOR, nullptr);
        EXPECT_EQ(button.EP_TRANSITION_INTERVAL, 60);
    }
    ASSERT_TRUE(host.HP_TITLE.IsCreated());
    // The title starts at 28, right of the 16-pixel icon at 11, and ends where the leftmost button
    // begins: 429 - 28 = 401 with both boxes, 485 - 28 = 457 without.
    ExpectRect(host.HP_TITLE.EP_RECT, 28, 10, c.buttonX.back() - 28, 20);
    EXPECT_EQ(host.HP_TITLE.TextW(), L"ZRL安装程序");
    // White at alpha 250, so the title is drawn just short of fully opaque.
    EXPECT_EQ(host.HP_TITLE.textColour, ColourToArgb(0xFFFFFF, 250));
    EXPECT_EQ(host.HP_TITLE.textEffect, 3);
    EXPECT_EQ(host.HP_TITLE.autoContrast, 1);
    ASSERT_TRUE(host.HP_CAPTIONICON.IsCreated());
    ExpectRect(host.HP_CAPTIONICON.EP_RECT, 11, 11, 16, 16);
    EXPECT_EQ(host.HP_CAPTIONICON.EP_INTERACTIVE, 0);  // a press on it drags the window

    // Destroying the window alone must tear down all three caption parts; the host is not detached
    // first.
    DestroyWindow(window.hwnd);
    EXPECT_TRUE(host.HP_CAPTIONBUTTONS.empty());
    EXPECT_FALSE(host.HP_TITLE.IsCreated());
    EXPECT_FALSE(host.HP_CAPTIONICON.IsCreated());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionOfTheInstallersAttach,
    ::testing::Values(AttachCase{"WithBothBoxes", WS_OVERLAPPEDWINDOW, {4, 8, 16}, {485, 457, 429}},
                      AttachCase{"WithoutBoxes", WS_POPUP | WS_CAPTION | WS_SYSMENU, {4}, {485}}),
    [](const ::testing::TestParamInfo<AttachCase>& info) { return std::string(info.param.name); });

TEST(Caption, FlagsZeroMakeNoCaptionPartsAndEveryButtonBitMakesOne) {
    InputHost none;
    EXPECT_TRUE(none.host.HP_CAPTIONBUTTONS.empty());
    EXPECT_FALSE(none.host.HP_TITLE.IsCreated());
    EXPECT_FALSE(none.host.HP_CAPTIONICON.IsCreated());

    // All button bits but no bit 2, so seven buttons appear and still no title.
    InputHost all(600, 200, kAllButtons);
    EXPECT_EQ(KindsOf(all.host), (std::vector<int>{4, 8, 16, 32, 64, 128, 256}));
    EXPECT_FALSE(all.host.HP_TITLE.IsCreated());
}

TEST(Caption, TheTitleFollowsTheWindowsTitle) {
    InputHost t(300, 200, std::nullopt, L"旧标题");
    // Changing the window text must reach the title element without any extra call from the test.
    ASSERT_TRUE(SetWindowTextW(t.window.hwnd, L"新标题"));
    EXPECT_EQ(t.host.HP_TITLE.TextW(), L"新标题");
    wchar_t title[16] = {};
    GetWindowTextW(t.window.hwnd, title, 16);
    EXPECT_STREQ(title, L"新标题");  // the window keeps it too
}

// ---- Click actions, seen by a message callback that keeps the window as it is.

std::vector<MSG>& Seen() {
    // Shared by every test in the file. Each test clears it before acting, so entries from an
    // earlier test cannot count.
    static std::vector<MSG> seen;
    return seen;
}

LRESULT RecordCloseAndSystemCommands(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only these two messages are recorded and answered with 0. Every other message returns -1.
    if (msg != WM_CLOSE && msg != WM_SYSCOMMAND) return -1;
    Seen().push_back(MSG{window, msg, wParam, lParam, 0, {}});
    return 0;
}

struct ClickCase {
    const char* name;
    int kind;
    UINT posted;  // 0: nothing
    WPARAM wParam;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class CaptionClick : public ::testing::TestWithParam<ClickCase> {};

// One parameterised test covers all kinds. Each kind posts its own message, or none, yet all of
// them report one click to the click callback with the caption-button element kind.
TEST_P(CaptionClick, ActsThroughThePostedMessageAndReachesTheClickCallbackAsKindOne) {
    const ClickCase& c = GetParam();
    InputHost t(600, 200, kAllButtons);
    t.host.SetMessageCallback(&RecordCloseAndSystemCommands);
    Seen().clear();
    CaptionButton& button = ButtonOf(t.host, c.kind);
    const POINT at = CentreOf(button);
    t.Click(at.x, at.y);
    // The close and system-command actions are posted rather than sent, so they reach the callback
    // only once the queue is pumped.
    PumpMessages();

    if (c.posted) {
        ASSERT_EQ(Seen().size(), 1u);
        EXPECT_EQ(Seen()[0].message, c.posted);
        EXPECT_EQ(Seen()[0].wParam, c.wParam);
        EXPECT_EQ(Seen()[0].lParam, 0);
    } else {
        EXPECT_TRUE(Seen().empty());
    }
    // Exactly one click must be reported, so neither a posted action nor a double dispatch may add
    // a second.
    const auto clicks = InputHost::CallsOf(Event::kClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].element, button.Self());
    EXPECT_EQ(clicks[0].kind, kKindCaptionButton);
    EXPECT_EQ(CallMethod(clicks[0].element, &CaptionButton::GetKind), c.kind);
    EXPECT_EQ(t.host.HP_FOCUS, 0u);  // a caption button never takes the focus
    // The pointer is still over the button after release, so it returns to hot, not normal.
    EXPECT_EQ(button.state, kCaptionStateHot);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionClick,
    ::testing::Values(ClickCase{"Close", 4, WM_CLOSE, 0}, ClickCase{"Maximise", 8, WM_SYSCOMMAND, SC_MAXIMIZE},
                      ClickCase{"Minimise", 16, WM_SYSCOMMAND, SC_MINIMIZE}, ClickCase{"Menu", 32, 0, 0},
                      ClickCase{"Skin", 64, 0, 0}, ClickCase{"Settings", 256, 0, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(Caption, ADisabledButtonDoesNothingOnAClick) {
    InputHost t(300, 200, 4);
    t.host.SetMessageCallback(&RecordCloseAndSystemCommands);
    Seen().clear();
    CaptionButton& close = ButtonOf(t.host, 4);
    close.Disabled(1);
    // The click message goes straight to the element, bypassing the mouse. The disabled check must
    // therefore sit in the click handling itself.
    DispatchElementMessage(close.Self(), EM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_TRUE(Seen().empty());
}

TEST(Caption, HoverPressAndLeaveChangeTheLookWithTheirTransitions) {
    InputHost t(300, 200, 4);
    t.host.SetMessageCallback(&RecordCloseAndSystemCommands);
    Seen().clear();
    CaptionButton& close = ButtonOf(t.host, 4);
    const POINT at = CentreOf(close);

    t.Mouse(WM_MOUSEMOVE, at.x, at.y);
    EXPECT_EQ(close.state, kCaptionStateHot);
    // Entering hot fades over 3 frames, pressing switches at once with 0 frames, and leaving fades
    // back over 4 frames.
    EXPECT_EQ(close.EP_TRANSITION_FRAMES, 3);
    t.Mouse(WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    EXPECT_EQ(close.state, kCaptionStatePressed);
    EXPECT_EQ(close.EP_TRANSITION_FRAMES, 0);
    // The pressed element takes the capture, so the release lands on it even far outside the
    // button.
    EXPECT_EQ(t.host.HP_PRESSED, close.Self());  // the capture, although it is not interactive
    // Released elsewhere: no action; hot at once, then normal over four frames.
    t.Mouse(WM_LBUTTONUP, 150, 150);
    PumpMessages();
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(close.state, kCaptionStateNormal);
    EXPECT_EQ(close.EP_TRANSITION_FRAMES, 4);
}

// ---- Maximise and restore.

// How far the button's look is from the strip's cell drawn alone: the sum of channel differences.
long Distance(CaptionButton& button, const RectF& cell) {
    // The reference is one cell wide and 19 high: the same size as the button's bitmap compared
    // against it.
    const ArgbCanvas reference = MakeArgbCanvas(static_cast<int>(cell.width), 19);
    DrawImagePart(reference.graphics.get(), CaptionGlyphs(), RectF{0, 0, cell.width, 19}, &cell);
    gdip::GdipFlush(reference.graphics.get(), Gdiplus::FlushIntentionSync);
    long sum = 0;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < static_cast<int>(cell.width); ++x) {
            Gdiplus::ARGB a = 0, b = 0;
            gdip::GdipBitmapGetPixel(button.EP_BITMAP, x, y, &a);
            gdip::GdipBitmapGetPixel(reference.Bitmap(), x, y, &b);
            // Adds the absolute difference of all four 8-bit channels: alpha, red, green and blue.
            for (int shift = 0; shift < 32; shift += 8) sum += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
        }
    return sum;
}

TEST(Caption, MaximiseAndRestoreToggleTheWindowAndTheGlyph) {
    InputHost t(400, 300, 1 | 2 | 4 | 8 | 16);
    ShowWindow(t.window.hwnd, SW_SHOWNOACTIVATE);
    ASSERT_NE(CaptionGlyphs(), nullptr);
    CaptionButton& maximise = ButtonOf(t.host, 8);
    const RectF maximiseCell = CaptionGlyphCell(8, 0, false), restoreCell = CaptionGlyphCell(8, 0, true);
    // Compared relative to both cells, not for equality, so small rendering differences between
    // the two drawings do not matter.
    EXPECT_LT(Distance(maximise, maximiseCell), Distance(maximise, restoreCell));

    // The caption layout moves the button after the size change that maximising brings; Wine
    // without a window manager keeps the window's size, so the test moves it as the layout does.
    const auto clickAndLayOut = [&](int x) {
        const POINT at = CentreOf(maximise);
        t.Click(at.x, at.y);
        PumpMessages();
        // Moving the button makes it redraw. Its state settles to normal, and its glyph changes
        // with whether the window is maximised.
        maximise.Move(x, kCaptionButtonTop, std::nullopt, std::nullopt, 0);
    };
    clickAndLayOut(300);
    ASSERT_TRUE(IsZoomed(t.window.hwnd));
    EXPECT_EQ(maximise.state, kCaptionStateNormal);
    EXPECT_LT(Distance(maximise, restoreCell), Distance(maximise, maximiseCell));

    clickAndLayOut(327);
    EXPECT_FALSE(IsZoomed(t.window.hwnd));
    EXPECT_LT(Distance(maximise, maximiseCell), Distance(maximise, restoreCell));
    // Clicking the button must not start the drag that a press on the caption would.
    EXPECT_EQ(InputHost::SystemMouse().drags, 0);  // no move loop on the way
}

// ---- The title's double click.

TEST(Caption, ADoubleClickOnTheTitleTogglesMaximisingOnlyWithTheMaximiseBit) {
    struct Case {
        int flags;
        int toggles;
    };
    // With bit 8 set the double click toggles maximising once; without it there are no toggles.
    for (const Case c : {Case{1 | 2 | 4 | 8, 1}, Case{1 | 2 | 4, 0}}) {
        SCOPED_TRACE(c.flags);
        InputHost t(400, 300, c.flags);
        ASSERT_TRUE(t.host.HP_TITLE.IsCreated());
        const POINT at = CentreOf(t.host.HP_TITLE);
        t.Mouse(WM_LBUTTONDBLCLK, at.x, at.y, MK_LBUTTON);
        EXPECT_EQ(InputHost::SystemMouse().maximiseToggles, c.toggles);
        // Then the caption is dragged, and only once: a second move loop, begun after the button
        // came up, would have the window follow the pointer until the next click.
        EXPECT_EQ(InputHost::SystemMouse().drags, 1);
        // The capture must be released after the drag ends, or later mouse input would keep going
        // to the title.
        EXPECT_EQ(t.host.HP_CAPTURE, 0);
    }
}

}  // namespace
