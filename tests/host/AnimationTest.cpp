// The opening and closing animations on a real host window: the frames they present (seen through
// a recording presenter), the pauses (a recording sleep: nothing here waits for time), the busy
// flag, the layered style, and what a close or a destruction in a pause does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/HostTestWindow.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ImportSpy.h"
#include "toolkit/host/HostAnimation.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using testing_support::TestWindow;

namespace {

struct PresentRecord {
    std::vector<FrameBlend> blends;
    int busy;
    bool layered;
    bool visible;
    int windowPresents;  // how often the window had presented itself by then, where that is counted
};

struct AnimationLog {
    std::vector<PresentRecord> presents;
    std::vector<DWORD> sleeps;
    void (*onFirstSleep)(HWND window) = nullptr;
    HWND window = nullptr;
};

AnimationLog& Log() {
    static AnimationLog log;
    return log;
}

void RecordPresent(HWND window, HDC, SIZE, const AnimationFrame& frame) {
    const HostWindow* host = FindHostWindow(window);
    Log().presents.push_back({frame.blends, host ? host->HP_BUSY : -1,
                              (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0,
                              IsWindowVisible(window) != FALSE,
                              testing_support::LayeredPresentCounter::Count()});
}

void RecordSleep(DWORD milliseconds) {
    Log().sleeps.push_back(milliseconds);
    if (Log().sleeps.size() == 1 && Log().onFirstSleep) Log().onFirstSleep(Log().window);
}

// The blend's destination is (x, y) with the width and height, at the alpha.
bool IsBlendInto(const FrameBlend& blend, int x, int y, int width, int height, int alpha) {
    const RECT& d = blend.destination;
    return d.left == x && d.top == y && d.right - d.left == width && d.bottom - d.top == height && blend.alpha == alpha;
}

bool IsWhole(const FrameBlend& blend, int alpha) { return IsBlendInto(blend, 0, 0, 530, 354, alpha); }

// The installer's window size, attached with recording seams.
class Animation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }

    void Attach(std::optional<int> backAlpha = 200) {
        Log() = {};
        Log().window = window.hwnd;
        ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x336699, 0, backAlpha));
        host.animationSeams = {&RecordPresent, &RecordSleep};
    }

    TestWindow window{530, 354, WS_POPUP};
    HostWindow host;
};

