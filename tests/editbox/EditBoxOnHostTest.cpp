// A box on an attached host: keys, characters and input-method results reach it through the
// window, as the host routes them to the focused element.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/editbox/EditFakes.h"
#include "tests/support/BeepRecorder.h"
#include "tests/support/HostTestWindow.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;

namespace {

class EditBoxOnHost : public testing::Test {
protected:
    testing_support::TestWindow window{300, 200};
    HostWindow host;
    edit_testing::FakeMeasurer measurer;
    edit_testing::FakeIme ime;
    EditBox box;

    void SetUp() override {
        InitToolkit();
        ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x336699, 0, std::nullopt, std::nullopt, std::nullopt, false));
        box.SetMeasurer(&measurer);
        box.SetIme(&ime);
        ASSERT_NE(box.Create(window.hwnd, 10, 10, 200, 26), 0u);
        host.SetFocus(box.GetHandle());
    }
    void TearDown() override { box.Destroy(); }
    LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam = 0) { return SendMessageW(window.hwnd, msg, wParam, lParam); }
};

TEST_F(EditBoxOnHost, TypingThroughTheWindowReachesTheFocusedBox) {
    Send(WM_CHAR, 'a');
    Send(WM_CHAR, 'c');
    Send(WM_KEYDOWN, VK_LEFT);
    Send(WM_CHAR, 'b');
    EXPECT_EQ(box.Text(), "abc");
}

TEST_F(EditBoxOnHost, AnInputMethodResultIsInsertedOnceAndNotPassedOn) {
    // The euro sign is one byte of code page 936 above 0x7F: as WM_CHAR it would never arrive.
    const struct {
        const char* result;
        int characters;
    } cases[] = {{"ab中", 3}, {"\x80", 1}, {"a\x80", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        box.Text("");
        ime.result = c.result;
        const int passedOn = window.log.Count(WM_IME_COMPOSITION);
        EXPECT_EQ(Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR), 0);
        EXPECT_EQ(box.Text(), c.result);
        // Passed on, the window's own procedure would make WM_CHAR of the whole result again.
        EXPECT_EQ(window.log.Count(WM_IME_COMPOSITION), passedOn);
        EXPECT_EQ(box.caret, (EditPosition{1, c.characters}));
    }
}

TEST_F(EditBoxOnHost, ASingleByteResultIsLeftToTheCharacters) {
    ime.result = "cd";
    Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(window.log.Count(WM_IME_COMPOSITION), 1);
}

// Stand for other input than a character in a case's characters: the key going up after its
// character, a key the input method processes going down, and the input method's result.
constexpr WPARAM kKeyUp = ~WPARAM{0};
constexpr WPARAM kProcessKey = ~WPARAM{1};
constexpr WPARAM kImeResult = ~WPARAM{2};

// What arrives as WM_CHAR, with the other input in its place.
struct TypedCase {
    const char* name;
    const char* imeResult;  // the result kImeResult delivers; nullptr: none
    std::vector<WPARAM> characters;
    const char* text;       // the box's text afterwards, in the box's code page
    int beeps;
    UINT codePage = CP_ACP;  // the code page the box takes characters in
};

class EditBoxTyped : public EditBoxOnHost, public testing::WithParamInterface<TypedCase> {};

TEST_P(EditBoxTyped, InsertsTheCharacterInTheCodePage) {
    const TypedCase& c = GetParam();
    const testing_support::BeepRecorder beeps;
    ASSERT_TRUE(beeps.Installed());
    box.SetTypedCodePage(c.codePage);
    ime.result = c.imeResult ? c.imeResult : "";
    for (const WPARAM character : c.characters) {
        if (character == kKeyUp) Send(WM_KEYUP, 'A', static_cast<LPARAM>(0xC0000001u));
        else if (character == kProcessKey) Send(WM_KEYDOWN, VK_PROCESSKEY, 1);
        else if (character == kImeResult) Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
        else Send(WM_CHAR, character);
    }
    EXPECT_EQ(box.Text(), c.text);
    // The box counts its characters in the system's code page, whatever the bytes came from.
    EXPECT_EQ(box.caret, (EditPosition{1, static_cast<int>(AnsiToWide(c.text).size())}));
    EXPECT_EQ(testing_support::BeepRecorder::Beeps().size(), static_cast<size_t>(c.beeps));
}

// "中" is D6 D0 in code page 936 and U+4E2D; "é" (U+00E9) is A8 A6, and E9 alone is a lead byte;
// Hangul is not in the code page. In UTF-8 "é" is C3 A9, "中" E4 B8 AD and U+1F600 (the pair
// D83D DE00) F0 9F 98 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditBoxTyped,
    testing::Values(TypedCase{"Ascii", nullptr, {'a', 'b'}, "ab", 0},
                    TypedCase{"DoubleBytePairAsTwoCharacters", nullptr, {0xD6, 0xD0, 'a'}, "中a", 0},
                    TypedCase{"Utf16Character", nullptr, {0x4E2D, 0x6587}, "中文", 0},
                    TypedCase{"AccentedLetterOfAKey", nullptr, {0xE9, kKeyUp, 't', kKeyUp}, "ét", 0},
                    TypedCase{"CharacterOutsideTheCodePage", nullptr, {'a', 0xD55C, 'b'}, "ab", 1},
                    TypedCase{"InputMethodResultThenTheSystemsCharacters", "中a", {kImeResult, 0x4E2D, 'a', 'b'},
                              "中ab", 0},
                    TypedCase{"HeldByteBeforeAnInputMethodResult", "中", {0xE9, kImeResult, kProcessKey, 0x4E2D},
                              "é中", 0},
                    TypedCase{"Utf8CodePageTakesEveryCharacter", nullptr, {0xE9, 0x4E2D, 0xD83D, 0xDE00, 'a', 0xD55C},
                              "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80" "a\xED\x95\x9C", 0, CP_UTF8},
                    TypedCase{"RepeatEndsAtTheInputMethodsNextKey", "中",
                              {kImeResult, kProcessKey, kProcessKey, 0x4E2D}, "中中", 0}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

}  // namespace
