// Messages that carry addresses: a host reads, runs or frees only the blocks handed out to its
// window, and the posted blocks that never arrive are freed.
#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "tests/support/HostTestWindow.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ImportSpy.h"
#include "tests/support/Worker.h"
#include "toolkit/element/MessageBlocks.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;
using testing_support::TestWindow;

namespace {

// Any composition overwrites this value, so a pixel still equal to it proves nothing was composed
// there.
constexpr std::uint32_t kMarker = 0xFF123456;  // in the back buffer where nothing was composed

bool g_operationRan = false;
// Returns a nonzero 77, so a run would show in the answers as well as in g_operationRan.
LRESULT MarkOperationRan(void*) {
    g_operationRan = true;
    return 77;
}

// Every address here is the test's own object or a bare number, never a block from the toolkit, so
// each send must answer 0 and nothing may be composed, run or freed.
TEST(ForgedMessages, BlocksTheHostDidNotHandOutAreNeitherReadRunNorFreed) {
    TestHost t(100, 60);
    TestElement element;
    element.Make(t.window, {70, 10, 20, 20});
    DrainQueue();
    // The marker goes in after the element is composed; (10, 10) lies outside the element's
    // rectangle at 70, 10.
    t.FillBackBuffer(kMarker);
    // The log is cleared so the later counts of WM_USER + 9 hold only this test's messages.
    element.ClearLog();
    g_operationRan = false;

    // Live objects of this test, posing as blocks: composing them or freeing them would show.
    static RectF forgedRect{0, 0, 50, 50};
    // Static, so the addresses stay valid after the worker returns, while DrainQueue handles the
    // posts.
    static PackedMessage forgedPosted;
    forgedPosted.message = WM_USER + 9;
    forgedPosted.owner = PackedBlockOwner::kReceiver;
    static PackedMessage forgedOperation;
    forgedOperation.operation = &MarkOperationRan;
    forgedOperation.owner = PackedBlockOwner::kReceiver;
    // Preset to -5 so each expected 0 proves its send really returned an answer.
    LRESULT answers[4] = {-5, -5, -5, -5};
    RunOnWorker([&] {
        const HWND w = t.window;
        const auto at = [](const void* p) { return reinterpret_cast<LPARAM>(p); };
        PostMessageW(w, EM_INVALIDATE, kRedrawAtOnce | kInvalidateOwnsRect, at(&forgedRect));
        PostMessageW(w, EM_INVALIDATE, kRedrawAtOnce, 0x10);  // an address where nothing lives
        PostMessageW(w, EM_PACKED, element.Self(), at(&forgedPosted));
        PostMessageW(w, EM_PACKED, 0, at(&forgedOperation));
        PostMessageW(w, EM_PACKED, element.Self(), 0x10);
        // These live on the worker's stack and are valid for the whole send, yet the host never
        // handed them out, so they are refused too.
        RectF sentRect{0, 0, 50, 50};
        PackedMessage sentOperation;
        sentOperation.operation = &MarkOperationRan;
        answers[0] = SendMessageW(w, EM_INVALIDATE, kRedrawAtOnce, at(&sentRect));
        answers[1] = SendMessageW(w, EM_PACKED, 0, at(&sentOperation));
        answers[2] = SendMessageW(w, EM_PACKED, 0, 0x10);
        // The same block that was posted is sent as well, so neither path may claim it.
        answers[3] = SendMessageW(w, EM_PACKED, element.Self(), at(&forgedPosted));
    });
    DrainQueue();

    EXPECT_FALSE(g_operationRan);
    EXPECT_EQ(element.Count(WM_USER + 9), 0);
    for (const LRESULT answer : answers) EXPECT_EQ(answer, 0);
    EXPECT_EQ(t.Pixel(10, 10), kMarker) << "a forged rectangle was composed";
    // The rectangle posted with kInvalidateOwnsRect is unchanged, and the heap checks below show
    // no foreign address reached free.
    EXPECT_EQ(forgedRect, (RectF{0, 0, 50, 50}));
    EXPECT_EQ(_heapchk(), _HEAPOK);
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
    EXPECT_TRUE(IsWindow(t.window));

    // What the toolkit itself hands out still arrives, from either thread.
    LRESULT carried = 0;
    // A block the toolkit hands out itself carries the value 41 from the worker to the window's
    // thread and back.
    RunOnWorker([&] { carried = RunOnWindowThread(t.window, [] { return LRESULT{41}; }); });
    EXPECT_EQ(carried, 41);
    // Sets the element's answer to WM_USER + 9, which the send must return.
    element.answers[WM_USER + 9] = 5;
    EXPECT_EQ(element.SendElementMessage(WM_USER + 9), 5);
    EXPECT_TRUE(element.PostElementMessage(WM_USER + 9));
    element.Invalidate();
    DrainQueue();
    // Two arrivals: the send and the post just above; the forged ones were counted as 0 after
    // ClearLog.
    EXPECT_EQ(element.Count(WM_USER + 9), 2);
    EXPECT_EQ(t.Pixel(10, 10), kMarker);
    // (80, 20) lies in the element's rectangle at 70, 10, so its paint replaces the marker there
    // while (10, 10) keeps it.
    EXPECT_EQ(t.Pixel(80, 20), 0xFFFF0000u) << "the element's own invalidation composes its area";
}

TEST(ForgedMessages, ABlockHandedOutToOneWindowIsRefusedByAnother) {
    TestHost first(60, 40), second(60, 40);
    TestElement element;
    element.Make(first.window, {30, 0, 20, 20});
    DrainQueue();
    // A posted copy taken off the first window's queue and posted to the second.
    const std::size_t before = OutstandingPostedBlocks();
    element.Invalidate();
    MSG msg{};
    // PM_REMOVE takes the message off the first queue, so only the two sends below deliver its
    // block.
    ASSERT_TRUE(PeekMessageW(&msg, first.window, EM_INVALIDATE, EM_INVALIDATE, PM_REMOVE));
    second.FillBackBuffer(kMarker);
    SendMessageW(second.window, EM_INVALIDATE, msg.wParam, msg.lParam);
    // (40, 5) lies in the element's rectangle at 30, 0; the second window must leave its marker.
    EXPECT_EQ(second.Pixel(40, 5), kMarker);
    EXPECT_EQ(OutstandingPostedBlocks(), before + 1) << "still the first window's to take";
    first.FillBackBuffer(kMarker);
    SendMessageW(first.window, EM_INVALIDATE, msg.wParam, msg.lParam);
    EXPECT_EQ(first.Pixel(40, 5), 0xFFFF0000u);
    // The first window took the block and freed it, so the count is back to where it was.
    EXPECT_EQ(OutstandingPostedBlocks(), before);
}

class PostedBlocks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_F(PostedBlocks, BlocksPostedToAHostThatLetsGoAreFreed) {
    const std::size_t before = OutstandingPostedBlocks();
    TestWindow window(200, 120, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0));
    TestElement element;
    element.Make(window.hwnd, {10, 10, 20, 20});
    DrainQueue();
    // Making the element leaves no block outstanding once the queue is drained.
    ASSERT_EQ(OutstandingPostedBlocks(), before);
    EXPECT_TRUE(PostElementMessageTo(element.Self(), WM_USER + 1, 0, 0));
    DrainQueue();
    EXPECT_EQ(element.Count(WM_USER + 1), 1) << "posted blocks arrive while the host is there";
    EXPECT_EQ(OutstandingPostedBlocks(), before);
    PostElementMessageTo(element.Self(), WM_USER + 3, 0, 0);
    element.Invalidate();
    // Two blocks are registered and not yet taken: the post and the invalidation, both never
    // pumped.
    EXPECT_EQ(OutstandingPostedBlocks(), before + 2);
    DestroyWindow(window.hwnd);
    // Destroying the window frees both blocks at once, and the posted message is never delivered.
    EXPECT_EQ(OutstandingPostedBlocks(), before);
    EXPECT_EQ(element.Count(WM_USER + 3), 0);
}

