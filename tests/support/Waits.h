#pragma once
// The bound of every wait of the tests. A wait ends when what it awaits has come, and at once when
// that can no longer come (the thread or the process that was to bring it ended, the timer that
// was to tick is gone); no time decides it. Only a fault can leave a wait without either, and
// kHangMs then ends it with the name of what never came, before the test wrapper ends the hung
// program (scripts/wine-test-program.sh, 110 s into ctest's 120 s) with no such word.
#include <windows.h>

#include <functional>
#include <string>

namespace testing_support {

// Nothing these tests await takes a tenth of this, even at a load of twice the machine's cores.
inline constexpr DWORD kHangMs = 60000;

// Ends the program, as a failure that names what the test waited for in vain: a thread of the
// test may still hold the test's objects, so the test cannot go on.
[[noreturn]] void EndHungTest(const std::string& what);

// Dispatches the calling thread's messages until `done` holds, waking for each new message and,
// for a condition that another thread changes, every few milliseconds; a fault that keeps it from
// holding ends the program with `what` after kHangMs.
void PumpUntil(const std::function<bool()>& done, const std::string& what);

// Waits for the handle (a process, a thread, an event) without handling messages; false, with a
// failure that names `what`, when it was not signalled within kHangMs.
bool AwaitHandle(HANDLE handle, const std::string& what);

}  // namespace testing_support
