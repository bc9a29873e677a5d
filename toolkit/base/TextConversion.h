#pragma once
// Texts of the program are zero-terminated byte strings in the ANSI code page (GBK for the
// Chinese texts); GDI+ and the wide window functions get UTF-16. Both conversions stop at the
// first zero, as the zero-terminated texts do.
#include <optional>
#include <string>

namespace toolkit {

// UTF-16 form of an ANSI text; empty when the text cannot be converted.
std::wstring AnsiToWide(const std::string& text, std::optional<unsigned> codePage = std::nullopt);
std::wstring AnsiToWide(const char* text, std::optional<unsigned> codePage = std::nullopt);

// ANSI form of a UTF-16 text, up to its first zero; empty when it cannot be converted.
std::string WideToAnsi(const std::wstring& text, std::optional<unsigned> codePage = std::nullopt);

// Copy of the zero-terminated UTF-16 string at an address (empty for a null address).
std::wstring CopyWideString(const wchar_t* text);

// Number of UTF-16 units of an ANSI text; -1 for a missing (null) text.
int WideLength(const char* text);

}  // namespace toolkit
