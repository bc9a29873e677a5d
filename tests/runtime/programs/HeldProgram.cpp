// A program that the launch tests start: it waits until the test sets the event named first (a
// minute at most), writes into the file named last whether it was let go or gave up, and then sets
// the event named second. While the test holds the first event the program certainly runs.
#include <windows.h>

#include <cstring>

#include "toolkit/base/WinOwners.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const toolkit::KernelHandle held(OpenEventA(SYNCHRONIZE, FALSE, argv[1]));
    const toolkit::KernelHandle finished(OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]));
    const bool released = held && WaitForSingleObject(held.Get(), 60000) == WAIT_OBJECT_0;
    const char* const outcome = released ? "released" : "gave up";
    {
        const toolkit::KernelHandle file(
            CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (file) WriteFile(file.Get(), outcome, static_cast<DWORD>(std::strlen(outcome)), &written, nullptr);
    }
    if (finished) SetEvent(finished.Get());
    return released ? 0 : 1;
}
