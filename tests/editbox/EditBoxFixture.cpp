/*
 * Implements the edit-box test fixture. SetUp starts the toolkit, Make gives the box the fakes
 * before creating it on the host, and TearDown destroys the box and then drains the message queue.
 * HeldKeys marks keys as pressed for its lifetime.
 */
#include "tests/editbox/EditBoxFixture.h"

#include <algorithm>
#include <iterator>

#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;

namespace edit_testing {

HeldKeys::HeldKeys(const std::vector<int>& keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::copy(std::begin(saved_), std::end(saved_), std::begin(state));
    // 0x80 is the bit that marks a key as down; every other key keeps its saved state.
    for (const int key : keys) state[key] |= 0x80;
    SetKeyboardState(state);
}

HeldKeys::~HeldKeys() { SetKeyboardState(saved_); }

void EditBoxFixture::SetUp() { InitToolkit(); }

void EditBoxFixture::TearDown() {
    box.Destroy();
    testing_support::DrainQueue();
}

void EditBoxFixture::UseFakes(EditBox& other) {
    other.SetMeasurer(&measurer);
    other.SetClipboard(&clipboard);
    other.SetIme(&ime);
}

Handle EditBoxFixture::Make(const EditBoxOptions& options, int height) {
    UseFakes(box);
    return box.Create(host.window, 10, 10, 200, height, options);
}

LPARAM EditBoxFixture::TextPoint(float x, int line) const {
    const float top = box.buffer.GetLineRect(line).y + static_cast<float>(box.buffer.LineHeight()) / 2;
    // The offsets of the text area and the layout are added, then the result is truncated to whole
    // pixels for MAKELPARAM.
    return MAKELPARAM(Trunc(box.EP_RECT.x + box.layout.x + x), Trunc(box.EP_RECT.y + box.layout.y + top));
}

}  // namespace edit_testing
