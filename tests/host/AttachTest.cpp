// Attaching a host to a window, following its size and letting go of it again.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "payload/Edition.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/HostFixture.h"
#include "toolkit/base/Image.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/host/WindowStyles.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using testing_support::DibSize;
using testing_support::TestWindow;

namespace {

// Starts the toolkit once for the whole suite, before any test attaches a host; the parameterised
// style suite derives from this fixture, so its cases share that start-up too.
class HostAttach : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

// True only when every bit of the mask is set, so a mask of several bits fails if any one is
// missing; the style is narrowed to DWORD because window styles sit in the low 32 bits.
bool Has(LONG_PTR style, DWORD bits) { return (static_cast<DWORD>(style) & bits) == bits; }

// Compares both extents, since SIZE has no equality operator of its own.
bool SameSize(SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; }

// Attaches with the edition's background picture, no colour, caption flags 0, background alpha
// 200, the default mode and 7 in the seventh place, then checks the restyle, the subclass, the
// buffers and the tooltip in one pass.
TEST_F(HostAttach, TheInstallersAttachRestylesSubclassesAndBuildsTheBuffers) {
    TestWindow window(530, 354);  // the start-up window's template style: WS_OVERLAPPEDWINDOW
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, payload::WindowBackground(), std::nullopt, 0, 200, std::nullopt, 7));

    const LONG_PTR style = window.Style();
    EXPECT_TRUE(Has(style, WS_POPUP));
    EXPECT_TRUE(Has(style, WS_SYSMENU));     // caption flags 0 leave it as it was
    EXPECT_TRUE(Has(style, WS_THICKFRAME));  // it had one, so it stays resizable
    EXPECT_FALSE(style & WS_DLGFRAME);
    EXPECT_FALSE(style & WS_BORDER);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(Has(window.ExStyle(), WS_EX_LAYERED));
    // Caption flags 0 still leave 512 stored, the same bit that every style case below expects.
    EXPECT_EQ(host.HP_CAPTIONFLAGS, 512);
    EXPECT_EQ(host.HP_RESIZABLE, 1);
    // With no blur choice given, blur-behind is on only when the major Windows version is 6; the
    // blur test below shows it also needs a background alpha, which 200 supplies here.
    EXPECT_EQ(host.HP_BLURBEHIND, WindowsMajorVersion() == 6 ? 1 : 0);
    EXPECT_EQ(host.HP_DEFAULTCURSOR, ArrowCursor());

    // The window property and GetHostOfWindow must both lead to the same host handle.
    EXPECT_EQ(reinterpret_cast<Handle>(GetPropW(window.hwnd, L"Re_Wnd_Control")), host.Self());
    EXPECT_EQ(GetHostOfWindow(window.hwnd), host.Self());
    // Attaching replaces the window procedure and keeps the old one in HP_OLDWNDPROC, where
    // messages the host passes on are sent.
    EXPECT_NE(window.Procedure(), TestWindow::OwnProcedure());
    EXPECT_EQ(host.HP_OLDWNDPROC, TestWindow::OwnProcedure());
    // What the host does not answer still reaches the window's own procedure, once.
    SendMessageW(window.hwnd, WM_USER + 7, 0, 0);
    EXPECT_EQ(window.log.Count(WM_USER + 7), 1);

    // The recorded size, the front buffer and the saved background buffer all match the client
    // size; the shared surface is only checked to be at least that large.
    const SIZE size{530, 354};
    EXPECT_TRUE(SameSize(host.HP_SIZE, size));
    EXPECT_TRUE(SameSize(DibSize(host.HP_DIB), size));
    EXPECT_TRUE(SameSize(DibSize(host.HP_BACKDIB), size));
    const SIZE shared = DibSize(GetSharedSurface().dib);
    EXPECT_GE(shared.cx, 530);
    EXPECT_GE(shared.cy, 354);
    EXPECT_NE(host.HP_WINDOWDC, nullptr);
    ASSERT_NE(host.HP_BACKIMAGE, nullptr);
    // The edition's background picture is 665 pixels wide; the lender tests in the background file
    // expect the same width.
    EXPECT_EQ(ImageWidth(host.HP_BACKIMAGE), 665);

    // Each host gets a topmost tooltips_class32 window whose tool entry names the host window with
    // TTF_SUBCLASS, so the tooltip watches that window's mouse messages itself.
    ASSERT_TRUE(IsWindow(host.HP_TOOLTIPWINDOW));
    wchar_t className[64] = {};
    GetClassNameW(host.HP_TOOLTIPWINDOW, className, 64);
    EXPECT_STREQ(className, L"tooltips_class32");
    EXPECT_TRUE(Has(GetWindowLongPtrW(host.HP_TOOLTIPWINDOW, GWL_EXSTYLE), WS_EX_TOPMOST));
    EXPECT_EQ(host.HP_TOOLINFO.uFlags, static_cast<UINT>(TTF_SUBCLASS));
    EXPECT_EQ(host.HP_TOOLINFO.hwnd, window.hwnd);
}

