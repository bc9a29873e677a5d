/*
 * Finds the last backslash of an ANSI path by stepping through whole characters with CharNextExA,
 * so a double-byte character whose second byte is 0x5C is never taken for a separator. The
 * trailing-backslash test and the append both build on that search.
 */
#include "runtime/AnsiPath.h"

#include <windows.h>

namespace runtime {

std::size_t FindLastBackslash(const std::string& path) {
    std::size_t last = std::string::npos;
    const char* const begin = path.c_str();
    for (const char* p = begin; *p;) {
        if (*p == '\\') last = static_cast<std::size_t>(p - begin);
        const char* next = CharNextExA(CP_ACP, p, 0);
        if (next == p) break;
        p = next;
    }
    return last;
}

bool EndsWithBackslash(const std::string& path) {
    return !path.empty() && FindLastBackslash(path) == path.size() - 1;
}

std::string WithTrailingBackslash(const std::string& path) {
    if (path.empty() || EndsWithBackslash(path)) return path;
    return path + '\\';
}

}  // namespace runtime
