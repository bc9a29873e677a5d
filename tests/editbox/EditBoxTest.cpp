// The edit box's creation, text, callbacks, keys, mouse and context menu, driven by messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editbox/EditBoxFixture.h"
#include "tests/support/Worker.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using edit_testing::EditBoxFixture;
using edit_testing::HeldKeys;
using edit_testing::kDirectory;

namespace {

// One call of the change callback as RecordChange saw it, including the thread it ran on, so a
// test can check where the box fires the callback.
struct Change {
    Handle parent;
    Handle element;
    DWORD thread;
};
// Shared by every test in this file; EditBoxTest::SetUp empties it so each test counts only its
// own changes.
std::vector<Change> g_changes;

// Registered through SetChangeCallback; appends one entry per call, stamped with the calling
// thread's id.
void RecordChange(Handle parent, Handle element) { g_changes.push_back({parent, element, GetCurrentThreadId()}); }

// Joins count copies of "line" with CRLF and no trailing break: Lines(2) is "line\r\nline" and
// Lines(0) is empty. Ten of them make 150 pixels of text in the multi-line tests, against an
// 85-pixel visible area.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + std::string("line");
    return text;
}

class EditBoxTest : public EditBoxFixture {
protected:
    void SetUp() override {
        // The base setup runs first so the box and its fakes exist before the change record is
        // reset.
        EditBoxFixture::SetUp();
        g_changes.clear();
    }
};

TEST_F(EditBoxTest, TheInstallersBoxTakesTheDefaults) {
    ASSERT_NE(Make({.text = kDirectory, .inputMode = 0}), 0u);
    EXPECT_EQ(box.EP_KIND, kKindEditBox);
    EXPECT_EQ(box.EP_INTERACTIVE, 1);
    EXPECT_EQ(box.EP_CURSOR, LoadCursorW(nullptr, MAKEINTRESOURCEW(32513)));
    EXPECT_EQ(box.font, DefaultFont());
    EXPECT_EQ(box.textColour, ColourToArgb(0, 230));
    EXPECT_EQ(box.backColour, ColourToArgb(0xFFFFFF, 160));
    EXPECT_EQ(box.border, ColourToArgb(0, 80));
    EXPECT_EQ(box.passwordText, "*");
    EXPECT_EQ(box.multiLine, 0);
    EXPECT_EQ(box.scrollBars, 0);
    EXPECT_FALSE(box.verticalBar.IsCreated());
    EXPECT_FALSE(box.horizontalBar.IsCreated());
    EXPECT_EQ(box.Text(), kDirectory);
    // Lines count from 1 and columns from 0: text given at creation leaves the caret at the very
    // start.
    EXPECT_EQ(box.caret, (EditPosition{1, 0}));
    // One line of font height + 3 centred in the 2-pixel inset.
    EXPECT_EQ(box.layout, (RectF{2, 5, 196, 17}));
    EXPECT_EQ(box.caretRect, (RectF{3, 3, 1, 15}));
}

TEST_F(EditBoxTest, AMultiLineBoxHasBothBarsInsideItsBorder) {
    ASSERT_NE(Make({.text = Lines(10), .multiLine = 1}, 100), 0u);
    // A multi-line box takes scrollBars 3 on its own, and both bars are then created as children
    // of the box.
    EXPECT_EQ(box.scrollBars, 3);
    ASSERT_TRUE(box.verticalBar.IsCreated());
    ASSERT_TRUE(box.horizontalBar.IsCreated());
    EXPECT_EQ(box.verticalBar.EP_PARENT, box.GetHandle());
    // These match PlaceScrollBars for an element at (10, 10): the vertical bar's x 198 is 10 + 2 +
    // the 186-wide text area and its y 13 is 10 + 3; the horizontal bar sits just below the
    // 85-high area at y 98.
    EXPECT_EQ(box.verticalBar.EP_RECT, (RectF{198, 13, 10, 85}));
    EXPECT_EQ(box.horizontalBar.EP_RECT, (RectF{12, 98, 186, 10}));
    EXPECT_EQ(box.verticalBar.values.orientation, 2);
    EXPECT_EQ(box.horizontalBar.values.orientation, 1);
    // The scroll range is the text height minus the visible height, 150 - 85 = 65, and one arrow
    // click moves one 15-pixel line.
    EXPECT_EQ(box.verticalBar.Maximum(), 150 - 85);
    EXPECT_EQ(box.verticalBar.ArrowStep(), 15);
}

