// The box grows to its text as the default font measures it on the box's own back buffer (the
// tests measure with the same call, since fonts under Wine differ from Windows), stays within the
// screen with a text too long for it (the work area of the monitor it is shown on: two monitors
// from a source of the test's own), and keeps its buttons in place when it takes a new size.
#include <gtest/gtest.h>

#include <string>

#include "tests/messagebox/BoxDriver.h"
#include "tests/support/HostTestWindow.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/TextMeasurer.h"
#include "toolkit/base/WorkArea.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace messagebox_testing;

namespace {

class MessageBoxGrowthSerial : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
    void SetUp() override { GetWorkArea(area); }
    WorkArea area;
};

BoxStep Escape() {
    return [](BoxRun& r) { r.PressKey(VK_ESCAPE); };
}

// The text as the box shows it: its lines break at "\n" alone, since Wine draws a "\r" as a
// missing glyph.
std::wstring ShownText(const char* text) {
    std::wstring shown = AnsiToWide(text);
    std::erase(shown, L'\r');
    return shown;
}

// The text as the box measures it, optionally wrapped at a width.
RectF MeasureAsTheBoxDoes(const BoxRun& run, const char* text, float wrapWidth = 0) {
    RectF measured{};
    const RectF layout{0, 0, wrapWidth, 0};
    MeasureString(run.seen.host->HP_GRAPHICS, ShownText(text).c_str(), DefaultFont(), nullptr, &layout, measured);
    return measured;
}

TEST_F(MessageBoxGrowthSerial, TheBoxGrowsToItsMeasuredTextAndStaysCentredOnTheWorkArea) {
    struct Case {
        const char* name;
        const char* text;
        int icon;
    };
    const Case cases[] = {
        {"two long lines", "检测到应用程序正在运行，继续安装之前必须先结束它，否则文件无法被替换。\r\n是否现在结束？", 0},
        {"two long lines beside an icon", "检测到应用程序正在运行，继续安装之前必须先结束它。\r\n是否现在结束？", 48},
        {"many short lines", "一\r\n二\r\n三\r\n四\r\n五\r\n六", 0},
        {"a short line", "好", 0},
        {"no text", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectF measured{};
        BoxRun run({Escape()});
        run.prepare = [&](BoxRun& r) { measured = MeasureAsTheBoxDoes(r, c.text); };
        EXPECT_EQ(run.Show(nullptr, c.text, {.icon = c.icon, .beep = false}), 1);

        const SeenBox& box = run.seen;
        const float marginWidth = c.icon ? 120.f : 60.f;
        const bool wider = measured.width > 320 - marginWidth;
        const bool higher = measured.height > 50;
        const float width = wider ? measured.width + marginWidth : 320;
        const float height = higher ? measured.height + 100 : 150;
        EXPECT_EQ(box.size.cx, Trunc(width));
        EXPECT_EQ(box.size.cy, Trunc(height));
        EXPECT_EQ(box.windowRect.right - box.windowRect.left, Trunc(width));
        EXPECT_EQ(box.windowRect.bottom - box.windowRect.top, Trunc(height));
        EXPECT_EQ(box.windowRect.left, Trunc(area.left + (area.width - width) / 2));
        EXPECT_EQ(box.windowRect.top, Trunc(area.top + (area.height - height) / 2));
        const RectF label{c.icon ? 85.f : 30.f, measured.height < 30 ? 47.f : 43.f,
                          static_cast<float>(Trunc(wider ? measured.width + 10 : 320 - marginWidth)),
                          static_cast<float>(Trunc(higher ? measured.height + 5 : 50))};
        EXPECT_EQ(box.labelRect, label);
        EXPECT_EQ(box.labelText, ShownText(c.text));
        ASSERT_EQ(box.buttons.size(), 1u);
        EXPECT_EQ(box.buttons[0].rect.x, box.size.cx - 83);
        EXPECT_EQ(box.buttons[0].rect.y, box.size.cy - 35);
    }
}

TEST_F(MessageBoxGrowthSerial, ATextTooWideForTheScreenWrapsAndTheBoxStaysOnIt) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "这一行文字非常长，";
    text += "\r\n最后一行";
    ASSERT_GT(area.width, 400);
    for (const int icon : {0, 64}) {
        SCOPED_TRACE(icon);
        const float marginWidth = icon ? 120.f : 60.f;
        RectF unlimited{}, wrapped{};
        BoxRun run({Escape()});
        run.prepare = [&](BoxRun& r) {
            unlimited = MeasureAsTheBoxDoes(r, text.c_str());
            wrapped = MeasureAsTheBoxDoes(r, text.c_str(), static_cast<float>(area.width) - marginWidth);
        };
        run.Show(nullptr, text.c_str(), {.icon = icon, .beep = false});

        ASSERT_GT(unlimited.width + marginWidth, area.width) << "the text is wider than the screen";
        const SeenBox& box = run.seen;
        EXPECT_EQ(box.size.cx, Trunc(wrapped.width + marginWidth));
        EXPECT_EQ(box.size.cy, Trunc(wrapped.height + 100));
        EXPECT_GT(wrapped.height, unlimited.height) << "the text wraps";
        EXPECT_GE(box.windowRect.left, area.left);
        EXPECT_LE(box.windowRect.right, area.left + area.width);
        EXPECT_EQ(box.labelRect.width, Trunc(wrapped.width + 10));
        ASSERT_EQ(box.buttons.size(), 1u);
        EXPECT_GT(box.buttons[0].rect.x, 0);
        EXPECT_LE(box.buttons[0].rect.Right(), box.size.cx);
    }
}