// A click lands where the element is drawn only when the whole window is client area.
TEST_F(HostAttach, AWindowMadeWithACaptionBecomesAllClientArea) {
    // The client rectangle must be as large as the window rectangle and start at its top-left
    // corner, which holds only once no caption or frame is left in the non-client area.
    TestWindow window(530, 354);  // WS_OVERLAPPEDWINDOW: a caption and a sizing frame
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x336699, std::nullopt, 200));

    RECT outer{}, client{};
    GetWindowRect(window.hwnd, &outer);
    GetClientRect(window.hwnd, &client);
    EXPECT_EQ(client.right, outer.right - outer.left);
    EXPECT_EQ(client.bottom, outer.bottom - outer.top);
    POINT origin{0, 0};
    ClientToScreen(window.hwnd, &origin);
    EXPECT_EQ(origin.x, outer.left);
    EXPECT_EQ(origin.y, outer.top);
}

// Destroying the window runs the host's teardown inside the window's own destroy messages. By
// WM_NCDESTROY the original procedure is back and the property is gone. The elements, child
// included, and the tooltip are destroyed, and every device context, the graphics and the clip
// region are released.
TEST_F(HostAttach, DestroyingTheWindowUndoesTheAttach) {
    TestWindow window(300, 200);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x336699, 0, 200));
    testing_support::TestElement parent, child;
    const Handle parentHandle = parent.Make(window.hwnd, {20, 20, 80, 60});
    ASSERT_NE(parentHandle, 0u);
    ASSERT_NE(child.Create(parent, {5, 5, 20, 20}, kKindButton, 1), 0u);
    // Saved before the destruction because the host clears HP_TOOLTIPWINDOW, and the old handle is
    // then checked with IsWindow.
    const HWND toolTip = host.HP_TOOLTIPWINDOW;

    DestroyWindow(window.hwnd);

    EXPECT_EQ(window.log.Count(WM_DESTROY), 1);  // passed on to the window's own procedure
    EXPECT_EQ(window.log.procedureAtNcDestroy, TestWindow::OwnProcedure());
    EXPECT_EQ(window.log.propertyAtNcDestroy, nullptr);
    // The destroyed elements' own repaint requests are not left behind for a window that is gone.
    EXPECT_EQ(window.log.invalidationsLeftAtNcDestroy, 0);
    EXPECT_FALSE(IsWindow(toolTip));
    EXPECT_EQ(host.HP_TOOLTIPWINDOW, nullptr);
    EXPECT_FALSE(parent.IsCreated());
    EXPECT_FALSE(child.IsCreated());
    EXPECT_EQ(host.HP_FIRSTCHILD, 0u);
    EXPECT_EQ(host.HP_CAPTIONFLAGS, 0);
    EXPECT_EQ(host.HP_MEMDC, nullptr);
    EXPECT_EQ(host.HP_BACKDC, nullptr);
    EXPECT_EQ(host.HP_GRAPHICS, nullptr);
    EXPECT_EQ(host.HP_WINDOWDC, nullptr);
    EXPECT_EQ(host.HP_CLIPREGION, nullptr);
    EXPECT_EQ(host.HP_OLDWNDPROC, TestWindow::OwnProcedure());  // kept
    EXPECT_FALSE(host.IsAttached());

    // A detached host serves another window.
    TestWindow next(200, 100);
    // A second attach to a fresh window succeeds after the teardown, here with no picture, no
    // colour and no background alpha.
    EXPECT_TRUE(host.Attach(next.hwnd, std::nullopt, std::nullopt, 0));
}

