/*
 * Converts between zero-terminated ANSI byte texts and UTF-16 through the Win32 code-page calls.
 * Each conversion first asks for the size it needs, then converts into a buffer of exactly that
 * size.
 */
#include "toolkit/base/TextConversion.h"

#include <windows.h>

#include <cstring>

namespace toolkit {

std::wstring AnsiToWide(const char* text, std::optional<unsigned> codePage) {
    if (!text) return {};
    const UINT cp = codePage.value_or(CP_ACP);
    const int units = MultiByteToWideChar(cp, 0, text, -1, nullptr, 0);
    if (units <= 0) return {};
    std::wstring wide(static_cast<size_t>(units), L'\0');
    if (MultiByteToWideChar(cp, 0, text, -1, wide.data(), units) <= 0) return {};
    // The count from the -1 length includes the terminator, so trimming at the first zero drops
    // it: "ab" gives 3 units and ends as 2.
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
}

std::wstring AnsiToWide(const std::string& text, std::optional<unsigned> codePage) {
    return AnsiToWide(text.c_str(), codePage);
}

std::string WideToAnsi(const std::wstring& text, std::optional<unsigned> codePage) {
    const UINT cp = codePage.value_or(CP_ACP);
    const int bytes = WideCharToMultiByte(cp, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string ansi(static_cast<size_t>(bytes), '\0');
    if (WideCharToMultiByte(cp, 0, text.c_str(), -1, ansi.data(), bytes, nullptr, nullptr) <= 0) return {};
    ansi.resize(std::strlen(ansi.c_str()));
    return ansi;
}

std::wstring CopyWideString(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

int WideLength(const char* text) {
    if (!text) return -1;
    // The count includes the terminator, hence the minus one; a text the call cannot convert
    // counts 0 and also yields -1.
    return MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0) - 1;
}

}  // namespace toolkit
