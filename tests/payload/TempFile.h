/*
 * Writes the given bytes to a new file in the temp folder and deletes it when the object goes. The
 * name joins the stem, this process's id and a counter shared by all calls in the process, so test
 * processes running side by side, and repeated calls in one process, get different names. Copying
 * is deleted so that only one object deletes the file. Written reports whether every byte was
 * stored.
 */
#pragma once
// A file in the temp folder under a name no other test process uses, removed when it goes.
#include <windows.h>

#include <atomic>
#include <string>

#include "payload/Edition.h"

class TempFile {
public:
    TempFile(const wchar_t* stem, const wchar_t* extension, payload::Bytes content) {
        // The counter is atomic, so two threads of one process making temp files at once still
        // take different numbers.
        static std::atomic<int> counter{0};
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        path_ = std::wstring(folder) + stem + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(counter++) + extension;
        HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        // If the file cannot be made, written_ stays false, but the path is still set.
        if (file == INVALID_HANDLE_VALUE) return;
        DWORD written = 0;
        written_ = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                   written == content.size();
        CloseHandle(file);
    }
    ~TempFile() { DeleteFileW(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::wstring& Path() const { return path_; }
    bool Written() const { return written_; }

private:
    std::wstring path_;
    bool written_ = false;
};
