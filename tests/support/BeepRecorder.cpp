/*
 * Records MessageBeep calls instead of sounding them. The constructor has an ImportSpy route
 * user32's MessageBeep to RecordBeep, then empties the static list that RecordBeep appends to.
 */
#include "tests/support/BeepRecorder.h"

namespace testing_support {
namespace {

BOOL WINAPI RecordBeep(UINT type) {
    BeepRecorder::Beeps().push_back(type);
    return TRUE;
}

}  // namespace

BeepRecorder::BeepRecorder() : spy_("user32.dll", "MessageBeep", reinterpret_cast<void*>(&RecordBeep)) {
    Beeps().clear();
}

std::vector<UINT>& BeepRecorder::Beeps() {
    static std::vector<UINT> beeps;
    return beeps;
}

}  // namespace testing_support
