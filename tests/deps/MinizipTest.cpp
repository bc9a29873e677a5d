// The archive library builds for the target and reads back what it writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "unzip.h"
#include "zip.h"

namespace {

// GetTempPathA returns a folder path ending in a backslash, so the name is appended directly.
std::string TempPath(const char* name) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

TEST(Minizip, WritesAndReadsADeflatedEntry) {
    const std::string path = TempPath("minizip-roundtrip.zip");
    // 10000 identical bytes, which deflate compresses well, so a round trip really goes through
    // compression.
    const std::string content(10000, 'z');
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    // The entry is stored under a folder name, with deflate at its highest level and no extra
    // fields or comment.
    ASSERT_EQ(zipOpenNewFileInZip(zip, "dir/a.txt", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_BEST_COMPRESSION),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);

    unzFile unz = unzOpen(path.c_str());
    ASSERT_NE(unz, nullptr);
    ASSERT_EQ(unzGoToFirstFile(unz), UNZ_OK);
    char name[64];
    unz_file_info info{};
    ASSERT_EQ(unzGetCurrentFileInfo(unz, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
    EXPECT_STREQ(name, "dir/a.txt");
    EXPECT_EQ(info.compression_method, static_cast<uLong>(Z_DEFLATED));
    ASSERT_EQ(unzOpenCurrentFile(unz), UNZ_OK);
    // The buffer is 10 bytes larger than the content, so a read that returns exactly the content's
    // size shows the entry ended there rather than the buffer filling up.
    std::string back(content.size() + 10, '\0');
    EXPECT_EQ(unzReadCurrentFile(unz, back.data(), static_cast<unsigned>(back.size())),
              static_cast<int>(content.size()));
    back.resize(content.size());
    EXPECT_EQ(back, content);
    EXPECT_EQ(unzCloseCurrentFile(unz), UNZ_OK);
    unzClose(unz);
    // Removed so a later run starts with no archive there.
    DeleteFileA(path.c_str());
}

TEST(Minizip, MissingArchiveDoesNotOpen) { EXPECT_EQ(unzOpen(TempPath("no-such-archive.zip").c_str()), nullptr); }

}  // namespace