TEST_F(EditBoxTest, TextRoundTripWithTheCaretAtEitherEnd) {
    Make();
    EXPECT_EQ(box.Text(kDirectory), kDirectory);
    EXPECT_EQ(box.caret, (EditPosition{1, 0}));
    // With the second argument true, caret and anchor both go to the end of the last line,
    // collapsed; the column counts UTF-16 units of the text.
    EXPECT_EQ(box.Text(kDirectory, true), kDirectory);
    const EditPosition end{1, WideLength(kDirectory.c_str())};
    EXPECT_EQ(box.caret, end);
    EXPECT_EQ(box.anchor, end);
    ASSERT_EQ(g_changes.size(), 0u);  // no callback registered
}

TEST_F(EditBoxTest, CaretToEndBringsTheLastLineIntoView) {
    Make({.multiLine = 1}, 100);
    box.Text(Lines(10), true);
    EXPECT_EQ(box.caret, (EditPosition{10, 4}));
    // Moving the caret to the end scrolls until the last line's bottom meets the area's bottom:
    // the offset is 85 - 150 = -65, while the bar reports the same distance as a positive 65.
    EXPECT_EQ(box.verticalOffset, 85 - 150);
    EXPECT_EQ(box.verticalBar.Position(), 65);
    // Setting the text without the flag puts the caret back at the start and clears the scroll
    // offset.
    box.Text(Lines(10));
    EXPECT_EQ(box.verticalOffset, 0);
    EXPECT_EQ(box.caret, (EditPosition{1, 0}));
}

TEST_F(EditBoxTest, TextFromAnotherThreadIsSetAndCopiedOnTheWindowsThread) {
    Make();
    box.SetChangeCallback(&RecordChange);
    std::string read;
    // The worker calls Text and gets the value back, but the single callback entry carries the
    // test thread's id, the thread that owns the window, so the change itself was made there.
    testing_support::RunOnWorker([&] { read = box.Text(kDirectory); });
    EXPECT_EQ(read, kDirectory);
    ASSERT_EQ(g_changes.size(), 1u);
    EXPECT_EQ(g_changes[0].thread, GetCurrentThreadId());
}

TEST_F(EditBoxTest, TheChangeCallbackNamesTheParentElement) {
    Make();
    box.SetChangeCallback(&RecordChange);
    testing_support::TestElement parent;
    // The child's rectangle (5, 105, 200, 26) lies inside the parent's (0, 100, 250, 60).
    ASSERT_NE(parent.Make(host.window, RectF{0, 100, 250, 60}), 0u);
    EditBox child;
    UseFakes(child);
    ASSERT_NE(child.Create(parent, 5, 105, 200, 26), 0u);
    child.SetChangeCallback(&RecordChange);

    box.Text("a");
    child.Text("b");
    ASSERT_EQ(g_changes.size(), 2u);
    // A box created straight on the window reports parent 0; the child reports the element it was
    // created in.
    EXPECT_EQ(g_changes[0].parent, 0u);
    EXPECT_EQ(g_changes[0].element, box.GetHandle());
    EXPECT_EQ(g_changes[1].parent, parent.GetHandle());
    EXPECT_EQ(g_changes[1].element, child.GetHandle());
    // The child is destroyed before the element that contains it.
    child.Destroy();
    parent.Destroy();
}

// ---- Keys.

