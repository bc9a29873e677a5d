// Files, folders and the special folders.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "runtime/AnsiPath.h"
#include "runtime/Files.h"
#include "runtime/ShellFolders.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempFolder;

TEST(Files, WriteCreatesOrTruncatesAndReportsFailure) {
    const TempFolder temp("files");
    const std::string path = temp / "payload.bin";
    const std::string longer(100000, 'x');
    EXPECT_TRUE(runtime::WriteBytesToFile(path, longer.data(), longer.size()));
    EXPECT_EQ(ReadWholeFile(path), longer);
    const char shorter[] = {'a', '\0', 'b'};
    EXPECT_TRUE(runtime::WriteBytesToFile(path, shorter, sizeof shorter));
    EXPECT_EQ(ReadWholeFile(path), std::string(shorter, sizeof shorter));
    EXPECT_TRUE(runtime::WriteBytesToFile(path, nullptr, 0));
    EXPECT_EQ(ReadWholeFile(path), "");
    EXPECT_FALSE(runtime::WriteBytesToFile(temp / "no-such-folder\\file.bin", "a", 1));
    EXPECT_FALSE(runtime::WriteBytesToFile(temp.Path(), "a", 1));
}

TEST(Files, RemoveTellsWhetherAFileWasDeleted) {
    const TempFolder temp("files");
    const std::string path = temp / "安装.tmp";
    ASSERT_TRUE(runtime::WriteBytesToFile(path, "a", 1));
    EXPECT_TRUE(runtime::RemoveFile(path));
    EXPECT_FALSE(testing_support::FileExists(path));
    EXPECT_FALSE(runtime::RemoveFile(path));
}

TEST(Files, MakeDirectoryMakesOneLevelOnly) {
    const TempFolder temp("files");
    const std::string folder = temp / "ZRL检测软件Z14";
    EXPECT_TRUE(runtime::MakeDirectory(folder));
    EXPECT_FALSE(runtime::MakeDirectory(folder));
    EXPECT_FALSE(runtime::MakeDirectory(temp / "a\\b"));
    EXPECT_FALSE(testing_support::FileExists(temp / "a"));
}

TEST(SpecialFolders, EachEndsInABackslashAndExists) {
    using runtime::SpecialFolderKind;
    for (const SpecialFolderKind kind : {SpecialFolderKind::Desktop, SpecialFolderKind::StartMenuPrograms,
                                         SpecialFolderKind::System, SpecialFolderKind::Temp}) {
        const std::string path = runtime::SpecialFolder(kind);
        ASSERT_FALSE(path.empty()) << static_cast<int>(kind);
        EXPECT_TRUE(runtime::EndsWithBackslash(path)) << path;
        EXPECT_FALSE(runtime::EndsWithBackslash(path.substr(0, path.size() - 1))) << path;
        const DWORD attributes = GetFileAttributesA(path.c_str());
        EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << path;
    }
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(runtime::SpecialFolder(SpecialFolderKind::System), std::string(system) + "\\");
    EXPECT_EQ(runtime::SpecialFolder(static_cast<SpecialFolderKind>(4)), "");
}

// "乗" is 81 5C in GBK: a text ending in it does not end in a backslash.
TEST(AnsiPath, BackslashesAreFoundCharacterByCharacter) {
    EXPECT_FALSE(runtime::EndsWithBackslash("D:\\名乗"));
    EXPECT_EQ(runtime::WithTrailingBackslash("D:\\名乗"), "D:\\名乗\\");
    EXPECT_EQ(runtime::FindLastBackslash("D:\\名乗"), 2u);
    EXPECT_TRUE(runtime::EndsWithBackslash("D:\\"));
    EXPECT_EQ(runtime::WithTrailingBackslash("D:\\"), "D:\\");
    EXPECT_EQ(runtime::WithTrailingBackslash(""), "");
    EXPECT_EQ(runtime::FindLastBackslash("name"), std::string::npos);
}

}  // namespace
