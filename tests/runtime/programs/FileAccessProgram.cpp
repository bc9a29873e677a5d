// A program the held-file tests start, to try a file as another process of the same user would:
//   file_access_program read|write|rename|delete PATH
// Exits 0 when the system let it do it, 1 when it was refused, 2 for a wrong command line.
#include <windows.h>

#include <cstring>
#include <string>

#include "toolkit/base/WinOwners.h"

namespace {

bool Opens(const char* path, DWORD access) {
    const toolkit::KernelHandle file(CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string action = argv[1];
    const char* const path = argv[2];
    bool done = false;
    if (action == "read") {
        done = Opens(path, GENERIC_READ);
    } else if (action == "write") {
        done = Opens(path, GENERIC_WRITE);
    } else if (action == "rename") {
        done = MoveFileExA(path, (std::string(path) + ".renamed").c_str(), 0) != FALSE;
    } else if (action == "delete") {
        done = DeleteFileA(path) != FALSE;
    } else {
        return 2;
    }
    return done ? 0 : 1;
}