TEST_F(MessageBoxGrowthSerial, ATextTooHighForTheScreenIsCutAndTheBoxAndItsButtonsStayOnIt) {
    std::string text;
    for (int line = 1; line <= 80; ++line) text += "第" + std::to_string(line) + "行：检测到应用程序正在运行\r\n";
    RectF whole{}, shown{};
    BoxRun run({Escape()});
    run.prepare = [&](BoxRun& r) {
        whole = MeasureAsTheBoxDoes(r, text.c_str());
        const std::string label = WideToAnsi(r.seen.labelText);
        shown = MeasureAsTheBoxDoes(r, label.c_str(), r.seen.labelRect.width);
    };
    EXPECT_EQ(run.Show(nullptr, text.c_str(), {.beep = false}), 1);

    ASSERT_GT(whole.height + 100, area.height) << "the text is higher than the screen";
    const SeenBox& box = run.seen;
    EXPECT_EQ(box.windowRect.top, area.top);
    EXPECT_EQ(box.windowRect.bottom - box.windowRect.top, area.height);
    ASSERT_EQ(box.buttons.size(), 1u);
    EXPECT_LE(box.windowRect.top + box.buttons[0].rect.Bottom(), area.top + area.height);
    // The first lines, then an ellipsis line; all of it within the label, above the button.
    EXPECT_EQ(box.labelText.substr(0, 3), L"第1行");
    EXPECT_EQ(box.labelText.substr(box.labelText.size() - 2), L"\n…");
    EXPECT_LE(shown.height, box.labelRect.height);
    EXPECT_LE(box.labelRect.Bottom(), box.buttons[0].rect.y);
}

// The work areas of a machine with two monitors: the primary, and one right of it that reaches
// lower. Counts the questions.
constexpr WorkArea kPrimary{0, 0, 800, 600};
constexpr WorkArea kSecond{1280, 0, 1024, 1200};
int g_workAreaQuestions = 0;
WorkArea TwoMonitors(const RECT* rect) {
    ++g_workAreaQuestions;
    return rect && rect->left >= kSecond.left ? kSecond : kPrimary;
}

