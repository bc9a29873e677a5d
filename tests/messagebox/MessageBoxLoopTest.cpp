// The box's own loop and what it leaves: clicks of buttons it did not make, boxes within boxes, a
// quit message, input for other windows, an owner that goes, a box destroyed while its loop
// waits, the beep, the painted panel and icon, and the objects ten boxes leave behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/messagebox/BoxDriver.h"
#include "tests/support/EncodedImage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/ObjectCounts.h"
#include "tests/support/Waits.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace messagebox_testing;
using testing_support::TestWindow;
using testing_support::ThreadWindowCount;

namespace {

class MessageBoxLoopSerial : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

BoxStep Escape() {
    return [](BoxRun& r) { r.PressKey(VK_ESCAPE); };
}

// A wake message a box left for the thread.
bool ThreadMessageLeft() {
    MSG message;
    return PeekMessageW(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_NOREMOVE) != FALSE;
}

TEST_F(MessageBoxLoopSerial, AButtonTheBoxDidNotMakeClosesItAndStoresNothingAnywhere) {
    struct Case {
        const char* name;
        bool ownClickFirst;
        int result;
    };
    const Case cases[] = {{"the foreign button alone", false, 1}, {"after the box's own Yes", true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t target = 77;
        Button foreign;
        BoxRun run({[&](BoxRun& r) {
            if (c.ownClickFirst) r.ClickButton(2);
            const RectF f = foreign.EP_RECT;
            r.ClickAt({Trunc(f.x + f.width / 2), Trunc(f.y + f.height / 2)});
        }});
        run.prepare = [&](BoxRun& r) {
            foreign.Create(r.seen.window, 20, 110, 60, 24, "别的");
            // Shaped like a tag that names a place to write, a code and an index.
            foreign.ToolTip(std::to_string(reinterpret_cast<std::uintptr_t>(&target)) + "|5|1");
        };
        EXPECT_EQ(run.Show(nullptr, "文本", {.kind = 4}), c.result);
        EXPECT_EQ(target, 77);
        EXPECT_FALSE(IsWindow(run.seen.window));
    }
}

TEST_F(MessageBoxLoopSerial, ABoxOpenedInsideAnotherKeepsItsOwnResult) {
    int inner = -1;
    BoxRun outer({[&](BoxRun&) {
                      BoxRun nested({[](BoxRun& r) { r.ClickButton(2); }});
                      inner = nested.Show(nullptr, "里面", {.kind = 4});
                  },
                  Escape()});
    EXPECT_EQ(outer.Show(nullptr, "外面", {.kind = 1}), 1);
    EXPECT_EQ(inner, 5);
}

TEST_F(MessageBoxLoopSerial, AQuitMessageClosesTheBoxAndStillReachesTheLoopOutside) {
    const int windows = ThreadWindowCount();
    BoxRun run({[](BoxRun&) { PostQuitMessage(42); }});
    EXPECT_EQ(run.Show(nullptr, "文本", {.kind = 4}), 1);
    EXPECT_FALSE(IsWindow(run.seen.window));
    EXPECT_EQ(ThreadWindowCount(), windows);
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 42u);
}

// The box is modal for its thread: keys and clicks meant for another window are dropped, the
// window's other messages still reach it.
TEST_F(MessageBoxLoopSerial, InputForTheThreadsOtherWindowsIsDroppedWhileTheBoxIsUp) {
    TestWindow other(200, 100, WS_POPUP);
    constexpr UINT kOwnMessage = WM_APP + 5;
    BoxRun run({[&](BoxRun&) {
                    PostMessageW(other.hwnd, WM_KEYDOWN, 'A', 0);
                    PostMessageW(other.hwnd, WM_CHAR, 'a', 0);
                    PostMessageW(other.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
                    PostMessageW(other.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
                    PostMessageW(other.hwnd, kOwnMessage, 0, 0);
                },
                Escape()});
    EXPECT_EQ(run.Show(nullptr, "文本", {.kind = 1}), 1);
    EXPECT_EQ(other.log.Count(kOwnMessage), 1) << "passed on while the box was up";
    // Nothing was left behind in the queue either: what is still there arrives now.
    MSG message;
    while (PeekMessageW(&message, other.hwnd, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    for (const UINT input : {WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_MOUSEWHEEL})
        EXPECT_EQ(other.log.Count(input), 0) << std::hex << input;
    EXPECT_EQ(other.log.Count(kOwnMessage), 1);
}

// However the box closes, its loop's wake is not left for the thread's next loop.
TEST_F(MessageBoxLoopSerial, ABoxClosedByItsUserLeavesNoThreadMessage) {
    const std::pair<const char*, BoxStep> cases[] = {{"Escape", Escape()},
                                                     {"a button", [](BoxRun& r) { r.ClickButton(1); }}};
    for (const auto& [name, close] : cases) {
        SCOPED_TRACE(name);
        BoxRun run({close});
        run.Show(nullptr, "文本", {.kind = 4});
        EXPECT_FALSE(IsWindow(run.seen.window));
        EXPECT_FALSE(ThreadMessageLeft());
    }
}

TEST_F(MessageBoxLoopSerial, AnOwnerDestroyedWhileTheBoxIsUpGivesOneAndLeavesNothing) {
    for (const bool ownerHasHost : {false, true}) {
        SCOPED_TRACE(ownerHasHost);
        const int windows = ThreadWindowCount();
        auto owner = std::make_unique<TestWindow>(400, 300, WS_POPUP);
        HostWindow ownerHost;
        if (ownerHasHost) {
            ASSERT_TRUE(ownerHost.Attach(owner->hwnd, testing_support::EncodeSolidImage(40, 30, 0xFF336699),
                                         std::nullopt, 0, 200));
        }
        BoxRun run({[&](BoxRun&) { DestroyWindow(owner->hwnd); }});
        EXPECT_EQ(run.Show(owner->hwnd, "文本", {.kind = 4, .centreOnOwner = true}), 1);
        EXPECT_FALSE(IsWindow(run.seen.window));
        owner.reset();
        EXPECT_EQ(ThreadWindowCount(), windows);
        EXPECT_FALSE(ThreadMessageLeft());
    }
}

// Another thread's message closes the box inside the loop's wait: the loop wakes and ends.
TEST_F(MessageBoxLoopSerial, ABoxClosedWhileItsLoopWaitsEndsTheLoop) {
    HANDLE waiting = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND box = nullptr;
    std::thread closer;
    BoxRun run({[&](BoxRun& r) {
        box = r.seen.window;
        closer = std::thread([&] {
            testing_support::AwaitHandle(waiting, "the box's loop to be about to wait");
            SendMessageW(box, WM_CLOSE, 0, 0);
        });
        SetEvent(waiting);  // nothing takes a message between here and the loop's wait
    }});
    EXPECT_EQ(run.Show(nullptr, "文本", {.kind = 4}), 1);
    closer.join();
    CloseHandle(waiting);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_FALSE(ThreadMessageLeft());
}

TEST_F(MessageBoxLoopSerial, ABoxWithAnIconBeepsItsIconUnlessToldNot) {
    const BeepRecorder beeps;
    ASSERT_TRUE(beeps.Installed());
    struct Case {
        MessageBoxOptions options;
        std::vector<UINT> beeps;
    };
    const Case cases[] = {{{.icon = 48}, {48}},
                          {{.icon = 64, .beep = true}, {64}},
                          {{.icon = 16, .beep = false}, {}},
                          {{}, {}},
                          {{.icon = 0, .beep = true}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.icon.value_or(-1));
        BeepRecorder::Beeps().clear();
        BoxRun run({Escape()});
        run.Show(nullptr, "文本", c.options);
        EXPECT_EQ(BeepRecorder::Beeps(), c.beeps);
    }
}

// The saved background holds what the paint callback drew over the box's own look: the panel's
// bands and the icon's disc (orange-red for error and warning, light blue for question and
// information, yellow-green for success).
TEST_F(MessageBoxLoopSerial, ThePanelAndTheIconArePaintedUnderTheElements) {
    enum Tone { kPanel, kRed, kBlue, kGreen };
    const std::pair<int, Tone> cases[] = {{0, kPanel}, {16, kRed},  {48, kRed},  {32, kBlue},
                                          {64, kBlue}, {128, kGreen}, {7, kRed}};
    for (const auto& [icon, tone] : cases) {
        SCOPED_TRACE(icon);
        std::uint32_t disc = 0, panelBeside = 0;
        std::vector<std::uint32_t> bands;
        BoxRun run({Escape()});
        run.prepare = [&](BoxRun& r) {
            const HBITMAP saved = r.seen.host->HP_BACKDIB;
            disc = testing_support::DibPixel(saved, 37, 60);
            panelBeside = testing_support::DibPixel(saved, 150, 60);
            for (const int y : {90, 105, 130}) bands.push_back(testing_support::DibPixel(saved, 150, y));
        };
        // A black, opaque look of its own: whatever is light was painted over it.
        run.Show(nullptr, "", {.icon = icon, .beep = false, .ownLook = true, .backgroundColour = 0, .backgroundAlpha = 255});
        for (const std::uint32_t p : bands) {
            EXPECT_GT(testing_support::RedOf(p), 180) << std::hex << p;
            EXPECT_GT(testing_support::BlueOf(p), 180) << std::hex << p;
        }
        const int r = testing_support::RedOf(disc), g = testing_support::GreenOf(disc), b = testing_support::BlueOf(disc);
        switch (tone) {
        case kPanel:
            EXPECT_NEAR(r, testing_support::RedOf(panelBeside), 3);
            EXPECT_NEAR(b, testing_support::BlueOf(panelBeside), 3);
            break;
        case kRed:
            EXPECT_GT(r, g + 60);
            EXPECT_GT(r, b + 60);
            break;
        case kBlue:
            EXPECT_GT(b, r + 20);
            break;
        case kGreen:
            EXPECT_GT(g, b + 60);
            break;
        }
    }
}

// The toolkit's own count of what it made (Wine counts no GUI resources of a process).
TEST_F(MessageBoxLoopSerial, TenBoxesLeaveTheGdiObjectsAndWindowsWhereTheyWere) {
    const testing_support::ObjectCounting counting;
    ASSERT_TRUE(counting.Installed());
    const std::vector<std::uint8_t> picture = testing_support::EncodeSolidImage(60, 40, 0xFF224466);
    const auto box = [&picture](int i) {
        BoxRun run({i % 3 == 0 ? Escape() : [](BoxRun& r) { r.ClickButton(1); }});
        MessageBoxOptions options{.kind = i % 6, .icon = i % 2 ? 48 : 0, .beep = false, .glowButtons = i % 4 == 1};
        if (i % 2) {
            options.ownLook = true;
            options.backgroundImage = picture;
            options.backgroundAlpha = 150;
            options.closeEffect = 1;
        }
        run.Show(nullptr, "文本\r\n第二行", options);
    };
    // The first boxes make what the system and the toolkit keep once made.
    box(0);
    box(1);
    const testing_support::ObjectCounts counted = counting.Counts();
    const int windows = ThreadWindowCount();
    for (int i = 0; i < 10; ++i) box(i);
    EXPECT_EQ(counting.Counts().dcs, counted.dcs);
    EXPECT_EQ(counting.Counts().gdiObjects, counted.gdiObjects);
    // A box window goes by its own close, inside the system: the thread's windows are counted.
    EXPECT_EQ(ThreadWindowCount(), windows);
}

}  // namespace
