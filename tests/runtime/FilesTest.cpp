// Files, folders and the special folders.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "runtime/AnsiPath.h"
#include "runtime/EntryPath.h"
#include "runtime/Files.h"
#include "runtime/FinalPath.h"
#include "runtime/FolderTree.h"
#include "runtime/ShellFolders.h"
#include "tests/support/PreparedLinks.h"
#include "tests/support/TempFolder.h"
#include "toolkit/base/TextConversion.h"

namespace {

using testing_support::ReadWholeFile;
using testing_support::TempFolder;

// A 100000-byte write followed by a 3-byte write checks that the file is truncated, not
// overwritten in place. A leftover tail would make the second read longer than 3 bytes.
TEST(Files, WriteCreatesOrTruncatesAndReportsFailure) {
    const TempFolder temp("files");
    const std::string path = temp / "payload.bin";
    const std::string longer(100000, 'x');
    EXPECT_TRUE(runtime::WriteBytesToFile(path, longer.data(), longer.size()));
    EXPECT_EQ(ReadWholeFile(path), longer);
    // The embedded zero byte shows that the length comes from the count and not from a terminator:
    // all 3 bytes must read back.
    const char shorter[] = {'a', '\0', 'b'};
    EXPECT_TRUE(runtime::WriteBytesToFile(path, shorter, sizeof shorter));
    EXPECT_EQ(ReadWholeFile(path), std::string(shorter, sizeof shorter));
    // A null pointer with a zero count is accepted and leaves an empty file, not the previous
    // content.
    EXPECT_TRUE(runtime::WriteBytesToFile(path, nullptr, 0));
    EXPECT_EQ(ReadWholeFile(path), "");
    // The missing parent folder is not made on demand, so the write reports failure.
    EXPECT_FALSE(runtime::WriteBytesToFile(temp / "no-such-folder\\file.bin", "a", 1));
    // The path names an existing folder, which cannot be written as a file.
    EXPECT_FALSE(runtime::WriteBytesToFile(temp.Path(), "a", 1));
}

// Nothing but the destination may be left in the folder, whatever happened.
void ExpectOnlyFile(const std::string& folder, const std::string& name) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    // In a void helper, a failed ASSERT returns from the helper only; the calling test goes on.
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        const std::string seen = found.cFileName;
        // Any temporary sibling left by a failed write shows up here, and its name is streamed
        // into the failure message.
        EXPECT_TRUE(seen == "." || seen == ".." || seen == name) << seen;
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

TEST(Files, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const TempFolder temp("files");
    const std::string path = temp / "payload.bin";
    ASSERT_TRUE(testing_support::WriteWholeFile(path, "old content"));
    // Bytes whose second page cannot be read: the write fails half-way, as on a full disk.
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    // Two committed pages are allocated, so that the second can be made unreadable on its own
    // below.
    char* const bytes = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(bytes, nullptr);
    DWORD old = 0;
    // After this call the first page is still readable, but any read of the second faults, so the
    // write stops part-way through its input.
    ASSERT_TRUE(VirtualProtect(bytes + page, page, PAGE_NOACCESS, &old));
    EXPECT_FALSE(runtime::WriteBytesToFile(path, bytes, 2 * page));
    // The memory is freed only after the write has returned, because the write still reads from it
    // until then.
    VirtualFree(bytes, 0, MEM_RELEASE);
    EXPECT_EQ(ReadWholeFile(path), "old content");
    ExpectOnlyFile(temp.Path(), "payload.bin");

    // A destination open without delete sharing cannot be replaced.
    const HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(runtime::WriteBytesToFile(path, "new", 3));
    CloseHandle(reader);
    EXPECT_EQ(ReadWholeFile(path), "old content");
    ExpectOnlyFile(temp.Path(), "payload.bin");
}

TEST(FolderTree, MakesMissingLevelsAndRefusesPathsBeyondTheLimitUntouched) {
    const TempFolder temp("files");
    EXPECT_TRUE(runtime::CreateFolderTree(toolkit::AnsiToWide(temp / "a\\b\\c\\")));
    EXPECT_TRUE(runtime::IsFolder(toolkit::AnsiToWide(temp / "a\\b\\c")));
    // Asking again for a tree that already exists counts as success, not as a failure.
    EXPECT_TRUE(runtime::CreateFolderTree(toolkit::AnsiToWide(temp / "a\\b")));
    // Tens of thousands of levels: refused at once, no level made, no stack spent per level.
    std::wstring deep = toolkit::AnsiToWide(temp / "d");
    // Each pass adds two characters, so the path grows by about 100000 characters. The expected
    // refusal must come from the length check before any level is made.
    for (int i = 0; i < 50000; ++i) deep += L"\\d";
    EXPECT_FALSE(runtime::CreateFolderTree(deep));
    EXPECT_FALSE(testing_support::FileExists(temp / "d"));
    // Just beyond the limit of a folder that can still hold a file.
    std::wstring longest = toolkit::AnsiToWide(temp / "x\\");
    // Padding with 'y' up to kMaxFolderPath + 1 characters puts the path exactly one character
    // over the limit. The pop_back below brings it back to the limit, which is accepted.
    longest.resize(runtime::kMaxFolderPath + 1, L'y');
    EXPECT_FALSE(runtime::CreateFolderTree(longest));
    // Even the first missing level, "x", must not exist after the refusal.
    EXPECT_FALSE(testing_support::FileExists(temp / "x"));
    longest.pop_back();
    EXPECT_TRUE(runtime::CreateFolderTree(longest));
    // A file in the way is no folder.
    ASSERT_TRUE(testing_support::WriteWholeFile(temp / "file", "f"));
    EXPECT_FALSE(runtime::CreateFolderTree(toolkit::AnsiToWide(temp / "file\\sub")));
}

// A refused directory takes back what its making made: the levels that were there stay.
TEST(Files, MakeFoldersReportsOnlyTheLevelsItMadeOutermostFirst) {
    const TempFolder temp("files");
    ASSERT_TRUE(CreateDirectoryA((temp / "there").c_str(), nullptr));
    std::vector<std::wstring> made;
    // Only the two new levels are reported, outermost first; "there" existed before the call and
    // is left out. The CJK name checks that the reported paths are converted from ANSI correctly.
    EXPECT_TRUE(runtime::MakeFolders(temp / "there\\新\\b\\", made));
    EXPECT_EQ(made, (std::vector<std::wstring>{toolkit::AnsiToWide(temp / "there\\新"),
                                               toolkit::AnsiToWide(temp / "there\\新\\b")}));
    EXPECT_TRUE(runtime::IsFolder(toolkit::AnsiToWide(temp / "there\\新\\b")));
    made.clear();
    // When every level already exists, the call succeeds and reports nothing.
    EXPECT_TRUE(runtime::MakeFolders(temp / "there\\新\\b", made));
    EXPECT_TRUE(made.empty());
    ASSERT_TRUE(testing_support::WriteWholeFile(temp / "there\\file", "f"));
    // A file named like a folder stops the making, and nothing is reported as made.
    EXPECT_FALSE(runtime::MakeFolders(temp / "there\\file\\c", made));
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(runtime::RemoveEmptyFolder(toolkit::AnsiToWide(temp / "there\\新\\b")));
    // A folder that holds something stays.
    EXPECT_FALSE(runtime::RemoveEmptyFolder(toolkit::AnsiToWide(temp / "there")));
    EXPECT_TRUE(runtime::IsFolder(toolkit::AnsiToWide(temp / "there")));
}

// A folder reached through a link is the folder the link leads to, by its final path and by its
// identity, which every name of it shares and no other folder has.
TEST(Files, AFolderOpenedThroughALinkIsTheOneItLeadsTo) {
    const std::string folder = testing_support::kTestLinks + "\\folder-link";
    const std::string link = folder + "\\target\\link";
    // The links come from a script run before the tests; without them the test stops here with
    // that hint.
    ASSERT_TRUE(testing_support::LeadsTo(link, folder + "\\outside"))
        << "no prepared link: ctest makes it before the tests (tests/runtime/test-links.sh make)";
    const auto throughLink = runtime::OpenFolder(toolkit::AnsiToWide(link));
    const auto byItsName = runtime::OpenFolder(toolkit::AnsiToWide(folder + "\\outside\\"));
    const auto beside = runtime::OpenFolder(toolkit::AnsiToWide(folder + "\\target"));
    ASSERT_TRUE(throughLink && byItsName && beside);
    // The expected final path carries the "\\?\" prefix and a trailing backslash. It is compared
    // ignoring case because the system may return different casing.
    const std::wstring target = L"\\\\?\\" + toolkit::AnsiToWide(folder) + L"\\outside\\";
    EXPECT_TRUE(runtime::SameTextIgnoringCase(throughLink->finalPath, target)) << toolkit::WideToAnsi(throughLink->finalPath);
    EXPECT_EQ(throughLink->finalPath, byItsName->finalPath);
    EXPECT_EQ(throughLink->identity, byItsName->identity);
    // The link's own parent folder is a different folder, so its identity must differ.
    EXPECT_FALSE(throughLink->identity == beside->identity);
    // No folder under a file's name.
    EXPECT_FALSE(runtime::OpenFolder(toolkit::AnsiToWide(folder + "\\outside\\kept.txt")));
    EXPECT_FALSE(runtime::OpenFolder(toolkit::AnsiToWide(folder + "\\missing")));
}

TEST(Files, RemoveTellsWhetherAFileWasDeleted) {
    const TempFolder temp("files");
    const std::string path = temp / "安装.tmp";
    ASSERT_TRUE(runtime::WriteBytesToFile(path, "a", 1));
    EXPECT_TRUE(runtime::RemoveFile(path));
    EXPECT_FALSE(testing_support::FileExists(path));
    // The file is already gone, so a second removal reports that nothing was deleted.
    EXPECT_FALSE(runtime::RemoveFile(path));
}

TEST(Files, MakeDirectoryMakesOneLevelOnly) {
    const TempFolder temp("files");
    const std::string folder = temp / "ZRL检测软件Z14";
    EXPECT_TRUE(runtime::MakeDirectory(folder));
    // A folder that already exists is reported as a failure, not as success.
    EXPECT_FALSE(runtime::MakeDirectory(folder));
    // Only one level is made, so a missing parent fails and leaves no "a" behind.
    EXPECT_FALSE(runtime::MakeDirectory(temp / "a\\b"));
    EXPECT_FALSE(testing_support::FileExists(temp / "a"));
}

TEST(SpecialFolders, EachEndsInABackslashAndExists) {
    using runtime::SpecialFolderKind;
    for (const SpecialFolderKind kind : {SpecialFolderKind::Desktop, SpecialFolderKind::StartMenuPrograms,
                                         SpecialFolderKind::System, SpecialFolderKind::Temp,
                                         SpecialFolderKind::Windows, SpecialFolderKind::Profile}) {
        const std::string path = runtime::SpecialFolder(kind);
        ASSERT_FALSE(path.empty()) << static_cast<int>(kind);
        EXPECT_TRUE(runtime::EndsWithBackslash(path)) << path;
        // Dropping the last character must leave no backslash at the end, which proves there is
        // exactly one trailing backslash.
        EXPECT_FALSE(runtime::EndsWithBackslash(path.substr(0, path.size() - 1))) << path;
        const DWORD attributes = GetFileAttributesA(path.c_str());
        EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << path;
    }
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    // The result is the system directory as the API returns it, with exactly one backslash added.
    EXPECT_EQ(runtime::SpecialFolder(SpecialFolderKind::System), std::string(system) + "\\");
    char windows[MAX_PATH];
    GetSystemWindowsDirectoryA(windows, MAX_PATH);
    EXPECT_EQ(runtime::SpecialFolder(SpecialFolderKind::Windows), std::string(windows) + "\\");
    // A kind value built from a bare number, outside the kinds listed in this test, is expected to
    // give empty text.
    EXPECT_EQ(runtime::SpecialFolder(static_cast<SpecialFolderKind>(4)), "");
}

// "乗" is 81 5C in GBK: a text ending in it does not end in a backslash.
TEST(AnsiPath, BackslashesAreFoundCharacterByCharacter) {
    EXPECT_FALSE(runtime::EndsWithBackslash("D:\\名乗"));
    EXPECT_EQ(runtime::WithTrailingBackslash("D:\\名乗"), "D:\\名乗\\");
    // The last real backslash is the one after "D:", at index 2; the trail byte of the final
    // character does not count.
    EXPECT_EQ(runtime::FindLastBackslash("D:\\名乗"), 2u);
    EXPECT_TRUE(runtime::EndsWithBackslash("D:\\"));
    EXPECT_EQ(runtime::WithTrailingBackslash("D:\\"), "D:\\");
    // Empty text stays empty: no backslash is added to it.
    EXPECT_EQ(runtime::WithTrailingBackslash(""), "");
    EXPECT_EQ(runtime::FindLastBackslash("name"), std::string::npos);
}

}  // namespace