struct KeyCase {
    const char* name;
    int multiLine;
    int inputMode;
    const char* text;
    EditPosition anchor, caret;
    // The message sent, with key as its wParam; for WM_COMMAND, key is the command id.
    UINT msg;
    UINT key;
    // Virtual keys held down only while the message is handled.
    std::vector<int> held;
    // What the fake clipboard holds before the message.
    const char* clipboard;
    // The message's expected return; every WM_CHAR case expects -1, whether the character is
    // inserted or filtered out.
    LRESULT result;
    const char* after;
    EditPosition anchorAfter, caretAfter;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class EditKeys : public EditBoxFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeys, Key) {
    const KeyCase& c = GetParam();
    // Multi-line cases get a 100-high box with room for the bars; single-line ones get the 26-high
    // box.
    Make({.text = c.text, .multiLine = c.multiLine, .inputMode = c.inputMode}, c.multiLine ? 100 : 26);
    clipboard.text = c.clipboard;
    // Anchor and caret are written directly so each case starts from an exact selection without
    // sending clicks or keys.
    box.anchor = c.anchor;
    box.caret = c.caret;
    LRESULT result;
    {
        // The braces end HeldKeys right after Send, so the keys count as held only while the box
        // handles the message.
        const HeldKeys keys(c.held);
        result = Send(c.msg, c.key, 0);
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(box.Text(), c.after);
    EXPECT_EQ(box.anchor, c.anchorAfter);
    EXPECT_EQ(box.caret, c.caretAfter);
}

// The first line's start, where several cases begin or expect to end.
const EditPosition kOrigin{1, 0};

// Input modes here: 1 read-only, 2 password, 3 integer, 4 decimal. A backspace after 中 takes
// column 2 to 1, removing both of its bytes. Right with a selection moves from the caret, here
// column 0 to 1, and collapses the anchor onto it. Password mode collapses Shift+Home onto the
// origin. Pasting ".25" into "1.5" keeps only "25", because the box already holds a point. A
// multi-line paste of "1.5\r\nx2" drops only the letter and keeps the break.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditKeys,
    testing::Values(
        // Filters of typed characters.
        KeyCase{"integer_letter", 0, 3, "12", {1, 2}, {1, 2}, WM_CHAR, 'a', {}, "", -1, "12", {1, 2}, {1, 2}},
        KeyCase{"integer_minus", 0, 3, "12", {1, 2}, {1, 2}, WM_CHAR, '-', {}, "", -1, "12-", {1, 3}, {1, 3}},
        KeyCase{"decimal_second_point", 0, 4, "1.5", {1, 3}, {1, 3}, WM_CHAR, '.', {}, "", -1, "1.5", {1, 3}, {1, 3}},
        KeyCase{"decimal_slash", 0, 4, "1.5", {1, 3}, {1, 3}, WM_CHAR, '/', {}, "", -1, "1.5/", {1, 4}, {1, 4}},
        KeyCase{"read_only_typing", 0, 1, "ab", {1, 1}, {1, 1}, WM_CHAR, 'x', {}, "", -1, "ab", {1, 1}, {1, 1}},
        KeyCase{"tab_character", 0, 0, "ab", {1, 1}, {1, 1}, WM_CHAR, '\t', {}, "", -1, "ab", {1, 1}, {1, 1}},
        // Backspace and Delete.
        KeyCase{"backspace_joins", 1, 0, "ab\r\ncd", {2, 0}, {2, 0}, WM_KEYDOWN, VK_BACK, {}, "", 0, "abcd", {1, 2}, {1, 2}},
        KeyCase{"backspace_at_start", 1, 0, "ab\r\ncd", kOrigin, kOrigin, WM_KEYDOWN, VK_BACK, {}, "", 0, "ab\r\ncd", kOrigin, kOrigin},
        KeyCase{"backspace_selection", 1, 0, "ab\r\ncd", {1, 1}, {2, 1}, WM_KEYDOWN, VK_BACK, {}, "", 0, "ad", {1, 1}, {1, 1}},
        KeyCase{"backspace_gbk", 0, 0, "a中b", {1, 2}, {1, 2}, WM_KEYDOWN, VK_BACK, {}, "", 0, "ab", {1, 1}, {1, 1}},
        KeyCase{"read_only_backspace", 0, 1, "ab", {1, 1}, {1, 1}, WM_KEYDOWN, VK_BACK, {}, "", 0, "ab", {1, 1}, {1, 1}},
        KeyCase{"delete_without_selection", 0, 0, "ab", {1, 1}, {1, 1}, WM_KEYDOWN, VK_DELETE, {}, "", 0, "ab", {1, 1}, {1, 1}},
        KeyCase{"delete_selection", 0, 0, "abc", {1, 2}, {1, 1}, WM_KEYDOWN, VK_DELETE, {}, "", 0, "ac", {1, 1}, {1, 1}},
        // Caret movement.
        KeyCase{"right_to_next_line", 1, 0, "ab\r\ncd", {1, 2}, {1, 2}, WM_KEYDOWN, VK_RIGHT, {}, "", 0, "ab\r\ncd", {2, 0}, {2, 0}},
        KeyCase{"right_at_the_end", 1, 0, "ab\r\ncd", {2, 2}, {2, 2}, WM_KEYDOWN, VK_RIGHT, {}, "", 0, "ab\r\ncd", {2, 2}, {2, 2}},
        KeyCase{"left_to_previous_line", 1, 0, "ab\r\ncd", {2, 0}, {2, 0}, WM_KEYDOWN, VK_LEFT, {}, "", 0, "ab\r\ncd", {1, 2}, {1, 2}},
        KeyCase{"down_to_shorter_line", 1, 0, "abcd\r\nab", {1, 3}, {1, 3}, WM_KEYDOWN, VK_DOWN, {}, "", 0, "abcd\r\nab", {2, 2}, {2, 2}},
        KeyCase{"up_keeps_column", 1, 0, "abcd\r\nab", {2, 1}, {2, 1}, WM_KEYDOWN, VK_UP, {}, "", 0, "abcd\r\nab", {1, 1}, {1, 1}},
        KeyCase{"up_on_line_one", 1, 0, "abcd\r\nab", {1, 2}, {1, 2}, WM_KEYDOWN, VK_UP, {}, "", 0, "abcd\r\nab", {1, 2}, {1, 2}},
        KeyCase{"up_single_line", 0, 0, "ab", {1, 1}, {1, 1}, WM_KEYDOWN, VK_UP, {}, "", 0, "ab", {1, 1}, {1, 1}},
        KeyCase{"shift_home_selects", 0, 0, "abc", {1, 2}, {1, 2}, WM_KEYDOWN, VK_HOME, {VK_SHIFT}, "", 0, "abc", {1, 2}, {1, 0}},
        KeyCase{"right_collapses", 0, 0, "abc", {1, 2}, {1, 0}, WM_KEYDOWN, VK_RIGHT, {}, "", 0, "abc", {1, 1}, {1, 1}},
        KeyCase{"password_shift_does_not_select", 0, 2, "abc", {1, 2}, {1, 2}, WM_KEYDOWN, VK_HOME, {VK_SHIFT}, "", 0, "abc", kOrigin, kOrigin},
        // Enter, Space, Tab, Escape.
        KeyCase{"enter_single_line", 0, 0, "ab", {1, 1}, {1, 1}, WM_KEYDOWN, VK_RETURN, {}, "", 0, "ab", {1, 1}, {1, 1}},
        KeyCase{"enter_multi_line", 1, 0, "ab", {1, 1}, {1, 1}, WM_KEYDOWN, VK_RETURN, {}, "", 0, "a\r\nb", {2, 0}, {2, 0}},
        KeyCase{"space_key", 0, 0, "ab", {1, 1}, {1, 1}, WM_KEYDOWN, VK_SPACE, {}, "", 0, "ab", {1, 1}, {1, 1}},
        KeyCase{"tab_key", 0, 0, "ab", {1, 1}, {1, 1}, WM_KEYDOWN, VK_TAB, {}, "", -1, "ab", {1, 1}, {1, 1}},
        KeyCase{"escape_key", 0, 0, "ab", {1, 1}, {1, 1}, WM_KEYDOWN, VK_ESCAPE, {}, "", -1, "ab", {1, 1}, {1, 1}},
        // Control keys and the menu's commands.
        KeyCase{"ctrl_a", 1, 0, "ab\r\ncd", {1, 1}, {1, 1}, WM_KEYDOWN, 'A', {VK_CONTROL}, "", 0, "ab\r\ncd", kOrigin, {2, 2}},
        KeyCase{"command_select_all", 1, 0, "ab\r\ncd", {1, 1}, {1, 1}, WM_COMMAND, 'A', {}, "", 0, "ab\r\ncd", kOrigin, {2, 2}},
        KeyCase{"command_cut", 0, 0, "abc", {1, 0}, {1, 2}, WM_COMMAND, 'X', {}, "", 0, "c", kOrigin, kOrigin},
        KeyCase{"read_only_cut", 0, 1, "abc", {1, 0}, {1, 2}, WM_COMMAND, 'X', {}, "", -1, "abc", {1, 0}, {1, 2}},
        KeyCase{"password_select_all", 0, 2, "abc", {1, 1}, {1, 1}, WM_KEYDOWN, 'A', {VK_CONTROL}, "", 0, "abc", {1, 1}, {1, 1}},
        KeyCase{"ctrl_other_key", 0, 0, "ab", {1, 1}, {1, 1}, WM_KEYDOWN, 'Q', {VK_CONTROL}, "", -1, "ab", {1, 1}, {1, 1}},
        // Pasting.
        KeyCase{"paste_two_lines", 1, 0, "ab", {1, 1}, {1, 1}, WM_KEYDOWN, 'V', {VK_CONTROL}, "x\r\nyz", 0, "ax\r\nyzb", {2, 2}, {2, 2}},
        KeyCase{"paste_ending_with_break", 1, 0, "ab", kOrigin, kOrigin, WM_COMMAND, 'V', {}, "x\r\n", 0, "x\r\nab", {2, 0}, {2, 0}},
        KeyCase{"paste_over_selection", 0, 0, "abc", {1, 0}, {1, 2}, WM_COMMAND, 'V', {}, "中", 0, "中c", {1, 1}, {1, 1}},
        KeyCase{"paste_empty_clipboard", 0, 0, "abc", {1, 0}, {1, 2}, WM_COMMAND, 'V', {}, "", 0, "abc", {1, 0}, {1, 2}},
        // A single-line box keeps the first pasted line and its own text after the caret.
        KeyCase{"single_line_paste_keeps_the_rest", 0, 0, "ab", {1, 1}, {1, 1}, WM_COMMAND, 'V', {}, "x\r\ny", 0, "axb", {1, 2}, {1, 2}},
        // The input-mode filters hold for pasted text too.
        KeyCase{"integer_paste_filtered", 0, 3, "5", {1, 1}, {1, 1}, WM_COMMAND, 'V', {}, "1a2", 0, "512", {1, 3}, {1, 3}},
        KeyCase{"decimal_paste_one_point", 0, 4, "1.5", {1, 3}, {1, 3}, WM_COMMAND, 'V', {}, ".25", 0, "1.525", {1, 5}, {1, 5}},
        KeyCase{"integer_paste_letters_only", 0, 3, "5", {1, 1}, {1, 1}, WM_COMMAND, 'V', {}, "ab", 0, "5", {1, 1}, {1, 1}},
        // A multi-line box of numbers keeps its line breaks, typed and pasted.
        KeyCase{"integer_multi_line_enter", 1, 3, "12", {1, 1}, {1, 1}, WM_KEYDOWN, VK_RETURN, {}, "", 0, "1\r\n2", {2, 0}, {2, 0}},
        KeyCase{"decimal_multi_line_paste", 1, 4, "", kOrigin, kOrigin, WM_COMMAND, 'V', {}, "1.5\r\nx2", 0, "1.5\r\n2", {2, 1}, {2, 1}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// ---- Clipboard.

TEST_F(EditBoxTest, CopyAndCutGoToTheClipboardForTheWindow) {
    Make({.text = "abc"});
    box.anchor = {1, 0};
    box.caret = {1, 2};
    // Copies the run from column 0 to 2, "ab". The owner recorded is the host window, not the
    // box's element.
    EXPECT_EQ(Send(WM_COMMAND, kEditCopy), 0);
    EXPECT_EQ(clipboard.text, "ab");
    ASSERT_FALSE(clipboard.owners.empty());
    EXPECT_EQ(clipboard.owners.back(), host.window);

    // A cut whose copy fails keeps the selection: nothing is lost.
    clipboard.failWrites = true;
    // The write fails, so the cut returns 0 but leaves the text and its selection in place.
    EXPECT_EQ(Send(WM_COMMAND, kEditCut), 0);
    EXPECT_EQ(box.Text(), "abc");
    EXPECT_EQ(box.GetSelectedText(), "ab");
}

TEST_F(EditBoxTest, NothingOfAPasswordIsCopied) {
    Make({.text = "secret", .inputMode = kEditPassword});
    box.anchor = {1, 0};
    box.caret = {1, 6};
    EXPECT_EQ(Send(WM_COMMAND, kEditCopy), 0);
    EXPECT_EQ(Send(WM_COMMAND, kEditCut), 0);
    // Password mode stops copy and cut before any write: the fake's write counter never moves.
    EXPECT_EQ(clipboard.writes, 0);
    EXPECT_EQ(box.Text(), "secret");
    // Text still sets and reads the real text.
    EXPECT_EQ(box.Text("other"), "other");
}

// ---- Mouse.

TEST_F(EditBoxTest, AClickPlacesTheCaretAtTheNearerEdge) {
    Make({.text = "ab中c"});
    // In "ab中c", 中 spans 12 to 24 with its midpoint at 18, so x 20 gives column 3 and x 14 gives
    // column 2; any x past the line's 30-pixel end gives column 4.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, TextPoint(20));  // right half of 中
    EXPECT_EQ(box.caret, (EditPosition{1, 3}));
    // A single press leaves no selection: the anchor follows the caret.
    EXPECT_EQ(box.anchor, box.caret);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, TextPoint(14));  // left half
    EXPECT_EQ(box.caret, (EditPosition{1, 2}));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, TextPoint(150));  // right of the line's end
    EXPECT_EQ(box.caret, (EditPosition{1, 4}));
    // On the border: the caret stays.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(11, 20));
    EXPECT_EQ(box.caret, (EditPosition{1, 4}));
}

TEST_F(EditBoxTest, ADragSelectsFromThePressPoint) {
    Make({.text = "abcdef"});
    // The press at 4 is past a's midpoint of 3, so it gives column 1. The move to 20 gives column
    // 3, which selects "bc".
    Send(WM_LBUTTONDOWN, MK_LBUTTON, TextPoint(4));
    // The wParam carries the box's own handle as the capture owner; only then does a move extend
    // the selection.
    Send(WM_MOUSEMOVE, box.GetHandle(), TextPoint(20));
    EXPECT_EQ(box.GetSelectedText(), "bc");
    // A move that is not the box's own capture selects nothing.
    Send(WM_MOUSEMOVE, 0, TextPoint(32));
    EXPECT_EQ(box.GetSelectedText(), "bc");
}

TEST_F(EditBoxTest, APasswordBoxSelectsNothingWithTheMouse) {
    Make({.text = "abcdef", .inputMode = kEditPassword});
    Send(WM_LBUTTONDOWN, MK_LBUTTON, TextPoint(4));
    Send(WM_MOUSEMOVE, box.GetHandle(), TextPoint(20));
    Send(WM_LBUTTONDOWN, DBLCLK_MARKER, TextPoint(4));
    // Neither a drag nor a double-click leaves a selection in a password box.
    EXPECT_EQ(box.anchor, box.caret);
}

TEST_F(EditBoxTest, ADoubleClickSelectsTheWord) {
    Make({.text = "ab12 cd"});
    Send(WM_LBUTTONDOWN, MK_LBUTTON, TextPoint(4));
    // Letters and digits together make the word, so a double-click in "ab12 cd" stops at the
    // space; it also marks the box as selecting whole words.
    Send(WM_LBUTTONDOWN, DBLCLK_MARKER, TextPoint(4));
    EXPECT_EQ(box.GetSelectedText(), "ab12");
    EXPECT_EQ(box.wordSelection, 1);
}

TEST_F(EditBoxTest, TheWheelScrollsOnlyAMultiLineTextThatDoesNotFit) {
    Make({.text = Lines(10), .multiLine = 1}, 100);
    // One notch of -120 scrolls three 15-pixel lines, 0 to -45. The next would reach -90, but it
    // stops at -65 = 85 - 150; a notch back up from -65 gives -20.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)));
    EXPECT_EQ(box.verticalOffset, -45);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)));
    EXPECT_EQ(box.verticalOffset, -65);  // never past the last line
    EXPECT_EQ(box.verticalBar.Position(), 65);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120));
    EXPECT_EQ(box.verticalOffset, -20);

    // Once the text fits, the offset goes back to 0 and the wheel leaves it there.
    box.Text("short");
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)));
    EXPECT_EQ(box.verticalOffset, 0);
}

