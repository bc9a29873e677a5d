#include "runtime/Files.h"

#include <windows.h>

#include <algorithm>

namespace runtime {

bool WriteBytesToFile(const std::string& path, const void* bytes, std::size_t size) {
    if (!bytes && size != 0) return false;
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const char* next = static_cast<const char*>(bytes);
    std::size_t left = size;
    bool ok = true;
    while (ok && left > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
        DWORD written = 0;
        ok = WriteFile(file, next, chunk, &written, nullptr) && written == chunk;
        next += chunk;
        left -= chunk;
    }
    return CloseHandle(file) && ok;
}

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }

bool MakeDirectory(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != FALSE; }

}  // namespace runtime
