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

class EditPasswordWipe : public EditBoxFixture, public testing::WithParamInterface<int> {};

TEST_P(EditPasswordWipe, NoFreedMemoryHoldsThePassword) {
    const int multiLine = GetParam();
    Make({.multiLine = multiLine, .inputMode = kEditPassword}, multiLine ? 100 : 26);
    g_leftBehind = 0;
    g_watching = true;
    for (const char* c = kTyped; *c; ++c) Send(WM_CHAR, static_cast<unsigned char>(*c));
    // Typed into the middle, then a selection taken out, then a character before the caret.
    box.anchor = box.caret = EditPosition{1, 7};
    for (const char c : {'!', '-', 'a', 'n', 'd'}) Send(WM_CHAR, static_cast<unsigned char>(c));
    box.anchor = EditPosition{1, 0};
    box.caret = EditPosition{1, 3};
    Send(WM_KEYDOWN, VK_DELETE);
    box.anchor = box.caret = EditPosition{1, 9};
    Send(WM_KEYDOWN, VK_BACK);
    g_watching = false;

    EXPECT_EQ(g_leftBehind.load(), 0) << "blocks given back with the password in them";
    EXPECT_EQ(box.Text(), "rect!-an-horse-battery-staple");
}

TEST_P(EditPasswordWipe, TypingAfterAPrefixLongerThanTheShortStringBufferLeavesNothingBehind) {
    const int multiLine = GetParam();
    Make({.multiLine = multiLine, .inputMode = kEditPassword}, multiLine ? 100 : 26);
    for (const char* c = kTyped; *c; ++c) Send(WM_CHAR, static_cast<unsigned char>(*c));
    // The 21 bytes before the caret, "correct-horse-battery", are more than a string keeps in place.
    box.anchor = box.caret = EditPosition{1, 21};
    g_leftBehind = 0;
    g_watching = true;
    Send(WM_CHAR, '!');
    g_watching = false;

    EXPECT_EQ(g_leftBehind.load(), 0) << "blocks given back with the password in them";
    EXPECT_EQ(box.Text(), "correct-horse-battery!-staple");
}

INSTANTIATE_TEST_SUITE_P(Boxes, EditPasswordWipe, testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param ? "MultiLine" : "SingleLine"); });

}  // namespace
