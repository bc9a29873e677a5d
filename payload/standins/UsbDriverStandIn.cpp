// Stand-in for the USB driver installer: records how it was started, in "USBDrive.log" beside
// itself (UTF-8, first line the command line, second line the working folder), and exits 0.
#include <windows.h>

#include <string>

#include "runtime/ModulePath.h"

namespace {

std::string ToUtf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    // Empty text, or text that fails to convert, gives an empty string instead of a negative size.
    std::string result(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), result.data(), size, nullptr,
                            nullptr);
    return result;
}

std::wstring OwnFolder() {
    const std::wstring path = runtime::ModuleFilePath(nullptr);
    // The trailing separator is kept. When there is none, npos plus one is zero and the folder is
    // empty, so the log is opened relative to the working folder.
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring WorkingFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, folder.data());
    // The first call reports the size including the zero, and the second the length without it:
    // for C:\a that is 5, then 4. If the folder grew between the calls, the second result is not
    // below size and the text is left empty.
    folder.resize(length < size ? length : 0);
    return folder;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::string record = ToUtf8(GetCommandLineW()) + "\r\n" + ToUtf8(WorkingFolder()) + "\r\n";
    const std::wstring logPath = OwnFolder() + L"USBDrive.log";
    HANDLE file = CreateFileW(logPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == record.size() ? 0 : 1;
}
