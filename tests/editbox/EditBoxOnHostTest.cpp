// A box on an attached host: keys, characters and input-method results reach it through the
// window, as the host routes them to the focused element.
#include <gtest/gtest.h>

#include <optional>

#include "tests/editbox/EditFakes.h"
#include "tests/support/HostTestWindow.h"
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

}  // namespace