TEST_F(EditBoxTest, TheScrollBarsMoveTheTextAndTheCaretWithIt) {
    Make({.text = Lines(10), .multiLine = 1}, 100);
    const RectF caret = box.caretRect;
    ASSERT_EQ(box.verticalBar.scrollCallback, &EditBox::ScrollVertical);
    // Writing the bar's position and firing its callback reproduces a thumb drag. The box takes
    // the negated position as its offset and moves the caret rectangle by the same amount.
    box.verticalBar.values.position = 30;
    box.verticalBar.FireScroll();  // as a drag of the thumb reports it
    EXPECT_EQ(box.verticalOffset, -30);
    EXPECT_EQ(box.caretRect.y, caret.y - 30);
    // The static handler can be called with the box's handle and a position directly: 4 scrolls
    // the text 4 pixels left.
    EditBox::ScrollHorizontal(box.GetHandle(), 4);
    EXPECT_EQ(box.horizontalOffset, -4);
    EXPECT_EQ(box.caretRect.x, caret.x - 4);
}

// ---- Context menu.

int g_menuShows = 0;
HWND g_menuOwner = nullptr;
// These record the last call of the show function; only g_menuShows is reset per test, and the
// other two are read only after a show was counted.
Handle g_menuBox = 0;
// Stands in for the function that shows the menu, so no real popup opens during the test.
void RecordMenu(PopupMenu&, HWND owner, Handle box) {
    ++g_menuShows;
    g_menuOwner = owner;
    g_menuBox = box;
}