// When the host object is destroyed before its window, the procedure and the property are put
// back. Later messages then reach the window's own procedure exactly once, with no host in
// between.
TEST_F(HostAttach, AHostThatGoesFirstGivesTheWindowBack) {
    TestWindow window(200, 100);
    {
        HostWindow host;
        ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, std::nullopt, 0, 255));
    }
    EXPECT_EQ(window.Procedure(), TestWindow::OwnProcedure());
    EXPECT_EQ(GetPropW(window.hwnd, kHostProperty), nullptr);
    SendMessageW(window.hwnd, WM_USER + 9, 0, 0);
    EXPECT_EQ(window.log.Count(WM_USER + 9), 1);
}

// Null and a number that names no window are refused before anything is attached. After the first
// attach, each refused attach below, with alpha 100, must leave both windows' styles and
// procedures, the lookup, the first host's window, its alpha of 200 and its buffer as they were.
TEST_F(HostAttach, RefusesWithoutChangingAnything) {
    TestWindow first(300, 200), second(300, 200);
    HostWindow host, other;
    EXPECT_FALSE(host.Attach(nullptr));
    EXPECT_FALSE(host.Attach(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFF1234))));
    EXPECT_FALSE(host.IsAttached());
    ASSERT_TRUE(host.Attach(first.hwnd, std::nullopt, std::nullopt, 0, 200));

    const LONG_PTR firstStyle = first.Style(), firstEx = first.ExStyle();
    const LONG_PTR secondStyle = second.Style(), secondEx = second.ExStyle();
    const WNDPROC firstProcedure = first.Procedure();
    const HBITMAP dib = host.HP_DIB;

    EXPECT_FALSE(host.Attach(first.hwnd, std::nullopt, std::nullopt, 0, 100));   // the same window again
    EXPECT_FALSE(host.Attach(second.hwnd, std::nullopt, std::nullopt, 0, 100));  // attached elsewhere
    EXPECT_FALSE(other.Attach(first.hwnd, std::nullopt, std::nullopt, 0, 100));  // the window has a host

    EXPECT_EQ(first.Style(), firstStyle);
    EXPECT_EQ(first.ExStyle(), firstEx);
    EXPECT_EQ(first.Procedure(), firstProcedure);
    EXPECT_EQ(second.Style(), secondStyle);
    EXPECT_EQ(second.ExStyle(), secondEx);
    EXPECT_EQ(second.Procedure(), TestWindow::OwnProcedure());
    EXPECT_EQ(GetHostOfWindow(first.hwnd), host.Self());
    EXPECT_EQ(GetHostOfWindow(second.hwnd), 0u);
    EXPECT_EQ(host.HP_WINDOW, first.hwnd);
    EXPECT_EQ(host.HP_BACKALPHA, 200);
    EXPECT_EQ(host.HP_DIB, dib);
    EXPECT_FALSE(other.IsAttached());
    // Messages still pass through one host procedure to the window's own, once each.
    SendMessageW(first.hwnd, WM_USER + 3, 0, 0);
    EXPECT_EQ(first.log.Count(WM_USER + 3), 1);
}

// A style case gives the window's style before attaching, the optional caption flags, resizable
// choice and background alpha, then the flags the host must store and the style bits it must set
// and must clear.
struct StyleCase {
    const char* name;
    DWORD style;
    std::optional<int> captionFlags;
    std::optional<bool> resizable;
    std::optional<int> backAlpha;
    int expectedFlags;
    DWORD expectedSet;
    DWORD expectedClear;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

// Takes the one-time start-up from HostAttach and adds the StyleCase parameter.
class HostAttachStyles : public HostAttach, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(HostAttachStyles, CaptionFlagsAndStyles) {
    const StyleCase& c = GetParam();
    TestWindow window(300, 200, c.style);
    HostWindow host;
    // The resizable choice goes in the eighth place; the mode and the seventh argument stay
    // absent.
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, std::nullopt, c.captionFlags, c.backAlpha, std::nullopt,
                            std::nullopt, c.resizable));
    EXPECT_EQ(host.HP_CAPTIONFLAGS, c.expectedFlags);
    const auto style = static_cast<DWORD>(window.Style());
    EXPECT_EQ(style & c.expectedSet, c.expectedSet) << std::hex << style;
    EXPECT_EQ(style & c.expectedClear, 0u) << std::hex << style;
    // Only a given background alpha other than -1 layers the window, so both an absent alpha and
    // -1 leave it unlayered.
    EXPECT_EQ((window.ExStyle() & WS_EX_LAYERED) != 0, c.backAlpha.has_value() && *c.backAlpha != -1);
}

