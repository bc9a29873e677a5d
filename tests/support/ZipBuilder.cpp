/*
 * Writes test archives entry by entry through minizip's writer, each entry stored or deflated with
 * optional UTF-8 and attribute fields. CorruptFileAt damages a file in place by flipping the first
 * byte of a marker found in it.
 */
#include "tests/support/ZipBuilder.h"

#include "tests/support/TempFolder.h"
#include "zip.h"

namespace testing_support {

bool BuildZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        // Bit 11 of the general-purpose flags is the zip format's UTF-8 name flag.
        const uLong flags = entry.utf8Name ? (1u << 11) : 0;
        zip_fileinfo info{};
        info.external_fa = entry.externalAttributes;
        // Once a step fails, `ok` short-circuits every later call, so the remaining entries are
        // skipped but the archive is still closed. Stored entries use method 0; others use raw
        // deflate (negative window bits).
        ok = ok && zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        entry.stored ? 0 : Z_DEFLATED, entry.stored ? 0 : Z_DEFAULT_COMPRESSION,
                                        0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 20,
                                        flags) == ZIP_OK;
        // An empty entry skips the write and only opens and closes its record.
        ok = ok && (entry.data.empty() || zipWriteInFileInZip(zip, entry.data.data(),
                                                               static_cast<unsigned>(entry.data.size())) == ZIP_OK);
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose is called even after a failure, so the file handle is always released.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool CorruptFileAt(const std::string& path, const std::string& marker) {
    std::string content = testing_support::ReadWholeFile(path);
    const std::size_t at = content.find(marker);
    if (at == std::string::npos) return false;
    // XOR with 0x55 always changes the byte: 'P' (0x50), for example, becomes 0x05.
    content[at] = static_cast<char>(content[at] ^ 0x55);
    return testing_support::WriteWholeFile(path, content);
}

}  // namespace testing_support
