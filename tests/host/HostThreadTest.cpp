// A host and its scratch surface belong to one thread.
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/ImportSpy.h"
#include "tests/support/Worker.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using testing_support::DibSize;
using testing_support::TestWindow;

namespace {

// The spy the recording hook calls through; a global because the hook is a plain WINAPI function,
// and the test points it at its own local spy before the worker runs.
testing_support::ImportSpy* g_presentSpy = nullptr;
// Thread of the latest UpdateLayeredWindow call through the hook; 0 means none yet.
DWORD g_presentThread = 0;

// Put in place of the user32 import: notes the calling thread, then calls the saved function with
// the same arguments so the window is still presented.
BOOL WINAPI RecordingUpdateLayeredWindow(HWND window, HDC dst, POINT* at, SIZE* size, HDC src, POINT* from,
                                         COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    g_presentThread = GetCurrentThreadId();
    using Fn = decltype(&UpdateLayeredWindow);
    return reinterpret_cast<Fn>(g_presentSpy->Original())(window, dst, at, size, src, from, key, blend, flags);
}

class HostThreads : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_F(HostThreads, AttachFromAnotherThreadIsRefusedAndLeavesNothingBehind) {
    TestWindow window(200, 150);
    HostWindow host;
    const LONG_PTR style = window.Style(), exStyle = window.ExStyle();
    // Starts true so the EXPECT_FALSE below passes only if the worker's Attach really returned
    // false.
    bool attached = true;
    testing_support::RunOnWorker(
        [&] { attached = host.Attach(window.hwnd, std::nullopt, 0x000000, std::nullopt, 200); });
    EXPECT_FALSE(attached);
    EXPECT_FALSE(host.IsAttached());
    // A refused attach leaves no trace: no host for the window, its own procedure and both styles
    // as read before, and none of the host's handles set.
    EXPECT_EQ(GetHostOfWindow(window.hwnd), 0u);
    EXPECT_EQ(window.Procedure(), TestWindow::OwnProcedure());
    EXPECT_EQ(window.Style(), style);
    EXPECT_EQ(window.ExStyle(), exStyle);
    EXPECT_EQ(host.HP_WINDOW, nullptr);
    EXPECT_EQ(host.HP_WINDOWDC, nullptr);
    EXPECT_EQ(host.HP_DIB, nullptr);
    EXPECT_EQ(host.HP_TOOLTIPWINDOW, nullptr);
    // The window's own thread still can.
    EXPECT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, std::nullopt, 200));
}

TEST_F(HostThreads, EachThreadComposesOnItsOwnSharedSurface) {
    // At least 40 by 30 on this thread, so the last check asks only for a width of 40 or more.
    EnsureSharedSurface(40, 30);
    const SharedSurface mine = GetSharedSurface();
    ASSERT_NE(mine.dib, nullptr);
    SharedSurface before, after;
    SIZE size{};
    std::thread worker([&] {
        before = GetSharedSurface();
        EnsureSharedSurface(20, 10);
        SharedSurface& own = GetSharedSurface();
        after = own;
        size = DibSize(own.dib);
        // The worker frees its surface on its own thread before ending; this thread's surface
        // stays the one it had.
        FreeBackBuffer(nullptr, own.dc, own.graphics, own.dib, own.oldBitmap);
    });
    worker.join();
    EXPECT_EQ(before.dib, nullptr) << "a new thread has none yet";
    EXPECT_NE(after.dib, nullptr);
    EXPECT_NE(after.dib, mine.dib);
    EXPECT_NE(after.dc, mine.dc);
    EXPECT_EQ(size.cx, 20);
    EXPECT_EQ(size.cy, 10);
    EXPECT_EQ(GetSharedSurface().dib, mine.dib) << "the worker's growth is its own";
    EXPECT_GE(DibSize(GetSharedSurface().dib).cx, 40);
}

// The back buffer and what it holds of changes not yet shown belong to the window's thread,
// which composes between messages.
TEST_F(HostThreads, AnInvalidateFromAnotherThreadPresentsOnTheWindowsThread) {
    TestWindow window(200, 150);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, std::nullopt, 200));
    testing_support::ImportSpy spy("user32.dll", "UpdateLayeredWindow",
                                   reinterpret_cast<void*>(&RecordingUpdateLayeredWindow));
    ASSERT_TRUE(spy.Installed());
    g_presentSpy = &spy;
    // Cleared so a value left by an earlier present cannot make the check pass.
    g_presentThread = 0;
    testing_support::RunOnWorker([&] { host.Invalidate(); });
    EXPECT_EQ(g_presentThread, GetCurrentThreadId());
}

// The redraw queue composes into the back buffer: a disabled element is asked for its look by the
// composition, on the thread that composes.
TEST_F(HostThreads, ARedrawQueuedFromAnotherThreadIsComposedOnTheWindowsThread) {
    TestWindow window(200, 150);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
    testing_support::TestElement element;
    element.Make(window.hwnd, {20, 20, 40, 40});
    // Being disabled makes the composition send the element EM_QUERYDISABLEDLOOK, which the thread
    // check looks at.
    element.EP_DISABLED = 1;
    // Work queued by creating the element runs first and its log is cleared, so the log holds only
    // what the worker's redraw causes.
    testing_support::DrainQueue();
    element.ClearLog();
    const RectF area{0, 0, 100, 100};
    testing_support::RunOnWorker([&] { host.QueueRedraw(&area, kRedrawAtOnce); });
    // Asserted first so the thread check on each message cannot pass on an empty log.
    ASSERT_GT(element.Count(EM_QUERYDISABLEDLOOK), 0);
    for (const testing_support::ReceivedMessage& m : element.log) EXPECT_EQ(m.thread, GetCurrentThreadId());
}

testing_support::ImportSpy* g_postSpy = nullptr;
DWORD g_invalidationThread = 0;
BOOL WINAPI RecordingPostMessageW(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only EM_INVALIDATE posts are noted; every post still goes through to the saved function.
    if (msg == EM_INVALIDATE) g_invalidationThread = GetCurrentThreadId();
    using Fn = decltype(&PostMessageW);
    return reinterpret_cast<Fn>(g_postSpy->Original())(window, msg, wParam, lParam);
}

// The element's window and rectangle change on the window's thread: an invalidation asked for on
// another reads them there.
TEST_F(HostThreads, AnElementInvalidatedFromAnotherThreadPostsFromTheWindowsThread) {
    TestWindow window(200, 150);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
    testing_support::TestElement element;
    element.Make(window.hwnd, {20, 20, 40, 40});
    testing_support::DrainQueue();
    testing_support::ImportSpy spy("user32.dll", "PostMessageW", reinterpret_cast<void*>(&RecordingPostMessageW));
    ASSERT_TRUE(spy.Installed());
    g_postSpy = &spy;
    g_invalidationThread = 0;
    testing_support::RunOnWorker([&] { element.Invalidate(); });
    EXPECT_EQ(g_invalidationThread, GetCurrentThreadId());
    // Handles the posted invalidation while the element and the spy still exist.
    testing_support::DrainQueue();
}

}  // namespace
