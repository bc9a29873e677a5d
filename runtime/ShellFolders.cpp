/*
 * Looks up six folders through shell or system calls, each into a MAX_PATH buffer, and gives the
 * path with a trailing backslash, or empty when the call fails or the path would not fit.
 */
#include "runtime/ShellFolders.h"

#include <windows.h>
#include <shlobj.h>

#include "runtime/AnsiPath.h"

namespace runtime {
namespace {

std::string ShellFolder(int csidl) {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

std::string SystemFolder() {
    char path[MAX_PATH] = {};
    // GetSystemDirectoryA gives 0 on failure and, when the buffer is too small, the size it needs,
    // so any length from MAX_PATH up means no path was copied.
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::string() : std::string(path, length);
}

std::string WindowsFolder() {
    char path[MAX_PATH] = {};
    const UINT length = GetSystemWindowsDirectoryA(path, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::string() : std::string(path, length);
}

std::string TempFolder() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(MAX_PATH + 1, path);
    return length == 0 || length > MAX_PATH ? std::string() : std::string(path, length);
}

}  // namespace

std::string SpecialFolder(SpecialFolderKind kind) {
    std::string path;
    // A kind outside these cases matches none and leaves the path empty.
    switch (kind) {
        case SpecialFolderKind::Desktop: path = ShellFolder(CSIDL_DESKTOPDIRECTORY); break;
        case SpecialFolderKind::StartMenuPrograms: path = ShellFolder(CSIDL_PROGRAMS); break;
        case SpecialFolderKind::System: path = SystemFolder(); break;
        case SpecialFolderKind::Temp: path = TempFolder(); break;
        case SpecialFolderKind::Windows: path = WindowsFolder(); break;
        case SpecialFolderKind::Profile: path = ShellFolder(CSIDL_PROFILE); break;
    }
    return WithTrailingBackslash(path);
}

}  // namespace runtime
