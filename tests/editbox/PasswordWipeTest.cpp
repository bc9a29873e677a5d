// A password box gives back no memory that still holds the password: every block freed while it
// is typed into and edited is looked through for a part of it. The program's operator new and
// delete are replaced here so that each freed block can be read before it goes.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "tests/editbox/EditBoxFixture.h"

using namespace toolkit;
using edit_testing::EditBoxFixture;

namespace {

constexpr char kTyped[] = "correct-horse-battery-staple";
// A part of it that every copy longer than the short-string buffer holds once it is typed.
constexpr char kPart[] = "battery";
constexpr wchar_t kWidePart[] = L"battery";

std::atomic<bool> g_watching{false};
std::atomic<int> g_leftBehind{0};

bool Holds(const char* bytes, size_t size, const void* part, size_t partSize) {
    const char* p = static_cast<const char*>(part);
    return std::search(bytes, bytes + size, p, p + partSize) != bytes + size;
}

void LookThrough(void* block, size_t size) {
    if (!block || !g_watching.load(std::memory_order_relaxed)) return;
    const char* bytes = static_cast<const char*>(block);
    if (Holds(bytes, size, kPart, std::strlen(kPart)) ||
        Holds(bytes, size, kWidePart, std::wcslen(kWidePart) * sizeof(wchar_t)))
        ++g_leftBehind;
}

}  // namespace

namespace {

void Release(void* block) {
    if (block) LookThrough(block, _msize(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { Release(block); }

void operator delete(void* block, std::size_t) noexcept { Release(block); }

namespace {

struct WipeCase {
    const char* name;
    int multiLine;
    int insertAt;  // the column typed into
    const char* result;
};

class EditPasswordWipe : public EditBoxFixture, public testing::WithParamInterface<WipeCase> {};

TEST_P(EditPasswordWipe, NoFreedMemoryHoldsThePassword) {
    const WipeCase& c = GetParam();
    Make({.multiLine = c.multiLine, .inputMode = kEditPassword}, c.multiLine ? 100 : 26);
    g_leftBehind = 0;
    g_watching = true;
    for (const char* t = kTyped; *t; ++t) Send(WM_CHAR, static_cast<unsigned char>(*t));
    // Typed into the middle, then a selection taken out, then a character before the caret.
    box.anchor = box.caret = EditPosition{1, c.insertAt};
    for (const char t : {'!', '-', 'a', 'n', 'd'}) Send(WM_CHAR, static_cast<unsigned char>(t));
    box.anchor = EditPosition{1, 0};
    box.caret = EditPosition{1, 3};
    Send(WM_KEYDOWN, VK_DELETE);
    box.anchor = box.caret = EditPosition{1, 9};
    Send(WM_KEYDOWN, VK_BACK);
    g_watching = false;

    EXPECT_EQ(g_leftBehind.load(), 0) << "blocks given back with the password in them";
    EXPECT_EQ(box.Text(), c.result);
}

// Typed into where the text before the caret fits a string's own small buffer, and where it is
// long enough to live in a block of its own, the password's part among it.
INSTANTIATE_TEST_SUITE_P(Boxes, EditPasswordWipe,
                         testing::Values(WipeCase{"SingleLine", 0, 7, "rect!-an-horse-battery-staple"},
                                         WipeCase{"MultiLine", 1, 7, "rect!-an-horse-battery-staple"},
                                         WipeCase{"SingleLineLongPrefix", 0, 22, "rect-hore-battery-!-andstaple"},
                                         WipeCase{"MultiLineLongPrefix", 1, 22, "rect-hore-battery-!-andstaple"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
