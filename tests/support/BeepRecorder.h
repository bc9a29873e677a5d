#pragma once
// MessageBeep replaced while the recorder lives: each beep's type is kept and none is sounded.
#include <windows.h>

#include <vector>

#include "tests/support/ImportSpy.h"

namespace testing_support {

class BeepRecorder {
public:
    BeepRecorder();
    BeepRecorder(const BeepRecorder&) = delete;
    BeepRecorder& operator=(const BeepRecorder&) = delete;

    bool Installed() const { return spy_.Installed(); }
    static std::vector<UINT>& Beeps();

private:
    ImportSpy spy_;
};

}  // namespace testing_support
