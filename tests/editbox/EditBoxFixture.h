#pragma once
// A box on a test host (not layered: presents go to the host's stand-in window DC) with the fake
// measurer, clipboard and input method, and the keys the box reads held through the thread's
// keyboard state.
#include <gtest/gtest.h>

#include <vector>

#include "tests/editbox/EditFakes.h"
#include "tests/support/HostFixture.h"
#include "toolkit/controls/EditBox.h"

namespace edit_testing {

// The installer's install directory, in GBK.
inline const std::string kDirectory = "C:\\Program Files\\ZRL检测软件Z14\\";

// The keys are down for as long as the object lives; the thread's keyboard state is put back.
class HeldKeys {
public:
    explicit HeldKeys(const std::vector<int>& keys);
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE saved_[256]{};
};

class EditBoxFixture : public testing::Test {
protected:
    testing_support::TestHost host{300, 200};
    FakeMeasurer measurer;
    FakeClipboard clipboard;
    FakeIme ime;
    toolkit::EditBox box;

    void SetUp() override;
    void TearDown() override;

    // The box at (10, 10), 200 wide, with the fakes.
    toolkit::Handle Make(const toolkit::EditBoxOptions& options = {}, int height = 26);
    void UseFakes(toolkit::EditBox& other);
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return box.SendElementMessage(msg, wParam, lParam); }
    // A window point at x pixels into the text of a line (no scrolling), on that line's middle.
    LPARAM TextPoint(float x, int line = 1) const;
};

}  // namespace edit_testing
