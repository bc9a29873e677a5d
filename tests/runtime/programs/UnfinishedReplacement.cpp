// A program that the replacing-file tests kill mid-write: it starts replacing the file named first
// (a full path), writes part of the new content, sets the event named second and then waits to be
// killed (a minute at most), never committing.
#include <windows.h>

#include "runtime/ReplacingFile.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    runtime::ReplacingFile file(toolkit::AnsiToWide(argv[1]));
    const toolkit::KernelHandle written(OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]));
    if (!written || !file.Write("partial", 7)) return 1;
    SetEvent(written.Get());
    Sleep(60000);
    return 3;
}
