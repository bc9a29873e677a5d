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

// Stands for the key going up after its character, in a case's characters.
constexpr WPARAM kKeyUp = ~WPARAM{0};

// What arrives as WM_CHAR, after an input method's result when one is given.
struct TypedCase {
    const char* name;
    const char* imeResult;  // nullptr: none
    std::vector<WPARAM> characters;
    const char* text;       // the box's text afterwards, GBK
    int beeps;
};

class EditBoxTyped : public EditBoxOnHost, public testing::WithParamInterface<TypedCase> {};

TEST_P(EditBoxTyped, InsertsTheCharacterInTheCodePage) {
    const TypedCase& c = GetParam();
    const testing_support::BeepRecorder beeps;
    ASSERT_TRUE(beeps.Installed());
    if (c.imeResult) {
        ime.result = c.imeResult;
        Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    }
    for (const WPARAM character : c.characters) {
        if (character == kKeyUp) Send(WM_KEYUP, 'A', static_cast<LPARAM>(0xC0000001u));
        else Send(WM_CHAR, character);
    }
    EXPECT_EQ(box.Text(), c.text);
    EXPECT_EQ(box.caret, (EditPosition{1, static_cast<int>(AnsiToWide(c.text).size())}));
    EXPECT_EQ(testing_support::BeepRecorder::Beeps().size(), static_cast<size_t>(c.beeps));
}

// "中" is D6 D0 in code page 936 and U+4E2D; "é" (U+00E9) is A8 A6, and E9 alone is a lead byte;
// Hangul is not in the code page.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditBoxTyped,
    testing::Values(TypedCase{"Ascii", nullptr, {'a', 'b'}, "ab", 0},
                    TypedCase{"DoubleBytePairAsTwoCharacters", nullptr, {0xD6, 0xD0, 'a'}, "中a", 0},
                    TypedCase{"Utf16Character", nullptr, {0x4E2D, 0x6587}, "中文", 0},
                    TypedCase{"AccentedLetterOfAKey", nullptr, {0xE9, kKeyUp, 't', kKeyUp}, "ét", 0},
                    TypedCase{"CharacterOutsideTheCodePage", nullptr, {'a', 0xD55C, 'b'}, "ab", 1},
                    TypedCase{"InputMethodResultThenTheSystemsCharacters", "中a", {0x4E2D, 'a', 'b'}, "中ab", 0}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

}  // namespace
