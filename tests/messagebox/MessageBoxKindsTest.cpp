// The buttons a box is built with, read from its elements, and the codes that its buttons, keys
// and caption give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/messagebox/BoxDriver.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace messagebox_testing;

namespace {

// InitToolkit runs once before the suite's first test, so each BoxRun below starts with the
// toolkit already set up; the fixture keeps no state of its own.
class MessageBoxKindsSerial : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

// texts and codes run in parallel: entry 0 is the rightmost button, which the driver clicks as
// button 1. glow says whether every button is expected as a kKindGlowButton element, with a taller
// rect.
struct KindCase {
    const char* name;
    MessageBoxOptions options;
    std::vector<std::string> texts;  // expected, first = rightmost
    std::vector<int> codes;          // of the same buttons
    bool glow = false;
};

// Each case shows a fresh box once per expected button and clicks that one. Given texts replace
// the kind's texts but keep its codes. Texts past the kind's code count are dropped, and fewer
// texts make fewer buttons. Kinds 9 and -1 fall back to kind 0's single button.
TEST_F(MessageBoxKindsSerial, EachKindHasItsButtonsRightToLeftAndEachButtonGivesItsCode) {
    const KindCase cases[] = {
        {"kind 0", {}, {"确认"}, {0}},
        {"kind 1", {.kind = 1}, {"取消", "确认"}, {1, 0}},
        {"kind 2", {.kind = 2}, {"忽略", "重试", "放弃"}, {4, 3, 2}},
        {"kind 3", {.kind = 3}, {"取消", "否(&N)", "是(&Y)"}, {1, 6, 5}},
        {"kind 4", {.kind = 4}, {"否(&N)", "是(&Y)"}, {6, 5}},
        {"kind 5", {.kind = 5}, {"取消", "重试"}, {1, 3}},
        {"given texts keep the kind's codes", {.kind = 1, .buttonTexts = std::vector<std::string>{"下次再说", "结束程序"}},
         {"下次再说", "结束程序"}, {1, 0}},
        {"fewer texts than codes", {.kind = 3, .buttonTexts = std::vector<std::string>{"甲", "乙"}}, {"甲", "乙"}, {1, 6}},
        {"more texts than codes", {.kind = 4, .buttonTexts = std::vector<std::string>{"甲", "乙", "丙", "丁"}},
         {"甲", "乙"}, {6, 5}},
        {"a kind that does not exist", {.kind = 9}, {"确认"}, {0}},
        {"a negative kind", {.kind = -1}, {"确认"}, {0}},
        {"glow buttons", {.kind = 4, .glowButtons = true}, {"否(&N)", "是(&Y)"}, {6, 5}, true},
    };
    for (const KindCase& c : cases) {
        for (size_t clicked = 1; clicked <= c.texts.size(); ++clicked) {
            SCOPED_TRACE(::testing::Message() << c.name << ", button " << clicked);
            BoxRun run({[clicked](BoxRun& r) { r.ClickButton(static_cast<int>(clicked)); }});
            const int result = run.Show(nullptr, "文本", c.options);
            // codes[clicked - 1] pairs the clicked button with its code, e.g. kind 2 with button 2
            // clicked expects 3.
            EXPECT_EQ(result, c.codes[clicked - 1]);

            const SeenBox& box = run.seen;
            ASSERT_EQ(box.buttons.size(), c.texts.size());
            // A short text leaves the box at its 320 by 150 starting size, which the rect formula
            // below is built on.
            EXPECT_EQ(box.size.cx, 320);
            EXPECT_EQ(box.size.cy, 150);
            for (size_t i = 0; i < c.texts.size(); ++i) {
                const SeenButton& button = box.buttons[i];
                const int index = static_cast<int>(i) + 1;
                EXPECT_EQ(button.text, AnsiToWide(c.texts[i])) << index;
                EXPECT_EQ(button.kind, c.glow ? kKindGlowButton : kKindButton);
                // Buttons step 75 pixels leftwards from the right edge: index 1 at 320 - 75 - 8 =
                // 237, index 2 at 162, index 3 at 87. All sit at y 115, are 70 wide, and glow
                // buttons are 2 pixels taller.
                EXPECT_EQ(button.rect, (RectF{static_cast<float>(320 - index * 75 - 8), 115, 70, c.glow ? 26.f : 24.f}))
                    << index;
                EXPECT_TRUE(button.toolTip.empty()) << "no text of a button carries anything of the box";
            }
            ASSERT_FALSE(box.buttons.empty());
            // With no default button given, focus starts on buttons.front(), the rightmost.
            EXPECT_EQ(box.focus, box.buttons.front().handle);
        }
    }
}

// Closing without a button gives 1; Enter takes the focused button, which the default button
// chooses; an access key takes its button.
TEST_F(MessageBoxKindsSerial, KeysAndTheCaptionGiveTheirCodes) {
    struct Case {
        const char* name;
        MessageBoxOptions options;
        BoxStep step;
        int result;
    };
    // In kind 4, the rightmost button gives 6 and the second gives 5, per the table of the test
    // above.
    const MessageBoxOptions yesNo{.kind = 4};
    // defaultButton is 1-based and picks the focused button Enter takes. Both 0 and one past the
    // count fall back to the rightmost, so kind 2 with defaultButton 0 gives 4.
    const Case cases[] = {
        {"Enter on the first button", yesNo, [](BoxRun& r) { r.PressKey(VK_RETURN); }, 6},
        {"Space on the first button", yesNo, [](BoxRun& r) { r.PressKey(VK_SPACE); }, 6},
        {"Enter on the default button", {.kind = 4, .defaultButton = 2}, [](BoxRun& r) { r.PressKey(VK_RETURN); }, 5},
        {"a default button past the last is the first", {.kind = 4, .defaultButton = 3},
         [](BoxRun& r) { r.PressKey(VK_RETURN); }, 6},
        {"a default button 0 is the first", {.kind = 2, .defaultButton = 0}, [](BoxRun& r) { r.PressKey(VK_RETURN); },
         4},
        {"Escape", yesNo, [](BoxRun& r) { r.PressKey(VK_ESCAPE); }, 1},
        {"a click after Escape, before the box has gone", yesNo,
         [](BoxRun& r) {
             // The click after Escape still lands before the box is gone, and its code 5 replaces
             // the 1 that Escape would give.
             r.PressKey(VK_ESCAPE);
             r.ClickButton(2);
         },
         5},
        {"the last click wins", {.kind = 3},
         [](BoxRun& r) {
             // Only the last click counts: kind 3's button 2 gives 6 although button 3 was clicked
             // first.
             r.ClickButton(3);
             r.ClickButton(2);
         },
         6},
        {"Alt+Y", {.kind = 3}, [](BoxRun& r) { r.PressAccessKey('Y'); }, 5},
        {"Alt+n", {.kind = 3}, [](BoxRun& r) { r.PressAccessKey('n'); }, 6},
        {"the system's close command", yesNo, [](BoxRun& r) { PostMessageW(r.seen.window, WM_SYSCOMMAND, SC_CLOSE, 0); },
         1},
        {"the caption's close button", yesNo,
         [](BoxRun& r) {
             const RectF close = r.seen.host->HP_CAPTIONBUTTONS.front()->EP_RECT;  // rightmost first
             // The click goes to the close button's centre, truncated to whole pixels.
             r.ClickAt({Trunc(close.x + close.width / 2), Trunc(close.y + close.height / 2)});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRun run({c.step});
        EXPECT_EQ(run.Show(nullptr, "文本", c.options), c.result);
        // However the box ends, its window is destroyed by the time Show returns.
        EXPECT_FALSE(IsWindow(run.seen.window));
    }
}

}  // namespace