TEST_F(PostedBlocks, BlocksPostedToAWindowThatWentAreFreedByTheNextPost) {
    TestHost survivor(60, 40);
    TestElement stays;
    stays.Make(survivor.window, {0, 0, 10, 10});
    DrainQueue();
    // The count is taken after the survivor's element is made, so its own blocks are not counted.
    const std::size_t before = OutstandingPostedBlocks();
    {
        TestHost gone(60, 40);
        TestElement element;
        element.Make(gone.window, {0, 0, 10, 10});
        DrainQueue();
        EXPECT_TRUE(element.PostElementMessage(WM_USER + 1));
        element.Invalidate();
        EXPECT_EQ(OutstandingPostedBlocks(), before + 2);
        // The window goes with its queue, and nobody takes the messages out.
        DestroyWindow(gone.window);
    }
    EXPECT_TRUE(stays.PostElementMessage(WM_USER + 2));
    // The new post registers one block and frees the two of the window that went: before + 2 - 2 +
    // 1 = before + 1.
    EXPECT_EQ(OutstandingPostedBlocks(), before + 1);
    DrainQueue();
    EXPECT_EQ(OutstandingPostedBlocks(), before);
    EXPECT_EQ(stays.Count(WM_USER + 2), 1);
}

// ---- A post that fails after its block was registered.

