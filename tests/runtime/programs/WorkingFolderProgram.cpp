// A program that the launch and registration tests start, to see where it was started:
//   working_folder_program OUTPUT [EVENT]
// writes its working folder (ANSI) into OUTPUT, then sets the event EVENT when one is named.
// Exits 0 when the folder was written, 1 when not, 2 for a wrong command line.
#include <windows.h>

#include <string>

#include "toolkit/base/WinOwners.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return 2;
    const DWORD size = GetCurrentDirectoryA(0, nullptr);
    std::string folder(size, '\0');
    folder.resize(GetCurrentDirectoryA(size, folder.data()));
    bool written = false;
    {
        const toolkit::KernelHandle file(
            CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD count = 0;
        written = file && !folder.empty() &&
                  WriteFile(file.Get(), folder.data(), static_cast<DWORD>(folder.size()), &count, nullptr) &&
                  count == folder.size();
    }
    if (argc == 3) {
        const toolkit::KernelHandle done(OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]));
        if (done) SetEvent(done.Get());
    }
    return written ? 0 : 1;
}
