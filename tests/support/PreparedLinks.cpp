/*
 * Opens a path and asks the system for the final path it reaches, every link followed, then
 * compares two such final paths case-insensitively to tell where a name leads.
 */
#include "tests/support/PreparedLinks.h"

#include <windows.h>

#include "toolkit/base/TextConversion.h"

namespace testing_support {

std::wstring FinalPathOf(const std::string& path) {
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder as well as a file, so links to
    // folders resolve too.
    const HANDLE handle =
        CreateFileW(toolkit::AnsiToWide(path).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    std::wstring final(MAX_PATH * 4, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    CloseHandle(handle);
    // GetFinalPathNameByHandleW returns 0 on failure and a size at least the buffer's when the
    // path does not fit. Both cases leave an empty result.
    final.resize(length < final.size() ? length : 0);
    return final;
}

bool LeadsTo(const std::string& name, const std::string& place) {
    const std::wstring reached = FinalPathOf(name);
    // An empty first path returns false, so two names that reach nothing never count as leading to
    // the same place.
    return !reached.empty() &&
           CompareStringOrdinal(reached.c_str(), -1, FinalPathOf(place).c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace testing_support
