/*
 * Makes a per-test folder under the temp path, named from the tag, the process id and a counter,
 * and deletes the whole tree when the TempFolder is destroyed. The file also holds small
 * whole-file read, write and existence helpers.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <atomic>

namespace testing_support {
namespace {

// Depth-first removal. Attributes are reset to normal first, so read-only entries can be deleted.
// Failures are ignored, and an entry that cannot be removed keeps its folder.
void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string child = path + "\\" + name;
            SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Runs even when the search finds nothing, so an empty or missing folder is handled the same
    // way.
    RemoveDirectoryA(path.c_str());
}

}  // namespace

TempFolder::TempFolder(const std::string& tag) {
    // The counter keeps folders of one process apart, even when they are made on different
    // threads. For example, tag "file" in process 1234 gives rt-file-1234-0, then rt-file-1234-1.
    static std::atomic<unsigned> counter{0};
    char temp[MAX_PATH];
    // GetTempPathA returns a path ending in a backslash, so the name is appended directly.
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "rt-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(counter++);
    // Clears anything left under the same name by an earlier process with the same id before the
    // folder is created.
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string ReadWholeFile(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    // The size comes from the low part of GetFileSize only. For an empty file the ReadFile call is
    // skipped.
    std::string content(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    if (!content.empty()) ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
    CloseHandle(file);
    // Keeps only the bytes actually read, so a short or failed read shrinks the result.
    content.resize(read);
    return content;
}

bool WriteWholeFile(const std::string& path, const std::string& content) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    // Success needs every byte written. Empty content writes nothing and still succeeds.
    return ok && written == content.size();
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace testing_support