struct MenuCase {
    const char* name;
    int inputMode;
    const char* text;
    bool selectAll;
    const char* clipboard;
    int shows;
    // Expected states of items 0, 1, 2 and 4 after the right click; item 3 is not checked.
    std::int32_t cut, copy, paste, selectAllState;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class EditContextMenuStates : public EditBoxFixture, public testing::WithParamInterface<MenuCase> {
protected:
    void SetUp() override {
        EditBoxFixture::SetUp();
        g_menuShows = 0;
        // SetEditMenuShow returns the function it replaces. TearDown puts that one back, so later
        // tests see the show function they started with.
        previous_ = SetEditMenuShow(&RecordMenu);
    }
    void TearDown() override {
        SetEditMenuShow(previous_);
        EditBoxFixture::TearDown();
    }
    EditMenuShow previous_ = nullptr;
};

TEST_P(EditContextMenuStates, ItemStates) {
    const MenuCase& c = GetParam();
    Make({.text = c.text, .inputMode = c.inputMode});
    clipboard.text = c.clipboard;
    // Select-all is sent as a command before the click, so cases with a selection have all of the
    // text selected.
    if (c.selectAll) Send(WM_COMMAND, kEditSelectAll);
    // The menu's item records are shared across cases; 99 is written first so a state the box
    // failed to set shows up as 99 instead of a value from an earlier case.
    for (MenuItemRecord& item : EditContextMenu().items) item.state = 99;
    // Releasing the right button over the text is what brings up the menu.
    Send(WM_RBUTTONUP, 0, TextPoint(1));
    EXPECT_EQ(g_menuShows, c.shows);
    if (c.shows == 0) return;
    EXPECT_EQ(g_menuOwner, host.window);
    EXPECT_EQ(g_menuBox, box.Self()) << "the commands are for the box";
    const std::vector<MenuItemRecord>& items = EditContextMenu().items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].state, c.cut);
    EXPECT_EQ(items[1].state, c.copy);
    EXPECT_EQ(items[2].state, c.paste);
    EXPECT_EQ(items[4].state, c.selectAllState);
}

