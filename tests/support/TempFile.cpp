/*
 * Puts a file named stem + extension in its own TempFolder and writes the bytes there. The name is
 * joined as ANSI, converted back to wide for Path(), and Written() records whether the write
 * succeeded.
 */
#include "tests/support/TempFile.h"

#include "toolkit/base/TextConversion.h"

namespace testing_support {

TempFile::TempFile(const wchar_t* stem, const wchar_t* extension, std::span<const std::uint8_t> content)
    : folder_("file") {
    const std::string path = folder_ / toolkit::WideToAnsi(std::wstring(stem) + extension);
    path_ = toolkit::AnsiToWide(path);
    written_ = WriteWholeFile(path, std::string(content.begin(), content.end()));
}

}  // namespace testing_support
