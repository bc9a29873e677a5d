// The host's one tooltip tool, which follows the element the mouse enters.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/InputHost.h"

using namespace toolkit;
using namespace testing_support;
using testing_support::TestElement;

namespace {

// Asks the host's tooltip control how many tools it holds; these tests expect either 0 or 1, since
// the host keeps a single tool.
int ToolCount(const InputHost& t) {
    return static_cast<int>(SendMessageA(t.host.HP_TOOLTIPWINDOW, TTM_GETTOOLCOUNT, 0, 0));
}

struct Tool {
    std::string text;
    RECT rect{};
};

// Reads the host window's tool, id 0, in two queries: TTM_GETTEXTA fills the 256-byte buffer,
// whose size goes in wParam, and TTM_GETTOOLINFOA fills the rectangle. Each query copies cbSize
// from the host's own TOOLINFO so that the control gets a structure of the size the host
// registered with.
Tool ToolOf(const InputHost& t) {
    char buffer[256] = {};
    TOOLINFOA info{};
    info.cbSize = t.host.HP_TOOLINFO.cbSize;
    info.hwnd = t.window.hwnd;
    info.uId = 0;
    info.lpszText = buffer;
    SendMessageA(t.host.HP_TOOLTIPWINDOW, TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&info));
    Tool tool{buffer, {}};
    TOOLINFOA query{};
    query.cbSize = t.host.HP_TOOLINFO.cbSize;
    query.hwnd = t.window.hwnd;
    SendMessageA(t.host.HP_TOOLTIPWINDOW, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&query));
    tool.rect = query.rect;
    return tool;
}

TEST(HostToolTip, TheToolFollowsTheElementTheMouseEnters) {
    InputHost t;
    ASSERT_NE(t.host.HP_TOOLTIPWINDOW, nullptr);
    TestElement install, quiet;
    MakeElement(install, t.window.hwnd, {20.7f, 30.2f, 80.6f, 25.5f});
    MakeElement(quiet, t.window.hwnd, {150, 30, 50, 25});
    install.Text(std::string("Install now"));
    EXPECT_EQ(ToolCount(t), 0);

    t.Mouse(WM_MOUSEMOVE, 30, 40);
    ASSERT_EQ(ToolCount(t), 1);
    const Tool tool = ToolOf(t);
    EXPECT_EQ(tool.text, "Install now");
    // Each edge is truncated, not rounded: 20.7 gives 20, 30.2 gives 30, and 30.2 + 25.5 = 55.7
    // gives 55.
    EXPECT_EQ(tool.rect.left, 20);
    EXPECT_EQ(tool.rect.top, 30);
    EXPECT_EQ(tool.rect.right, 101);  // 20.7 + 80.6, truncated
    EXPECT_EQ(tool.rect.bottom, 55);

    t.Mouse(WM_MOUSEMOVE, 250, 150);  // the background leaves the tool as it was
    EXPECT_EQ(ToolCount(t), 1);
    // Handle 0 names no element, so the tool keeps the text of the element the mouse last entered.
    t.host.SetToolTip(0, std::string("nobody"));
    EXPECT_EQ(ToolOf(t).text, "Install now");

    t.Mouse(WM_MOUSEMOVE, 160, 40);  // an element without text has no tooltip anywhere
    EXPECT_EQ(ToolCount(t), 0);
}

TEST(HostToolTip, AnElementGivesItsOwnTextOrAnEmptyOneRemovesTheTool) {
    InputHost t;
    TestElement button;
    const Handle b = MakeElement(button, t.window.hwnd, {20, 30, 80, 25});
    button.Text(std::string("Browse"), 1);  // and update the tooltip
    ASSERT_EQ(ToolCount(t), 1);
    EXPECT_EQ(ToolOf(t).text, "Browse");
    button.UpdateToolTip("Choose a folder");
    EXPECT_EQ(ToolCount(t), 1);
    EXPECT_EQ(ToolOf(t).text, "Choose a folder");
    t.host.SetToolTip(b, std::string());
    EXPECT_EQ(ToolCount(t), 0);
    t.host.SetToolTip(0x12340, std::string("stranger"));  // not an element of this host
    EXPECT_EQ(ToolCount(t), 0);
}

TEST(HostToolTip, AWindowWithAToolGetsItsOwnProcedureBack) {
    InputHost t;
    TestElement button;
    MakeElement(button, t.window.hwnd, {20, 30, 80, 25});
    button.Text(std::string("Install"), 1);
    ASSERT_EQ(ToolCount(t), 1);
    const HWND toolTip = t.host.HP_TOOLTIPWINDOW;

    // Destroying the window must take the tooltip window with it and hand back the window's own
    // procedure before WM_NCDESTROY arrives, as the log records.
    DestroyWindow(t.window.hwnd);

    EXPECT_EQ(t.window.log.procedureAtNcDestroy, TestWindow::OwnProcedure());
    EXPECT_EQ(t.window.log.Count(WM_DESTROY), 1);
    EXPECT_EQ(t.window.log.Count(WM_NCDESTROY), 1);
    EXPECT_FALSE(IsWindow(toolTip));
}

}  // namespace
