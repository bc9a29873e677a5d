// Each edition's application archive, read back with minizip as the installer's extraction reads it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "EditionTable.h"
#include "tests/support/TempFile.h"
#include "toolkit/base/TextConversion.h"
#include "unzip.h"

namespace {

using testing_support::TempFile;

struct Entry {
    std::string name;
    unsigned long method = 0;
    unsigned long externalAttributes = 0;
    unsigned long madeByHost = 0;
    unsigned long crc = 0;
    unsigned long size = 0;
    bool readWhole = false;  // every byte inflated and its CRC checked
    std::string head;        // its first two bytes
};

// Writes the archive to a temporary file because unzOpen takes a path, which it passes as ANSI. It
// gives an empty list when the file can't be written or opened, so the callers' name and size
// checks fail instead of crashing. The walk stops at the first record whose info can't be read and
// keeps the entries read so far.
std::vector<Entry> ReadEntries(payload::Bytes archive) {
    std::vector<Entry> entries;
    TempFile file(L"payload-archive", L".zip", archive);
    if (!file.Written()) return entries;
    unzFile zip = unzOpen(toolkit::WideToAnsi(file.Path()).c_str());
    if (!zip) return entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[256];
        unz_file_info info{};
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        // The high byte of the made-by version is the host system: a made-by value of 0x0014 gives
        // 0 here, the MS-DOS host the first test expects.
        Entry entry{name, info.compression_method, info.external_fa, info.version >> 8, info.crc,
                    info.uncompressed_size, false, {}};
        if (unzOpenCurrentFile(zip) == UNZ_OK) {
            std::vector<char> buffer(65536);
            unsigned long total = 0;
            int read;
            while ((read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
                // Only the first chunk fills head, so an empty entry keeps an empty head, and a
                // one-byte entry keeps one byte.
                if (total == 0) entry.head.assign(buffer.data(), read >= 2 ? 2 : read);
                total += static_cast<unsigned long>(read);
            }
            // Closing checks the CRC of what was read.
            entry.readWhole = unzCloseCurrentFile(zip) == UNZ_OK && read == 0 && total == info.uncompressed_size;
        }
        entries.push_back(entry);
    }
    unzClose(zip);
    return entries;
}

// Fourteen names. The tests below rely on the indices: USBDrive.exe at 3, the edition's
// application at 12 and the uninstaller at 13.
std::vector<std::string> ExpectedOrder(const char* applicationExecutable) {
    return {"config.ini",  "engines.dat", "readme.txt", "USBDrive.exe",        "units.xml",
            "help.chm",    "history.log", "sensors.csv", "curves.dat",         "report.tpl",
            "zh-CN.lng",   "calibration.dat", applicationExecutable, "uninst.exe"};
}

TEST(ApplicationArchive, HoldsTheEntriesInExtractionOrderDeflatedFlatWithTheArchiveAttribute) {
    for (const ExpectedEdition& expected : kExpectedEditions) {
        SCOPED_TRACE(expected.values.version);
        const payload::Bytes archive = expected.edition().applicationArchive;
        ASSERT_GE(archive.size(), 4u);
        // The local file header signature opens every zip archive that starts with a file entry.
        EXPECT_EQ(std::string(archive.begin(), archive.begin() + 4), "PK\x03\x04");  // what extraction checks first

        const std::vector<Entry> entries = ReadEntries(archive);
        std::vector<std::string> names;
        for (const Entry& entry : entries) names.push_back(entry.name);
        EXPECT_EQ(names, ExpectedOrder(expected.values.applicationExecutable));
        for (const Entry& entry : entries) {
            SCOPED_TRACE(entry.name);
            EXPECT_EQ(entry.method, static_cast<unsigned long>(Z_DEFLATED));
            // An exact match, so any other attribute bit, or host-specific bits in the upper 16,
            // fails.
            EXPECT_EQ(entry.externalAttributes, static_cast<unsigned long>(FILE_ATTRIBUTE_ARCHIVE));
            EXPECT_EQ(entry.madeByHost, 0u);  // MS-DOS attributes, as Windows reads them
            // No separator in any name, so each entry extracts straight into the target folder.
            EXPECT_EQ(entry.name.find_first_of("/\\"), std::string::npos);
            EXPECT_TRUE(entry.readWhole);
        }
    }
}

// It reads one edition only, because the other test shows the editions share their first twelve
// entries.
TEST(ApplicationArchive, ExercisesExtractionWithVariedContent) {
    const std::vector<Entry> entries = ReadEntries(payload::Edition14_5_0_1().applicationArchive);
    ASSERT_EQ(entries.size(), 14u);
    bool empty = false, large = false;
    for (const Entry& entry : entries) {
        empty |= entry.size == 0;
        // One empty entry and one over two million bytes, so extraction is checked both at zero
        // length and across many 64 KiB chunks.
        large |= entry.size > 2'000'000;
    }
    EXPECT_TRUE(empty);
    EXPECT_TRUE(large);
    // The programs are real programs of the target: USBDrive.exe, the application, the uninstaller.
    for (size_t index : {3u, 12u, 13u}) EXPECT_EQ(entries[index].head, "MZ") << entries[index].name;
    EXPECT_EQ(entries[0].head, "; ");  // a text file stays text
}

// Index 12 is the application and 13 the uninstaller, in the order ExpectedOrder gives. Equal CRCs
// on the first twelve show those files are identical in both editions.
TEST(ApplicationArchive, EditionsDifferOnlyInTheApplicationAndItsUninstaller) {
    const std::vector<Entry> first = ReadEntries(payload::Edition14_5_0_1().applicationArchive);
    const std::vector<Entry> second = ReadEntries(payload::Edition14_0_0_4().applicationArchive);
    ASSERT_EQ(first.size(), 14u);
    ASSERT_EQ(second.size(), 14u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(first[i].name, second[i].name);
        EXPECT_EQ(first[i].crc, second[i].crc) << first[i].name;
    }
    EXPECT_NE(first[12].crc, second[12].crc);
    EXPECT_NE(first[13].crc, second[13].crc);
}

}  // namespace
