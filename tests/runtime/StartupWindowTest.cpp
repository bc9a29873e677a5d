// The start-up window made from a template, its events, and the message loop that lives on it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "runtime/MessageLoop.h"
#include "runtime/StartupWindow.h"

namespace {

using runtime::LoadStartupWindow;
using runtime::RunMessageLoop;
using runtime::StartupWindowHandle;
using runtime::WindowTemplate;

HWND g_handleSeenWhenCreated = nullptr;
// Starts true, so if the created event never runs, the check that the window was hidden when
// created fails.
bool g_visibleWhenCreated = true;
// RecordCreated fills these three in, since the created event takes no argument; SetUp resets them
// before each test.
int g_createdEvents = 0;

void RecordCreated() {
    ++g_createdEvents;
    // The handle is read back through StartupWindowHandle, so the first test shows that it is
    // already known when the created event runs.
    g_handleSeenWhenCreated = StartupWindowHandle();
    g_visibleWhenCreated = g_handleSeenWhenCreated && IsWindowVisible(g_handleSeenWhenCreated);
}

// Always answers true, so progress never asks to stop; the first test checks that this pointer is
// the one StartupZipComponent holds.
bool NoteProgress(int) { return true; }

WindowTemplate MainTemplate() {
    WindowTemplate windowTemplate;
    windowTemplate.title = "ZRL安装程序";
    windowTemplate.x = 50;
    windowTemplate.y = 50;
    windowTemplate.width = 530;
    windowTemplate.height = 354;
    // The style holds no WS_VISIBLE, so the window starts hidden unless a test adds it.
    windowTemplate.style = WS_POPUP | WS_SYSMENU;
    windowTemplate.onCreated = &RecordCreated;
    windowTemplate.zip.onProgress = &NoteProgress;
    return windowTemplate;
}

class StartupWindow : public ::testing::Test {
protected:
    void SetUp() override {
        g_handleSeenWhenCreated = nullptr;
        g_visibleWhenCreated = true;
        g_createdEvents = 0;
    }
    void TearDown() override {
        // Destroys any window a test left behind, so the next test's first check, that no handle
        // is known, can hold.
        if (const HWND window = StartupWindowHandle()) DestroyWindow(window);
    }
};

TEST_F(StartupWindow, IsMadeFromTheTemplateAndRunsItsCreatedEventWithTheHandleKnown) {
    EXPECT_EQ(StartupWindowHandle(), nullptr);
    ASSERT_TRUE(LoadStartupWindow(MainTemplate()));
    const HWND window = StartupWindowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(g_createdEvents, 1);
    EXPECT_EQ(g_handleSeenWhenCreated, window);
    EXPECT_FALSE(g_visibleWhenCreated);

    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right - rect.left, 530);
    EXPECT_EQ(rect.bottom - rect.top, 354);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    EXPECT_STREQ(title, L"ZRL安装程序");
    // WS_CAPTION is in the mask too, so the check fails if a caption was added to the requested
    // style.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & (WS_POPUP | WS_SYSMENU | WS_CAPTION),
              static_cast<LONG_PTR>(WS_POPUP | WS_SYSMENU));
    EXPECT_EQ(runtime::StartupZipComponent().onProgress, &NoteProgress);

    // A second load while the window exists fails, runs no second created event and keeps the
    // first handle.
    EXPECT_FALSE(LoadStartupWindow(MainTemplate()));
    EXPECT_EQ(g_createdEvents, 1);
    EXPECT_EQ(StartupWindowHandle(), window);
}

TEST_F(StartupWindow, VisibleStyleShowsTheWindow) {
    WindowTemplate windowTemplate = MainTemplate();
    windowTemplate.style |= WS_VISIBLE;
    ASSERT_TRUE(LoadStartupWindow(windowTemplate));
    EXPECT_TRUE(g_visibleWhenCreated);
}

TEST_F(StartupWindow, WindowThatCannotBeMadeRunsNoEventAndNoLoop) {
    WindowTemplate windowTemplate = MainTemplate();
    windowTemplate.style = WS_CHILD;  // a child without a parent is refused
    EXPECT_FALSE(LoadStartupWindow(windowTemplate));
    EXPECT_EQ(g_createdEvents, 0);
    EXPECT_EQ(StartupWindowHandle(), nullptr);
    RunMessageLoop();  // returns at once: no window
}

TEST_F(StartupWindow, LoopEndsWhenTheWindowCloses) {
    ASSERT_TRUE(LoadStartupWindow(MainTemplate()));
    // Posted before the loop starts, so WM_CLOSE waits in the queue until the loop itself
    // dispatches it.
    ASSERT_TRUE(PostMessageW(StartupWindowHandle(), WM_CLOSE, 0, 0));
    RunMessageLoop();
    EXPECT_EQ(StartupWindowHandle(), nullptr);
}

TEST_F(StartupWindow, LoopEndsWhenAnotherThreadClosesTheWindow) {
    ASSERT_TRUE(LoadStartupWindow(MainTemplate()));
    const HWND window = StartupWindowHandle();
    // The 100 ms pause lets the loop start first, so the close arrives as a message sent from
    // another thread while the loop waits.
    std::thread closer([window] {
        Sleep(100);
        SendMessageW(window, WM_CLOSE, 0, 0);
    });
    RunMessageLoop();
    closer.join();
    EXPECT_EQ(StartupWindowHandle(), nullptr);
}

// A replaced window procedure (as the toolkit installs) that destroys the window inside a nested
// loop and forwards nothing: no quit message, no wake-up message reaches the program's loop.
LRESULT CALLBACK NestedClosingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // All the work happens inside the handler of one posted message: the window is destroyed, and
    // the nested PeekMessageW loop removes whatever the destruction queued.
    if (message == WM_APP) {
        DestroyWindow(window);
        runtime::Pause(50);
        MSG pending;
        while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) {
        }
        return 0;
    }
    // WM_NCDESTROY is answered here and reaches neither DefWindowProcW nor the procedure that was
    // replaced.
    if (message == WM_NCDESTROY) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(StartupWindow, LoopEndsWhenTheWindowGoesInsideANestedLoop) {
    ASSERT_TRUE(LoadStartupWindow(MainTemplate()));
    const HWND window = StartupWindowHandle();
    // The old procedure is not kept, so the runtime's own procedure sees none of the later
    // messages, including those of the destruction.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NestedClosingProc));
    ASSERT_TRUE(PostMessageW(window, WM_APP, 0, 0));
    RunMessageLoop();
    // The loop has to notice on its own that the window is gone; this test checks that it returns
    // and that the handle is cleared.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(StartupWindowHandle(), nullptr);
}

}  // namespace
