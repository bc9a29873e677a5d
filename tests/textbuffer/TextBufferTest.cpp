/*
 * Exercises the byte buffer behind the edit box. SetText, InsertAt and DeleteRange all keep a CR
 * LF pair as a line break and drop a lone line feed. When bit 0 of the multi-line flag is clear,
 * they cut the text at its first break. Lines and byte positions count from 1, and out-of-range
 * positions are clamped or give empty results. Display text puts one password mask in place of
 * each character, never each byte. ByteCountOfCharacters must agree with WideLength on where code
 * page 936 characters start.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/base/TextConversion.h"
#include "toolkit/controls/TextBuffer.h"

namespace toolkit {
namespace {

// Narrow literals are GBK bytes: "安" is b0 b2, "目" c4 bf; "\x80" is the euro sign of code page
// 936, a single-byte character.

TEST(TextBuffer, SplitsLinesAtCrLfOnly) {
    // One text per row: the multi-line flag, the bytes kept, each line's 1-based start byte, and
    // each line's text without its break.
    struct Case {
        const char* what;
        std::string text;
        int multiLine;
        std::string stored;
        std::vector<int> starts;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty", "", 1, "", {1}, {""}},
        {"two lines", "ab\r\ncd", 1, "ab\r\ncd", {1, 5}, {"ab", "cd"}},
        {"single-line cut", "ab\r\ncd\r\nef", 0, "ab", {1}, {"ab"}},
        {"cut only by bit 0", "ab\r\ncd", 2, "ab", {1}, {"ab"}},
        {"cut before everything", "\r\nab", 0, "", {1}, {""}},
        {"trailing line break", "ab\r\n", 1, "ab\r\n", {1, 5}, {"ab", ""}},
        {"stray line feed", "a\nb", 1, "ab", {1}, {"ab"}},
        {"two stray line feeds", "a\n\nb", 1, "ab", {1}, {"ab"}},
        {"leading line feed", "\nx", 1, "x", {1}, {"x"}},
        {"line feed of a pair kept", "a\r\nb", 1, "a\r\nb", {1, 4}, {"a", "b"}},
        {"lone carriage return", "a\rb", 1, "a\rb", {1}, {"a\rb"}},
        {"carriage return before a pair", "a\r\r\nb", 1, "a\r\r\nb", {1, 5}, {"a\r", "b"}},
        {"empty middle line", "a\r\n\r\nb", 1, "a\r\n\r\nb", {1, 4, 6}, {"a", "", "b"}},
        {"GBK lines", "安装\r\n目录", 1, "安装\r\n目录", {1, 7}, {"安装", "目录"}},
        {"GBK with a stray line feed", "安\n装", 1, "安装", {1}, {"安装"}},
        {"euro sign", "\x80" "安\r\n\x80", 1, "\x80" "安\r\n\x80", {1, 6}, {"\x80" "安", "\x80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBuffer buffer;
        // The display mode 0 and the empty password leave the stored text alone.
        buffer.SetText(c.text, c.multiLine, 0, "");
        EXPECT_EQ(buffer.GetText(), c.stored);
        EXPECT_EQ(buffer.Length(), static_cast<int>(c.stored.size()));
        EXPECT_EQ(std::string(buffer.GetBytes(), static_cast<size_t>(buffer.Length())), c.stored);
        ASSERT_EQ(buffer.LineCount(), static_cast<int>(c.starts.size()));
        for (int line = 1; line <= buffer.LineCount(); ++line) {
            EXPECT_EQ(buffer.GetLineStart(line), c.starts[static_cast<size_t>(line - 1)]) << line;
            EXPECT_EQ(buffer.GetLine(line), c.lines[static_cast<size_t>(line - 1)]) << line;
        }
        EXPECT_FALSE(buffer.IsValidLine(0));
        EXPECT_FALSE(buffer.IsValidLine(buffer.LineCount() + 1));
        EXPECT_EQ(buffer.GetLine(buffer.LineCount() + 1), "");
        EXPECT_EQ(buffer.GetLineStart(buffer.LineCount() + 1), 0);
        EXPECT_EQ(buffer.GetLineRect(0), RectF{});
    }
}

// A buffer that has never had a text has no lines, whereas SetText with "" gives one empty line.
TEST(TextBuffer, HasNoLinesBeforeItsFirstText) {
    TextBuffer buffer;
    EXPECT_EQ(buffer.LineCount(), 0);
    EXPECT_FALSE(buffer.IsValidLine(1));
    EXPECT_EQ(buffer.GetLine(1), "");
    EXPECT_EQ(buffer.GetLineStart(1), 0);
    EXPECT_EQ(buffer.GetRange(1, 5), "");
}

// Display text replaces the characters of the line only in mode 2, and each character becomes one
// copy of the password text, whether it takes one byte or two.
TEST(TextBuffer, DisplayTextShowsTheSpacesOrThePasswordOncePerCharacter) {
    struct Case {
        const char* what;
        std::string text;
        int mode;
        std::string password;
        std::string shown;
    };
    const Case cases[] = {
        {"spaces stay spaces, each one", "a b  c", 0, "*", "a b  c"},
        {"read-only mode shows them too", "a b ", 1, "*", "a b "},
        {"password over ASCII", "a b", 2, "*", "***"},
        {"password counts a GBK character once", "a安b", 2, "*", "***"},
        {"password counts the euro sign once", "\x80" "安", 2, "*", "**"},
        {"double-byte password text", "ab", 2, "●", "●●"},
        {"empty line in password display", "", 2, "*", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBuffer buffer;
        buffer.SetText(c.text, 1, c.mode, c.password);
        // The third argument asks for the display text rather than the stored bytes.
        EXPECT_EQ(buffer.GetLine(1, std::nullopt, true), c.shown);
        // What is stored keeps its spaces and characters.
        EXPECT_EQ(buffer.GetLine(1), c.text);
    }
}

// The count is clamped to the line's length, so 10 on "abc" gives "abc". A negative count, or a
// line past the last, gives "". An absent count means the whole line.
TEST(TextBuffer, LineCountsStayWithinTheLine) {
    TextBuffer buffer;
    buffer.SetText("abc\r\nde", 1, 0, "");
    struct Case {
        int line;
        std::optional<int> count;
        std::string expected;
    };
    const Case cases[] = {
        {1, 2, "ab"}, {1, 0, ""}, {1, 3, "abc"}, {1, 10, "abc"}, {1, -1, ""},
        {2, 1, "d"},  {2, 5, "de"}, {2, std::nullopt, "de"}, {3, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buffer.GetLine(c.line, c.count), c.expected) << c.line << " " << c.count.value_or(-99);
    }
    // A count past the end of a line with spaces shows only that line's tabs.
    EXPECT_EQ(buffer.GetLine(1, 100, true), "abc");
}

// GetRange takes its ends in either order as a half-open 1-based span. (3, 1) gives bytes 1 and 2,
// "ab". Ends below 1 or past the end are clamped, so (5, 100) gives "ef" and (-3, 0) gives "".
TEST(TextBuffer, RangesAndEditsStayWithinTheText) {
    struct RangeCase {
        int a, b;
        std::string expected;
    };
    const RangeCase ranges[] = {
        {3, 1, "ab"}, {1, 3, "ab"}, {2, 2, ""}, {0, 3, "ab"}, {-5, 100, "abcdef"},
        {5, 100, "ef"}, {7, 7, ""}, {100, 200, ""}, {-3, 0, ""},
    };
    TextBuffer buffer;
    buffer.SetText("abcdef", 0, 0, "");
    for (const RangeCase& c : ranges) EXPECT_EQ(buffer.GetRange(c.a, c.b), c.expected) << c.a << "," << c.b;

    struct EditCase {
        const char* what;
        bool insert;
        int a, b;
        std::string inserted;
        int multiLine;
        std::string expected;
        int lines;
    };
    // DeleteRange(4, 2) removes bytes 2 and 3, giving "adef". Insertion positions are clamped to 1
    // and Length() + 1. Inserting a break into a single-line text cuts the whole result at that
    // break, so "cdef" goes too and "ab" remains.
    const EditCase edits[] = {
        {"empty deletion", false, 2, 2, "", 0, "abcdef", 1},
        {"deletion either way round", false, 4, 2, "", 0, "adef", 1},
        {"deletion from before the text", false, 0, 3, "", 0, "cdef", 1},
        {"deletion past the end", false, 5, 100, "", 0, "abcd", 1},
        {"deletion outside the text", false, 50, 100, "", 0, "abcdef", 1},
        {"insertion at the first byte", true, 1, 0, "x", 0, "xabcdef", 1},
        {"insertion after the last byte", true, 7, 0, "x", 0, "abcdefx", 1},
        {"insertion before the text", true, -4, 0, "x", 0, "xabcdef", 1},
        {"insertion past the end", true, 100, 0, "x", 0, "abcdefx", 1},
        {"line break in a multi-line text", true, 3, 0, "\r\n", 1, "ab\r\ncdef", 2},
        {"line break in a single-line text", true, 3, 0, "\r\nxy", 0, "ab", 1},
        {"stray line feed inserted", true, 3, 0, "\n", 1, "abcdef", 1},
    };
    for (const EditCase& c : edits) {
        SCOPED_TRACE(c.what);
        TextBuffer edited;
        edited.SetText("abcdef", 0, 0, "");
        if (c.insert) edited.InsertAt(c.a, c.inserted, c.multiLine);
        else edited.DeleteRange(c.a, c.b, c.multiLine);
        EXPECT_EQ(edited.GetText(), c.expected);
        EXPECT_EQ(edited.LineCount(), c.lines);
    }
}

// The mode and password given to SetText stay in force after edits. Inserting "安" makes three
// characters, hence "###", and deleting byte 1 leaves two.
TEST(TextBuffer, EditsKeepTheDisplayModeAndPassword) {
    TextBuffer buffer;
    buffer.SetText("ab", 0, 2, "#");
    buffer.InsertAt(2, "安", 0);
    EXPECT_EQ(buffer.GetText(), "a安b");
    EXPECT_EQ(buffer.GetLine(1, std::nullopt, true), "###");
    buffer.DeleteRange(1, 2, 0);
    EXPECT_EQ(buffer.GetLine(1, std::nullopt, true), "##");
}

// The edit box counts columns in UTF-16 units of the line and turns them back into bytes; both
// must agree on where characters start, 0x80 included.
TEST(TextBuffer, ColumnsTurnIntoBytesAsTheCodePageSplitsCharacters) {
    // The expectations below depend on the system code page being 936, where 0x80 is a character
    // by itself.
    ASSERT_EQ(GetACP(), 936u);
    ASSERT_FALSE(IsDBCSLeadByteEx(CP_ACP, 0x80));

    const std::string texts[] = {"", "abc", "安装目录", "a\x80" "b", "\x80\x80" "安", "C:\\软件\\Z14", "\x81\x5c\\"};
    for (const std::string& text : texts) {
        const int characters = WideLength(text.c_str());
        for (int column = 0; column <= characters; ++column) {
            // For every column up to the line's UTF-16 length, the byte prefix must convert back
            // to exactly that many UTF-16 units, so no character is split.
            const int bytes = ByteCountOfCharacters(text, column);
            EXPECT_EQ(WideLength(text.substr(0, static_cast<size_t>(bytes)).c_str()), column) << text << " " << column;
        }
        // Columns past the end clamp to the whole text, and a negative column gives 0 bytes.
        EXPECT_EQ(ByteCountOfCharacters(text, characters), static_cast<int>(text.size())) << text;
        EXPECT_EQ(ByteCountOfCharacters(text, characters + 5), static_cast<int>(text.size())) << text;
        EXPECT_EQ(ByteCountOfCharacters(text, -1), 0) << text;
    }
    // 0x80 is one byte, so two columns of "a\x80b" take 2 bytes. In "\x80安b", two columns take 1 +
    // 2 = 3 bytes.
    EXPECT_EQ(ByteCountOfCharacters("a\x80" "b", 2), 2);
    EXPECT_EQ(ByteCountOfCharacters("\x80" "安b", 2), 3);
    // A lead byte cut off at the end of a line is a character by itself.
    EXPECT_EQ(ByteCountOfCharacters("ab\xb0", 3), 3);
}

// Shrinking a password text in place zeroes the bytes it gave up. "ab" leaves offsets 3 to 5 of
// "secret" as zeros, while the plain buffer still holds "lic" there.
TEST(TextBuffer, AReplacedPasswordLeavesNoBytesBehind) {
    TextBuffer buffer;
    buffer.SetText("secret", 0, kPasswordDisplay, "*");
    const char* storage = buffer.GetBytes();
    buffer.SetText("ab", 0, kPasswordDisplay, "*");
    // A text this short stays in the buffer's own storage, where the old bytes would remain.
    ASSERT_EQ(buffer.GetBytes(), storage);
    EXPECT_EQ(std::string(storage + 3, 3), std::string(3, '\0'));
    // Outside password display nothing is wiped.
    TextBuffer plain;
    plain.SetText("public", 0, 0, "*");
    const char* plainStorage = plain.GetBytes();
    plain.SetText("ab", 0, 0, "*");
    ASSERT_EQ(plain.GetBytes(), plainStorage);
    EXPECT_EQ(std::string(plainStorage + 3, 3), "lic");
}

}  // namespace
}  // namespace toolkit