constexpr DWORD kBoxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Absent caption flags are taken from the style: WS_OVERLAPPEDWINDOW gives 1|2|4|8|16, a captioned
// popup 1|2|4. Flags 0 keep only 512 and drop the system menu and boxes. A given 1024 is kept and
// the style's flags are added; 4 alone drops both boxes. An explicit resizable value overrides the
// style's sizing frame either way, and WS_CAPTION is cleared in every case.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostAttachStyles,
    ::testing::Values(
        StyleCase{"AbsentTakesTheBoxesOfTheStyle", WS_OVERLAPPEDWINDOW, std::nullopt, std::nullopt, std::nullopt,
                  1 | 2 | 4 | 8 | 16 | 512, WS_POPUP | WS_SYSMENU | WS_THICKFRAME | kBoxes, WS_CAPTION},
        StyleCase{"AbsentAddsTheSystemMenu", WS_POPUP | WS_CAPTION, std::nullopt, std::nullopt, 200, 1 | 2 | 4 | 512,
                  WS_POPUP | WS_SYSMENU, WS_CAPTION | WS_THICKFRAME | kBoxes},
        StyleCase{"ZeroLeavesTheSystemMenuAlone", WS_POPUP | WS_CAPTION | kBoxes, 0, std::nullopt, std::nullopt, 512,
                  WS_POPUP, WS_SYSMENU | WS_CAPTION | kBoxes},
        StyleCase{"FromStyleBitStays", WS_OVERLAPPEDWINDOW, 1024, std::nullopt, -1, 1024 | 1 | 2 | 4 | 8 | 16 | 512,
                  WS_POPUP | WS_SYSMENU | kBoxes, WS_CAPTION},
        StyleCase{"CloseOnlyDropsBothBoxes", WS_POPUP | WS_CAPTION | kBoxes, 4, std::nullopt, 255, 4 | 512,
                  WS_POPUP | WS_SYSMENU, WS_CAPTION | kBoxes},
        StyleCase{"NotResizableLosesTheSizingFrame", WS_OVERLAPPEDWINDOW, 0, false, std::nullopt, 512,
                  WS_POPUP | WS_SYSMENU, WS_THICKFRAME | WS_CAPTION},
        StyleCase{"ResizableGainsASizingFrame", WS_POPUP, 0, true, std::nullopt, 512, WS_POPUP | WS_THICKFRAME,
                  WS_CAPTION}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

// An explicit blur choice counts only together with a real background alpha: true with none or
// with -1 gives 0, true with 200 gives 1, false gives 0. With no choice, it is on only on major
// version 6, with or without an alpha.
TEST_F(HostAttach, BlurBehindCountsOnlyWithABackgroundAlpha) {
    const int onVersion6 = WindowsMajorVersion() == 6 ? 1 : 0;
    struct Case {
        std::optional<bool> blur;
        std::optional<int> alpha;
        int expected;
    };
    const Case cases[] = {{std::nullopt, std::nullopt, onVersion6}, {std::nullopt, 200, onVersion6},
                          {true, std::nullopt, 0}, {true, -1, 0}, {true, 200, 1}, {false, 200, 0}};
    for (const Case& c : cases) {
        TestWindow window(120, 80, WS_POPUP);
        HostWindow host;
        ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, std::nullopt, 0, c.alpha, std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, c.blur));
        // The failure message prints the blur choice (-1 when absent) and the alpha (-2 when
        // absent).
        EXPECT_EQ(host.HP_BLURBEHIND, c.expected) << (c.blur ? int(*c.blur) : -1) << " " << c.alpha.value_or(-2);
    }
}

// ---- Size changes.

int g_sizeCalls = 0;
// Counts the size callback's calls and keeps the last width and height it received; each test
// resets the counter after attaching, so only later size changes count.
SIZE g_sizeSeen{};
void RecordSize(HWND, int width, int height) {
    ++g_sizeCalls;
    g_sizeSeen = {width, height};
}