// Meanwhile the block was taken by a forged send of its address (a full queue lets a post fail
// after another thread saw it) or freed with its window, which went. The sender frees it only
// when the registry still held it.
enum class Meanwhile { kForgedClaim, kWindowWent };
enum class Sender { kInvalidate, kPostElementMessage };

// One case pairs the call that posts a block with what happens to that block before the post
// reports failure.
struct FailedPostCase {
    const char* name;
    Sender sender;
    Meanwhile meanwhile;
};
// Lets gtest print the case by its name.
void PrintTo(const FailedPostCase& c, std::ostream* os) { *os << c.name; }

ImportSpy* g_postSpy = nullptr;
ImportSpy* g_freeSpy = nullptr;
UINT g_failingMessage = 0;
Meanwhile g_meanwhile = Meanwhile::kForgedClaim;
TestElement* g_elsewhere = nullptr;  // an element of another, live window
// The lParam of the post made to fail, compared in CountingFree to count frees of that block
// alone.
const void* g_failedBlock = nullptr;
int g_failedBlockFrees = 0;

// Stands in for PostMessageW; it clears g_failingMessage first, so it fails just once and lets
// later posts, such as the one in the window branch, reach the real function.
BOOL WINAPI PostThatFails(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    using Post = decltype(&PostMessageW);
    if (msg != g_failingMessage) return reinterpret_cast<Post>(g_postSpy->Original())(window, msg, wParam, lParam);
    g_failingMessage = 0;
    g_failedBlock = reinterpret_cast<const void*>(lParam);
    if (g_meanwhile == Meanwhile::kForgedClaim) {
        // The block's address is sent to the same window before the post returns FALSE, so the
        // host claims it first.
        SendMessageW(window, msg, wParam, lParam);
    } else {
        DestroyWindow(window);
        g_elsewhere->PostElementMessage(WM_USER + 4);  // a registration frees what the window took with it
    }
    return FALSE;
}

// Counts frees of the failed block, then passes every block on to the real free.
void __cdecl CountingFree(void* block) {
    if (block && block == g_failedBlock) ++g_failedBlockFrees;
    reinterpret_cast<void(__cdecl*)(void*)>(g_freeSpy->Original())(block);
}

class FailedPosts : public ::testing::TestWithParam<FailedPostCase> {};

TEST_P(FailedPosts, FreeTheBlockOnlyOnce) {
    const FailedPostCase& c = GetParam();
    TestHost t(60, 40), other(60, 40);
    TestElement element, elsewhere;
    element.Make(t.window, {0, 0, 20, 20});
    // The second element lives on another window, so its post in the window branch lands on a live
    // queue.
    elsewhere.Make(other.window, {0, 0, 20, 20});
    DrainQueue();
    // The spies are installed only after setup posts are drained, so only the post below meets
    // PostThatFails.
    ImportSpy postSpy("user32.dll", "PostMessageW", reinterpret_cast<void*>(&PostThatFails));
    ImportSpy freeSpy("msvcrt.dll", "free", reinterpret_cast<void*>(&CountingFree));
    ASSERT_TRUE(postSpy.Installed());
    ASSERT_TRUE(freeSpy.Installed());
    g_postSpy = &postSpy;
    g_freeSpy = &freeSpy;
    g_meanwhile = c.meanwhile;
    g_elsewhere = &elsewhere;
    g_failedBlock = nullptr;
    g_failedBlockFrees = 0;
    // Armed last, once every global the hook reads is set.
    g_failingMessage = c.sender == Sender::kInvalidate ? EM_INVALIDATE : EM_PACKED;
    if (c.sender == Sender::kInvalidate) element.Invalidate();
    else EXPECT_FALSE(element.PostElementMessage(WM_USER + 3));
    // A non-null block shows the hook's failing branch ran; the sender must then have freed it
    // exactly once.
    ASSERT_NE(g_failedBlock, nullptr) << "no post failed";
    EXPECT_EQ(g_failedBlockFrees, 1);
    // Cleared so later frees of a reused address are not counted against this case.
    g_failedBlock = nullptr;
    EXPECT_EQ(_heapchk(), _HEAPOK);
}