class MessageBoxOnTwoMonitorsSerial : public MessageBoxGrowthSerial {
protected:
    void SetUp() override {
        g_workAreaQuestions = 0;
        replaced_ = SetWorkAreaSource(&TwoMonitors);
    }
    void TearDown() override { SetWorkAreaSource(replaced_); }

private:
    WorkAreaSource replaced_ = nullptr;
};

TEST_F(MessageBoxOnTwoMonitorsSerial, ABoxCentredOnAnOwnerOnTheSecondMonitorStaysThere) {
    // Below the primary monitor's bottom, well inside the second's.
    testing_support::TestWindow owner(400, 200, WS_POPUP);
    SetWindowPos(owner.hwnd, nullptr, 1400, 900, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    BoxRun run({Escape()});
    run.Show(owner.hwnd, "好", {.beep = false, .centreOnOwner = true});

    const RECT& box = run.seen.windowRect;
    EXPECT_EQ(box.left, 1400 + (400 - 320) / 2);
    EXPECT_EQ(box.top, 900 + (200 - 150) / 2);
    EXPECT_EQ(g_workAreaQuestions, 1) << "the box asks for its work area once";
}

TEST_F(MessageBoxOnTwoMonitorsSerial, AOneLineMessageTooHighForTheScreenKeepsItsFirstLines) {
    std::wstring line;
    while (line.size() < 20000) line += L"检测到应用程序正在运行，继续安装之前必须先结束它";
    line.resize(20000);
    const std::string text = WideToAnsi(line);
    RectF shown{};
    BoxRun run({Escape()});
    run.prepare = [&](BoxRun& r) {
        shown = MeasureAsTheBoxDoes(r, WideToAnsi(r.seen.labelText).c_str(), r.seen.labelRect.width);
    };
    run.Show(nullptr, text.c_str(), {.beep = false});

    const SeenBox& box = run.seen;
    EXPECT_EQ(box.windowRect.top, kPrimary.top);
    EXPECT_EQ(box.windowRect.bottom - box.windowRect.top, kPrimary.height);
    // The lines that fit, as the width wraps them, then the ellipsis line; all within the label.
    const std::wstring& label = box.labelText;
    ASSERT_GT(label.size(), 200u) << "more than a few lines are kept";
    EXPECT_EQ(label.substr(label.size() - 2), L"\n…");
    EXPECT_EQ(label.substr(0, label.size() - 2), line.substr(0, label.size() - 2));
    EXPECT_LE(shown.height, box.labelRect.height);
    EXPECT_EQ(g_workAreaQuestions, 1) << "the box asks for its work area once";
}

TEST_F(MessageBoxGrowthSerial, AResizedBoxMovesItsOwnButtonsAlongWithItsCorner) {
    for (const bool glow : {false, true}) {
        SCOPED_TRACE(glow);
        std::vector<RectF> moved;
        RectF foreignBefore{}, foreignAfter{};
        Button foreign;
        BoxRun run({[&](BoxRun& r) {
                        SetWindowPos(r.seen.window, nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                        for (const SeenButton& b : r.seen.buttons) moved.push_back(ElementAt(b.handle)->EP_RECT);
                        foreignAfter = foreign.EP_RECT;
                    },
                    Escape()});
        run.prepare = [&](BoxRun& r) {
            // A button the box did not make stays where its maker put it.
            foreign.Create(r.seen.window, 20, 110, 50, 24, "别的");
            foreignBefore = foreign.EP_RECT;
        };
        run.Show(nullptr, "文本", {.kind = 2, .glowButtons = glow});
        ASSERT_EQ(moved.size(), 3u);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(moved[static_cast<size_t>(i - 1)],
                      (RectF{static_cast<float>(400 - i * 75 - 10), 165, 70, glow ? 26.f : 24.f}))
                << i;
        EXPECT_EQ(foreignAfter, foreignBefore);
    }
}

}  // namespace
