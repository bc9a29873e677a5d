/*
 * Checks AnsiToWide and WideToAnsi, both under the process's ANSI code page and with an explicit
 * one, along with WideLength and CopyWideString. The narrow texts are two-byte characters in that
 * code page, so the byte counts show how the literals were compiled.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "toolkit/base/TextConversion.h"

namespace toolkit {
namespace {

// The narrow literals below are compiled to GBK bytes; the wide ones are UTF-16.
TEST(TextConversion, RunsInTheChineseAnsiCodePage) { ASSERT_EQ(GetACP(), 936u); }

TEST(TextConversion, ProgramTextsRoundTripThroughGbk) {
    struct Case {
        const char* ansi;
        const wchar_t* wide;
        size_t bytes;
    };
    const Case cases[] = {
        {"安装目录", L"安装目录", 8},
        {"浏览...", L"浏览...", 7},
        {"开始安装", L"开始安装", 8},
        {"C:\\Program Files\\ZRL检测软件Z14\\", L"C:\\Program Files\\ZRL检测软件Z14\\", 32},
        {"", L"", 0},
    };
    for (const Case& c : cases) {
        // Byte lengths confirm two bytes for each CJK character and one for each ASCII character.
        EXPECT_EQ(std::strlen(c.ansi), c.bytes) << c.bytes;
        const std::wstring wide = AnsiToWide(c.ansi);
        EXPECT_EQ(wide, c.wide);
        // The converted string must end in a terminating zero.
        EXPECT_EQ(wide.c_str()[wide.size()], L'\0');
        EXPECT_EQ(WideToAnsi(wide), c.ansi);
    }
}

TEST(TextConversion, GbkBytesAreTwoPerCharacter) {
    // The byte literal fixes the compiled encoding of the text; its four characters become four
    // UTF-16 units.
    EXPECT_EQ(std::string("安装目录"), std::string("\xb0\xb2\xd7\xb0\xc4\xbf\xc2\xbc"));
    EXPECT_EQ(AnsiToWide("安装目录").size(), 4u);
}

TEST(TextConversion, ExplicitCodePage) {
    // An explicit code page overrides the process default, so UTF-8 input converts the same on any
    // system.
    EXPECT_EQ(AnsiToWide("\xc3\xa9", CP_UTF8), L"\u00e9");
    EXPECT_EQ(WideToAnsi(L"\u00e9", CP_UTF8), "\xc3\xa9");
}

TEST(TextConversion, WideLengthCountsUnits) {
    EXPECT_EQ(WideLength(""), 0);
    EXPECT_EQ(WideLength("安装目"), 3);
    EXPECT_EQ(WideLength("ab"), 2);
    // Counts UTF-16 units, not bytes; a null pointer gives -1.
    EXPECT_EQ(WideLength(nullptr), -1);
}

TEST(TextConversion, CopyWideStringStopsAtTheFirstZero) {
    const wchar_t text[] = L"ab\0cd";
    // Copying stops at the first zero, so "cd" is dropped; null gives an empty string.
    EXPECT_EQ(CopyWideString(text), L"ab");
    EXPECT_EQ(CopyWideString(nullptr), L"");
}

}  // namespace
}  // namespace toolkit