// With no text and an empty clipboard, every checked item is -1. Clipboard text alone sets paste
// to 0, and a read-only box with a selection keeps copy at 0 but cut and paste at -1. A password
// box never shows the menu.
INSTANTIATE_TEST_SUITE_P(Cases, EditContextMenuStates,
                         testing::Values(MenuCase{"empty", 0, "", false, "", 1, -1, -1, -1, -1},
                                         MenuCase{"clipboard_text", 0, "", false, "x", 1, -1, -1, 0, -1},
                                         MenuCase{"selection", 0, "abc", true, "", 1, 0, 0, -1, 1},
                                         MenuCase{"read_only_selection", 1, "abc", true, "x", 1, -1, 0, -1, 1},
                                         MenuCase{"password", 2, "abc", false, "x", 0, 0, 0, 0, 0}),
                         [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

// ---- Input method.

TEST_F(EditBoxTest, RepeatedFocusNeverLosesTheWindowsInputContext) {
    // The fake's starting context stands for the window's own. The fake's Associate returns the
    // context it replaces, so a second take on the repeated focus would hand back nullptr, and the
    // window's own context would then never be restored.
    const HIMC own = ime.windowContext;
    Make({.inputMode = kEditInteger});
    Send(EM_SETFOCUS);
    Send(EM_SETFOCUS);
    EXPECT_EQ(ime.windowContext, nullptr);  // no IME while the box has the focus
    Send(EM_KILLFOCUS);
    Send(EM_KILLFOCUS);
    EXPECT_EQ(ime.windowContext, own);
    ASSERT_EQ(ime.associations.size(), 2u);  // taken once, given back once
    EXPECT_EQ(ime.associations[0].second, nullptr);
    EXPECT_EQ(ime.associations[1].second, own);
    EXPECT_EQ(ime.associations[1].first, host.window);
}

TEST_F(EditBoxTest, ANormalBoxLeavesTheInputMethodOn) {
    Make();
    Send(EM_SETFOCUS);
    Send(EM_KILLFOCUS);
    // In normal mode, neither gaining nor losing the focus calls Associate.
    EXPECT_TRUE(ime.associations.empty());
}

TEST_F(EditBoxTest, AnInputMethodResultIsFilteredLikeTypedText) {
    Make({.inputMode = kEditInteger});
    ime.result = "1中2";
    // GCS_RESULTSTR in lParam makes the box read the fake's result string; the integer filter
    // drops the double-byte character, as it would when typed.
    EXPECT_EQ(Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR), 0);
    EXPECT_EQ(box.Text(), "12");
}

// ---- The system caret.

HWND ThreadCaretWindow() {
    GUITHREADINFO info{};
    // GetGUIThreadInfo needs cbSize set before the call.
    info.cbSize = sizeof info;
    // A failed query returns -1 as a handle rather than nullptr, so it cannot pass for "no caret".
    if (!GetGUIThreadInfo(GetCurrentThreadId(), &info)) return reinterpret_cast<HWND>(-1);
    return info.hwndCaret;
}

TEST_F(EditBoxTest, TheThreadsCaretBelongsToTheFocusedBox) {
    Make();
    EditBox other;
    UseFakes(other);
    ASSERT_NE(other.Create(host.window, 10, 60, 200, 26), 0u);
    EXPECT_EQ(ThreadCaretWindow(), nullptr);  // none is made before a box has the focus

    host.host.SetFocus(box.GetHandle());
    // Both boxes are elements of the one host window, so the thread's caret belongs to that window
    // while either has the focus.
    EXPECT_EQ(ThreadCaretWindow(), host.window);
    host.host.SetFocus(other.GetHandle());
    EXPECT_EQ(ThreadCaretWindow(), host.window);
    // A box without the focus that goes leaves the focused box's caret alone.
    box.Destroy();
    EXPECT_EQ(ThreadCaretWindow(), host.window);
    other.Destroy();
    // Destroying the focused box removes the thread's caret.
    EXPECT_EQ(ThreadCaretWindow(), nullptr);
}

}  // namespace
