#pragma once
// A file of given bytes in a temp folder of its own, removed with the folder when it goes. Its
// path is wide, as the system calls that load or register such a file take it.
#include <cstdint>
#include <span>
#include <string>

#include "tests/support/TempFolder.h"

namespace testing_support {

class TempFile {
public:
    // The file is named stem + extension.
    TempFile(const wchar_t* stem, const wchar_t* extension, std::span<const std::uint8_t> content);

    const std::wstring& Path() const { return path_; }
    bool Written() const { return written_; }

private:
    TempFolder folder_;
    std::wstring path_;
    bool written_ = false;
};

}  // namespace testing_support
