#pragma once
// Small archives made by the tests with minizip's writer.
#include <string>
#include <vector>

namespace testing_support {

struct ZipEntry {
    std::string name;  // bytes as stored in the archive
    std::string data;
    bool stored = false;     // no compression, so the data appears verbatim in the archive
    bool utf8Name = false;   // sets the UTF-8 name flag
    unsigned long externalAttributes = 0;  // e.g. FILE_ATTRIBUTE_DIRECTORY (0x10)
};

bool BuildZip(const std::string& path, const std::vector<ZipEntry>& entries);

// Flips one byte of the first occurrence of the marker in the file; false when it is not found.
bool CorruptFileAt(const std::string& path, const std::string& marker);

}  // namespace testing_support
