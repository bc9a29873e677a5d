// The system clipboard's text through stand-ins for the clipboard calls: the system clipboard
// itself is shared by everything on the desktop.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "toolkit/controls/EditClipboard.h"

using namespace toolkit;

namespace {

// Records each faked clipboard call and holds the switches that make opening or placing data fail.
struct ClipboardLog {
    std::vector<HWND> openedFor;
    int closes = 0;
    bool openFails = false;
    bool setFails = false;
    HANDLE placed = nullptr;  // the block given to setData
    std::vector<HGLOBAL> freed;
    HANDLE data = nullptr;    // what getData gives
};
// Reset to a fresh record in SetUp before every test.
ClipboardLog g_log;

BOOL FakeOpen(HWND owner) {
    g_log.openedFor.push_back(owner);
    return g_log.openFails ? FALSE : TRUE;
}
BOOL FakeClose() {
    ++g_log.closes;
    return TRUE;
}
BOOL FakeEmpty() { return TRUE; }
// Answers only for CF_TEXT, so a read in any other format finds nothing.
HANDLE FakeGet(UINT format) { return format == CF_TEXT ? g_log.data : nullptr; }
// Keeps the block even when it refuses it, so a test can check that this same block is the one
// freed afterwards.
HANDLE FakeSet(UINT, HANDLE block) {
    g_log.placed = block;
    return g_log.setFails ? nullptr : block;
}
// Records the block and then really frees it, so the blocks handed over are released.
HGLOBAL FakeFree(HGLOBAL block) {
    g_log.freed.push_back(block);
    return GlobalFree(block);
}

// The function table SystemClipboard calls in place of the system clipboard functions.
constexpr ClipboardCalls kFakeCalls{&FakeOpen, &FakeClose, &FakeEmpty, &FakeGet, &FakeSet, &FakeFree};

// Copies the bytes into a movable global block exactly as given, adding no terminator, so the read
// test can offer text with no trailing zero.
HGLOBAL BlockOf(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

class SystemClipboardTest : public testing::Test {
protected:
    void SetUp() override { g_log = {}; }
    // Only compared with what the fakes record; nothing uses it as a real window.
    HWND owner = reinterpret_cast<HWND>(0x5678);
    SystemClipboard clipboard{kFakeCalls};
};

TEST_F(SystemClipboardTest, WritesAZeroTerminatedCopyForTheOwner) {
    ASSERT_TRUE(clipboard.WriteText(owner, "中a"));
    ASSERT_EQ(g_log.openedFor, std::vector<HWND>{owner});
    EXPECT_EQ(g_log.closes, 1);
    ASSERT_NE(g_log.placed, nullptr);
    // A block the clipboard accepted must not be freed by the writer, so the test frees it itself
    // at the end.
    EXPECT_TRUE(g_log.freed.empty());  // the clipboard owns it now
    const char* bytes = static_cast<const char*>(GlobalLock(g_log.placed));
    EXPECT_STREQ(bytes, "中a");
    GlobalUnlock(g_log.placed);
    GlobalFree(g_log.placed);
}

TEST_F(SystemClipboardTest, ABlockTheClipboardRefusedIsFreed) {
    g_log.setFails = true;
    EXPECT_FALSE(clipboard.WriteText(owner, "abc"));
    ASSERT_EQ(g_log.freed.size(), 1u);
    EXPECT_EQ(g_log.freed[0], g_log.placed);
    // A refused block is freed, and the clipboard that was opened is still closed once.
    EXPECT_EQ(g_log.closes, 1);
}

TEST_F(SystemClipboardTest, AClipboardThatDoesNotOpenIsLeftAlone) {
    g_log.openFails = true;
    EXPECT_FALSE(clipboard.WriteText(owner, "abc"));
    EXPECT_EQ(clipboard.ReadText(owner), "");
    EXPECT_EQ(g_log.placed, nullptr);
    // Neither call writes to a clipboard that did not open, and neither one closes it.
    EXPECT_EQ(g_log.closes, 0);
}

TEST_F(SystemClipboardTest, ReadsNoFurtherThanTheBlock) {
    const char unterminated[] = {'a', 'b', 'c'};
    g_log.data = BlockOf(unterminated, sizeof unterminated);
    const std::string read = clipboard.ReadText(owner);
    // GlobalSize may round up, but never into bytes the text does not own.
    EXPECT_EQ(read.substr(0, 3), "abc");
    EXPECT_LE(read.size(), GlobalSize(g_log.data));
    EXPECT_EQ(g_log.closes, 1);
    GlobalFree(g_log.data);

    g_log.data = nullptr;
    // Without any text data, the read returns an empty string.
    EXPECT_EQ(clipboard.ReadText(owner), "");
}

}  // namespace