// Four cases: each sender with each thing that happens in the meantime.
INSTANTIATE_TEST_SUITE_P(
    Senders, FailedPosts,
    ::testing::Values(FailedPostCase{"InvalidateForgedClaim", Sender::kInvalidate, Meanwhile::kForgedClaim},
                      FailedPostCase{"InvalidateWindowWent", Sender::kInvalidate, Meanwhile::kWindowWent},
                      FailedPostCase{"PostForgedClaim", Sender::kPostElementMessage, Meanwhile::kForgedClaim},
                      FailedPostCase{"PostWindowWent", Sender::kPostElementMessage, Meanwhile::kWindowWent}),
    [](const ::testing::TestParamInfo<FailedPostCase>& info) { return std::string(info.param.name); });

// ---- A posted copy of a sent block's address.

// Posts a copy of the EM_PACKED being handled, naming the block of the send under way, and
// handles it at once, as a nested message loop would.
HWND g_replayWindow = nullptr;
WPARAM g_packedWParam = 0;
LPARAM g_packedBlock = 0;

// Stores the wParam and lParam of each EM_PACKED it sees, for ReplayTheSendUnderWay to post again;
// it returns -1 for every message.
LRESULT RecordPacked(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == EM_PACKED) {
        g_packedWParam = wParam;
        g_packedBlock = lParam;
    }
    return -1;
}

void ReplayTheSendUnderWay() {
    PostMessageW(g_replayWindow, EM_PACKED, g_packedWParam, g_packedBlock);
    PumpMessages();
}

// Counts runs; only the first run replays, so a replayed copy that ran would make it 2 and fail
// the test.
int g_runs = 0;
constexpr UINT kReplayedMessage = WM_USER + 5;
void CountAndReplayOnce(TestElement&, UINT msg) {
    if (msg == kReplayedMessage && ++g_runs == 1) ReplayTheSendUnderWay();
}

// The send under way is an operation from a worker thread, or an element message from a worker
// thread or from the window's own thread.
enum class SentFrom { kWorkerOperation, kWorkerElementMessage, kWindowElementMessage };
struct ReplayCase {
    const char* name;
    SentFrom from;
};
void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class ReplayedSends : public ::testing::TestWithParam<ReplayCase> {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

TEST_P(ReplayedSends, RunOnceForTheRealSend) {
    TestWindow window(120, 90, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0, 200));
    // The replay reads what RecordPacked stored, so the callback must be in place before any send.
    host.SetMessageCallback(&RecordPacked);
    TestElement element;
    element.Make(window.hwnd, {10, 10, 20, 20});
    element.onMessage = &CountAndReplayOnce;
    DrainQueue();
    g_replayWindow = window.hwnd;
    g_runs = 0;
    switch (GetParam().from) {
    case SentFrom::kWorkerOperation:
        RunOnWorker([&] {
            // Here the replay starts from the operation itself, not from the element's handler.
            RunOnWindowThread(window.hwnd, [] {
                if (++g_runs == 1) ReplayTheSendUnderWay();
            });
        });
        break;
    case SentFrom::kWorkerElementMessage:
        RunOnWorker([&] { SendElementMessageTo(element.Self(), kReplayedMessage, 0, 0); });
        break;
    case SentFrom::kWindowElementMessage:
        SendElementMessageTo(element.Self(), kReplayedMessage, 0, 0);
        break;
    }
    DrainQueue();
    EXPECT_EQ(g_runs, 1);
    // Cleared so the element's handler no longer replays once the test ends.
    element.onMessage = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Senders, ReplayedSends,
                         ::testing::Values(ReplayCase{"OperationFromAnotherThread", SentFrom::kWorkerOperation},
                                           ReplayCase{"ElementMessageFromAnotherThread", SentFrom::kWorkerElementMessage},
                                           ReplayCase{"ElementMessageOnTheWindowsThread", SentFrom::kWindowElementMessage}),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

}  // namespace