TEST_F(Animation, TheZoomOpensInItsFramesWhileTheHostIsBusy) {
    Attach();
    EXPECT_NE(host.Show(kEffectZoom), 0);

    const auto& presents = Log().presents;
    ASSERT_EQ(presents.size(), 12u);  // a transparent frame, ten frames, the final one
    EXPECT_TRUE(presents[0].blends.empty());
    EXPECT_FALSE(presents[0].visible);  // shown only once it is transparent
    EXPECT_TRUE(IsBlendInto(presents[1].blends.at(0), 45, 27, 440, 300, 0));
    EXPECT_TRUE(IsWhole(presents[10].blends.at(0), 225));
    EXPECT_TRUE(IsWhole(presents[11].blends.at(0), 255));
    for (size_t i = 1; i < presents.size(); ++i) {
        EXPECT_EQ(presents[i].busy, 1) << i;
        EXPECT_TRUE(presents[i].visible) << i;
    }
    EXPECT_EQ(Log().sleeps, (std::vector<DWORD>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(host.HP_BUSY, 0);
    EXPECT_TRUE(IsWindowVisible(window.hwnd));
}

TEST_F(Animation, ShowWithoutAnEffectPresentsNothingAndAFadeOfNoDurationDoesNotSleep) {
    Attach();
    EXPECT_EQ(host.Show(kEffectNone), 0);  // ShowWindow's answer: it was hidden
    EXPECT_TRUE(IsWindowVisible(window.hwnd));
    EXPECT_TRUE(Log().presents.empty());

    host.Show(kEffectFade, 0);
    EXPECT_EQ(Log().presents.size(), 12u);
    EXPECT_EQ(Log().sleeps, std::vector<DWORD>(10, 0));
}

TEST_F(Animation, AHostThatIsNotLayeredIsLayeredOnlyWhileItOpens) {
    Attach(std::nullopt);
    ASSERT_FALSE(window.ExStyle() & WS_EX_LAYERED);
    host.Show(kEffectFade);
    ASSERT_FALSE(Log().presents.empty());
    for (const PresentRecord& p : Log().presents) EXPECT_TRUE(p.layered);
    EXPECT_FALSE(window.ExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(host.HP_BUSY, 0);

    // Closing leaves it layered until it is destroyed.
    host.SetCloseEffect(kEffectFade);
    Log().presents.clear();
    SendMessageW(window.hwnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(Log().presents.size(), 17u);
    for (const PresentRecord& p : Log().presents) EXPECT_TRUE(p.layered);
}

TEST_F(Animation, TheZoomClosesInItsFramesThenTheWindowIsHiddenAndDestroyed) {
    Attach();
    host.Show(kEffectNone);
    EXPECT_EQ(host.SetCloseEffect(kEffectZoom), kEffectZoom);
    SendMessageW(window.hwnd, WM_CLOSE, 0, 0);

    const auto& presents = Log().presents;
    ASSERT_EQ(presents.size(), 17u);  // the current look, fifteen frames, a transparent one
    EXPECT_TRUE(IsWhole(presents[0].blends.at(0), 255));
    EXPECT_TRUE(IsWhole(presents[1].blends.at(0), 238));
    EXPECT_TRUE(IsBlendInto(presents[15].blends.at(0), 42, 28, 446, 298, 0));
    EXPECT_TRUE(presents[16].blends.empty());
    for (size_t i = 1; i < presents.size(); ++i) {
        EXPECT_EQ(presents[i].busy, 1) << i;
        EXPECT_TRUE(presents[i].visible) << i;  // hidden only after the last frame
    }
    EXPECT_EQ(Log().sleeps, (std::vector<DWORD>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1}));
    EXPECT_FALSE(IsWindow(window.hwnd));
    EXPECT_EQ(window.log.Count(WM_CLOSE), 1);
    EXPECT_EQ(host.HP_BUSY, 0);
    EXPECT_FALSE(host.IsAttached());
}

TEST_F(Animation, WithoutACloseEffectTheWindowIsHiddenAndDestroyedAtOnce) {
    Attach();
    host.Show(kEffectNone);
    SendMessageW(window.hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Log().presents.empty());
    EXPECT_FALSE(IsWindow(window.hwnd));
    EXPECT_EQ(window.log.Count(WM_CLOSE), 1);
}

void PostClose(HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }

TEST_F(Animation, AWmCloseDuringTheClosingAnimationStartsNoSecondClose) {
    Attach();
    host.Show(kEffectNone);
    host.SetCloseEffect(kEffectZoom);
    Log().onFirstSleep = &PostClose;  // handled in the animation's first pause
    SendMessageW(window.hwnd, WM_CLOSE, 0, 0);

    int animations = 0;
    for (const PresentRecord& p : Log().presents) animations += !p.blends.empty() && IsWhole(p.blends[0], 255);
    EXPECT_EQ(animations, 1);
    EXPECT_EQ(Log().presents.size(), 17u);  // the one animation ran to its end
    EXPECT_EQ(window.log.Count(WM_CLOSE), 1);
    EXPECT_EQ(window.log.Count(WM_DESTROY), 1);
    EXPECT_FALSE(IsWindow(window.hwnd));
    testing_support::PumpMessages();
}

TEST_F(Animation, AWindowClosedWhileItOpensEndsTheOpening) {
    Attach();
    Log().onFirstSleep = &PostClose;  // the close has no effect: hidden and destroyed at once
    EXPECT_EQ(host.Show(kEffectZoom), 0);
    EXPECT_EQ(Log().presents.size(), 2u);  // the transparent frame and the first one
    EXPECT_EQ(Log().sleeps.size(), 1u);
    EXPECT_FALSE(IsWindow(window.hwnd));
    EXPECT_FALSE(host.IsAttached());
    EXPECT_EQ(host.HP_BUSY, 0);
}

testing_support::TestElement* g_changing = nullptr;

void TurnBlueAndMove(HWND) {
    g_changing->colour = 0xFF0000FF;
    g_changing->Repaint();
    g_changing->Move(100, 20);
}

// What the pauses paint is held back while the host is busy; the opening ends with the window
// composed again, so the back buffer shows it.
TEST_F(Animation, WhatChangedWhileItOpenedIsInTheBackBufferWhenItEnds) {
    Attach();
    testing_support::TestElement element(0xFF00FF00);
    element.Make(window.hwnd, {20, 20, 30, 30});
    ASSERT_EQ(testing_support::DibPixel(host.HP_DIB, 30, 30), 0xFF00FF00u);
    g_changing = &element;
    Log().onFirstSleep = &TurnBlueAndMove;
    host.Show(kEffectFade);
    EXPECT_EQ(host.HP_BUSY, 0);
    EXPECT_LT(testing_support::GreenOf(testing_support::DibPixel(host.HP_DIB, 30, 30)), 150)
        << "the old place shows the background";
    EXPECT_EQ(testing_support::DibPixel(host.HP_DIB, 110, 30), 0xFF0000FFu) << "the element in its new look and place";
    testing_support::PumpMessages();
}

void RenderTheBackground(HWND window) {
    FindHostWindow(window)->RenderBackground(std::nullopt, std::nullopt, kPresentAtOnce);
}

// The frames go to the recording presenter; anything the window itself presents in between would
// show the whole window at full alpha among the zoom's frames.
TEST_F(Animation, ABackgroundRenderInAPauseKeepsTheHostBusyToTheLastFrame) {
    Attach();
    const testing_support::LayeredPresentCounter windowPresents;
    ASSERT_TRUE(windowPresents.Installed());
    Log().onFirstSleep = &RenderTheBackground;

    host.Show(kEffectZoom);

    const auto& presents = Log().presents;
    ASSERT_EQ(presents.size(), 12u);
    for (size_t i = 1; i < presents.size(); ++i) EXPECT_EQ(presents[i].busy, 1) << i;
    EXPECT_EQ(presents.back().windowPresents, 0) << "the window presented itself between the frames";
    EXPECT_EQ(host.HP_BUSY, 0);
    EXPECT_GE(windowPresents.Count(), 1) << "the opening ends with the window presented";
}

// A fade-in started in a pause, its timer's ticks coming within the pause too.
void FadeInAndTick(HWND window) {
    HostWindow* host = FindHostWindow(window);
    host->RenderBackground(std::nullopt, std::nullopt, kPresentFadeIn);
    for (int tick = 0; tick < 5; ++tick) HostWindow::FadeTimerProc(window, WM_TIMER, host->Self(), 0);
}

TEST_F(Animation, AFadeInStartedInAPauseWaitsForTheLastFrame) {
    Attach();
    const testing_support::LayeredPresentCounter windowPresents;
    ASSERT_TRUE(windowPresents.Installed());
    Log().onFirstSleep = &FadeInAndTick;

    host.Show(kEffectZoom);

    const auto& presents = Log().presents;
    ASSERT_EQ(presents.size(), 12u);
    for (size_t i = 1; i < presents.size(); ++i) EXPECT_EQ(presents[i].busy, 1) << i;
    EXPECT_EQ(presents.back().windowPresents, 0) << "the window presented itself between the frames";
    EXPECT_EQ(host.HP_BUSY, 1) << "the fade goes on after the opening";
    EXPECT_EQ(host.HP_FADEALPHA, 0);

    for (int tick = 0; tick < 5; ++tick) HostWindow::FadeTimerProc(window.hwnd, WM_TIMER, host.Self(), 0);
    EXPECT_EQ(host.HP_FADEALPHA, 255);
    EXPECT_EQ(host.HP_BUSY, 0);
    EXPECT_GE(windowPresents.Count(), 1) << "the fade ends with the window presented";
}

// ---- On the display, with the real presenter and sleep: the animations end.

struct RealCase {
    const char* name;
    std::optional<int> backAlpha;
    int opening;
    int closing;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }

class RealAnimation : public ::testing::TestWithParam<RealCase> {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_P(RealAnimation, OpensAndClosesToTheEnd) {
    const RealCase& c = GetParam();
    TestWindow window(530, 354, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x336699, std::nullopt, c.backAlpha));
    host.Show(c.opening);
    EXPECT_TRUE(IsWindowVisible(window.hwnd));
    EXPECT_EQ(host.HP_BUSY, 0);
    EXPECT_EQ((window.ExStyle() & WS_EX_LAYERED) != 0, c.backAlpha.has_value());
    host.SetCloseEffect(c.closing);
    SendMessageW(window.hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window.hwnd));
    EXPECT_FALSE(host.IsAttached());
}

INSTANTIATE_TEST_SUITE_P(Cases, RealAnimation,
                         ::testing::Values(RealCase{"ZoomLayered", 200, 7, 7}, RealCase{"FadeLayered", 200, 1, 1},
                                           RealCase{"WipeAndSwellNotLayered", std::nullopt, 3, 2},
                                           RealCase{"WipesLayered", 255, 5, 4}),
                         [](const ::testing::TestParamInfo<RealCase>& info) { return std::string(info.param.name); });

}  // namespace
