#pragma once
// Paths of the program are ANSI byte strings. In GBK a trail byte can be 0x5C, the backslash, so
// separators are found by walking characters with the system's DBCS rules, never byte by byte.
#include <cstddef>
#include <string>

namespace runtime {

// Offset of the last backslash that is a character of its own, or std::string::npos.
std::size_t FindLastBackslash(const std::string& path);

// True when the last character (not merely the last byte) is a backslash.
bool EndsWithBackslash(const std::string& path);

// The path with a backslash appended unless it already ends in one; an empty path stays empty.
std::string WithTrailingBackslash(const std::string& path);

}  // namespace runtime