// A WM_SIZE must not rebuild anything when the outer size matches the one the host recorded, or
// when it is sent for a minimised window. The 340 x 220 carried in the message does not count on
// its own; in both cases the buffers, the callback and the recorded 300 x 200 stay as they were.
TEST_F(HostAttach, ASizeMessageWithoutANewOuterSizeRebuildsNothing) {
    struct Case {
        const char* name;
        WPARAM kind;
        bool resizeFirst;  // change the outer size without the system telling the host
    };
    const Case cases[] = {{"same size", SIZE_RESTORED, false}, {"minimised", SIZE_MINIMIZED, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow window(300, 200, WS_POPUP);
        HostWindow host;
        ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x202020, 0, 200));
        host.SetSizeCallback(&RecordSize);
        g_sizeCalls = 0;
        const HBITMAP dib = host.HP_DIB, back = host.HP_BACKDIB;
        if (c.resizeFirst) {
            // The test window holds this size change back from the host, so the only WM_SIZE the
            // host sees is the minimised one sent next.
            window.log.keepSizeToItself = true;
            SetWindowPos(window.hwnd, nullptr, 0, 0, 340, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        SendMessageW(window.hwnd, WM_SIZE, c.kind, MAKELPARAM(340, 220));
        EXPECT_EQ(g_sizeCalls, 0);
        EXPECT_EQ(host.HP_DIB, dib);
        EXPECT_EQ(host.HP_BACKDIB, back);
        EXPECT_TRUE(SameSize(host.HP_SIZE, SIZE{300, 200}));
    }
}

// A real resize reaches the host through the subclassed procedure. The callback runs once with 640
// x 480, both buffers are rebuilt at that size and the shared surface covers it.
TEST_F(HostAttach, ANewSizeGivesBuffersOfThatSize) {
    TestWindow window(300, 200, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x202020, 0, 200));
    host.SetSizeCallback(&RecordSize);
    g_sizeCalls = 0;
    SetWindowPos(window.hwnd, nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    EXPECT_EQ(g_sizeCalls, 1);
    EXPECT_TRUE(SameSize(g_sizeSeen, SIZE{640, 480}));
    EXPECT_TRUE(SameSize(host.HP_SIZE, SIZE{640, 480}));
    EXPECT_TRUE(SameSize(DibSize(host.HP_DIB), SIZE{640, 480}));
    EXPECT_TRUE(SameSize(DibSize(host.HP_BACKDIB), SIZE{640, 480}));
    const SIZE shared = DibSize(GetSharedSurface().dib);
    EXPECT_GE(shared.cx, 640);
    EXPECT_GE(shared.cy, 480);
    // The new buffers hold the background rendered anew: the colour inside the new frame.
    const std::uint32_t inside = testing_support::DibPixel(host.HP_DIB, 600, 440);
    // The top byte is the alpha, so 200 shows that (600, 440), which lies outside the old 300 x
    // 200 size, was drawn inside the new frame.
    EXPECT_EQ(inside >> 24, 200u);
}

// ---- Window helpers.

TEST_F(HostAttach, StyleHelpersActOnNoneOrAnyOfTheBits) {
    TestWindow window(100, 80, WS_POPUP | WS_MINIMIZEBOX);
    // Adding does nothing when any of the given bits is already set, so the maximise box stays
    // off.
    AddWindowStyle(window.hwnd, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, false);  // one is set already
    EXPECT_FALSE(window.Style() & WS_MAXIMIZEBOX);
    // Asking for several bits answers true when any one of them is set.
    EXPECT_TRUE(HasWindowStyle(window.hwnd, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, false));
    // Removing clears the bit that was set even though the other was not.
    RemoveWindowStyle(window.hwnd, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, false);
    EXPECT_FALSE(window.Style() & WS_MINIMIZEBOX);
    // The last argument switches both helpers to the extended style.
    AddWindowStyle(window.hwnd, WS_EX_TOOLWINDOW, true);
    EXPECT_TRUE(HasWindowStyle(window.hwnd, WS_EX_TOOLWINDOW, true));
}

// A title of 600 characters comes back as a narrow string of its first 511.
TEST_F(HostAttach, WindowTitleIsCutAt511Characters) {
    const std::wstring title(600, L'A');
    TestWindow window(100, 80, WS_POPUP, title.c_str());
    const std::string got = GetWindowTitle(window.hwnd);
    EXPECT_EQ(got, std::string(511, 'A'));
}

}  // namespace
