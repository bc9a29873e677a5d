/*
 * Locates the installer's temporary archive under the temp folder: TempFolder gives the folder,
 * ArchiveFolders lists its directories named with the installer's prefix, and HeldArchive returns
 * the archive file in the first of them that has one.
 */
#include "tests/installation/TemporaryArchive.h"

#include <windows.h>

#include "installer/InstallerTexts.h"
#include "toolkit/base/TextConversion.h"

namespace installation {

std::wstring TempFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // A return above MAX_PATH is the size a longer path would need, so such a path gives an empty
    // string, as does a failure.
    return length == 0 || length > MAX_PATH ? std::wstring() : std::wstring(folder, length);
}

std::vector<std::wstring> ArchiveFolders() {
    std::vector<std::wstring> folders;
    const std::wstring temp = TempFolder();
    if (temp.empty()) return folders;
    // GetTempPathW's result ends in a backslash, so names are joined straight on.
    const std::wstring pattern = temp + toolkit::AnsiToWide(installer::kTemporaryArchiveFolderPrefix) + L"*";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return folders;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) folders.push_back(temp + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return folders;
}

std::wstring HeldArchive() {
    const std::wstring name = toolkit::AnsiToWide(installer::kTemporaryArchive);
    for (const std::wstring& folder : ArchiveFolders()) {
        const std::wstring archive = folder + L"\\" + name;
        if (GetFileAttributesW(archive.c_str()) != INVALID_FILE_ATTRIBUTES) return archive;
    }
    return {};
}

}  // namespace installation
