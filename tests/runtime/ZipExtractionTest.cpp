// Extraction of archives the tests build: progress events, results, and what lands on disk.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/ZipExtraction.h"
#include "tests/support/PreparedLinks.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZipBuilder.h"
#include "toolkit/base/TextConversion.h"

namespace {

using runtime::ExtractZip;
using runtime::ZipComponent;
using testing_support::BuildZip;
using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;
using testing_support::ZipEntry;

// The event handler is a plain function, so what it sees is kept here.
std::vector<int> g_events;
int g_stopAtEvent = -1;  // index of the event answered with false

bool RecordProgress(int percent) {
    g_events.push_back(percent);
    return static_cast<int>(g_events.size()) - 1 != g_stopAtEvent;
}

class ZipExtraction : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        g_stopAtEvent = -1;
    }
    // Every return leaves the archive closed: it can then be opened with no sharing at all.
    int Extract(const std::string& archive, const std::string& folder) {
        const int result = ExtractZip(ZipComponent{&RecordProgress}, archive, folder);
        if (GetFileAttributesA(archive.c_str()) != INVALID_FILE_ATTRIBUTES) {
            const HANDLE alone = CreateFileA(archive.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
            EXPECT_NE(alone, INVALID_HANDLE_VALUE) << "the archive is still open";
            if (alone != INVALID_HANDLE_VALUE) CloseHandle(alone);
        }
        return result;
    }
    static std::vector<ZipEntry> NumberedEntries(int count) {
        std::vector<ZipEntry> entries;
        for (int i = 0; i < count; ++i) {
            entries.push_back({"file" + std::to_string(i) + ".txt", "content of " + std::to_string(i)});
        }
        return entries;
    }

    TempFolder temp_{"zip"};
    const std::string archive_ = temp_ / "archive.zip";
    const std::string target_ = temp_ / "target";
};

struct CountCase {
    int entries;
    std::vector<std::pair<std::size_t, int>> eventsAt;  // (index, percent) checked
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.entries << " entries"; }

class ZipEntryCount : public ZipExtraction, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ZipEntryCount, RaisesTruncatedPercentAfterEachEntryThenHundred) {
    const CountCase& c = GetParam();
    ASSERT_TRUE(BuildZip(archive_, NumberedEntries(c.entries)));
    EXPECT_EQ(Extract(archive_, target_), runtime::kExtractDone);
    ASSERT_EQ(g_events.size(), static_cast<std::size_t>(c.entries) + 1);
    for (int i = 0; i < c.entries; ++i) {
        EXPECT_EQ(g_events[i], i * 100 / c.entries) << "after entry " << i;
        EXPECT_EQ(ReadWholeFile(target_ + "\\file" + std::to_string(i) + ".txt"), "content of " + std::to_string(i));
    }
    EXPECT_EQ(g_events.back(), 100);
    for (const auto& [index, percent] : c.eventsAt) EXPECT_EQ(g_events.at(index), percent);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ZipEntryCount,
    ::testing::Values(CountCase{14, {{0, 0}, {1, 7}, {6, 42}, {7, 50}, {8, 57}, {13, 92}, {14, 100}}},
                      CountCase{100, {{29, 29}, {99, 99}, {100, 100}}}, CountCase{1, {{0, 0}, {1, 100}}}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::to_string(info.param.entries) + "Entries"; });

TEST_F(ZipExtraction, EmptyArgumentsRaiseNothing) {
    ASSERT_TRUE(BuildZip(archive_, NumberedEntries(2)));
    EXPECT_EQ(Extract("", target_), runtime::kExtractNotStarted);
    EXPECT_EQ(Extract(archive_, ""), runtime::kExtractNotStarted);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(ZipExtraction, MissingArchiveRaisesZero) {
    EXPECT_EQ(Extract(temp_ / "no-such.zip", target_), runtime::kExtractNotStarted);
    EXPECT_EQ(g_events, std::vector<int>{0});
}

TEST_F(ZipExtraction, UnusableArchivesFailWithASingleZero) {
    struct Case {
        const char* what;
        std::string content;
    };
    // An archive without entries has no local header, only the end record.
    ASSERT_TRUE(BuildZip(archive_, {}));
    const std::vector<Case> cases = {
        {"empty archive", ReadWholeFile(archive_)},
        {"text file", "this is not an archive at all"},
        {"header only", std::string("PK\x03\x04", 4) + std::string(40, '\0')},
        {"zero bytes", ""},
    };
    for (const Case& c : cases) {
        g_events.clear();
        ASSERT_TRUE(WriteWholeFile(archive_, c.content));
        EXPECT_EQ(Extract(archive_, target_), runtime::kExtractFailed) << c.what;
        EXPECT_EQ(g_events, std::vector<int>{0}) << c.what;
    }
}

TEST_F(ZipExtraction, CreatesTargetWithParentsAndFolderEntries) {
    ASSERT_TRUE(BuildZip(archive_, {{"docs/", ""}, {"docs/deep/inner.txt", "inner"}, {"bin/tool.exe", "MZ"}}));
    const std::string target = temp_ / "a\\b\\c";
    EXPECT_EQ(Extract(archive_, target), runtime::kExtractDone);
    EXPECT_EQ(GetFileAttributesA((target + "\\docs").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(ReadWholeFile(target + "\\docs\\deep\\inner.txt"), "inner");
    EXPECT_EQ(ReadWholeFile(target + "\\bin\\tool.exe"), "MZ");
    EXPECT_EQ(g_events, (std::vector<int>{0, 33, 66, 100}));
}

TEST_F(ZipExtraction, TargetWithTrailingBackslashIsUsedAsIs) {
    ASSERT_TRUE(BuildZip(archive_, NumberedEntries(1)));
    EXPECT_EQ(Extract(archive_, target_ + "\\"), runtime::kExtractDone);
    EXPECT_EQ(ReadWholeFile(target_ + "\\file0.txt"), "content of 0");
}

TEST_F(ZipExtraction, HandlerAnsweringFalseStopsWithSuccess) {
    ASSERT_TRUE(BuildZip(archive_, NumberedEntries(14)));
    g_stopAtEvent = 2;
    EXPECT_EQ(Extract(archive_, target_), runtime::kExtractDone);
    EXPECT_EQ(g_events, (std::vector<int>{0, 7, 14}));
    EXPECT_TRUE(FileExists(target_ + "\\file2.txt"));
    EXPECT_FALSE(FileExists(target_ + "\\file3.txt"));
}

TEST_F(ZipExtraction, StopAfterAFailedEntryGivesFailed) {
    ASSERT_TRUE(BuildZip(archive_, {{"../escape.txt", "x"}, {"good.txt", "g"}, {"later.txt", "l"}}));
    g_stopAtEvent = 1;
    EXPECT_EQ(Extract(archive_, target_), runtime::kExtractFailed);
    EXPECT_EQ(g_events, (std::vector<int>{0, 33}));
    EXPECT_EQ(ReadWholeFile(target_ + "\\good.txt"), "g");
}

TEST_F(ZipExtraction, ComponentWithoutHandlerStillExtracts) {
    ASSERT_TRUE(BuildZip(archive_, NumberedEntries(3)));
    EXPECT_EQ(ExtractZip(ZipComponent{}, archive_, target_), runtime::kExtractDone);
    EXPECT_EQ(ReadWholeFile(target_ + "\\file2.txt"), "content of 2");
}

TEST_F(ZipExtraction, CorruptEntryFailsAloneAndLeavesNoPartialFile) {
    const std::string marker = "CORRUPT-ME-" + std::string(5000, 'x');
    for (const bool existingCopy : {false, true}) {
        g_events.clear();
        ASSERT_TRUE(BuildZip(archive_, {{"good1.txt", "one"}, {"bad.bin", marker, true}, {"good2.txt", "two"}}));
        ASSERT_TRUE(testing_support::CorruptFileAt(archive_, "CORRUPT-ME-"));
        CreateDirectoryA(target_.c_str(), nullptr);
        if (existingCopy) {
            ASSERT_TRUE(WriteWholeFile(target_ + "\\bad.bin", "previous version"));
        }

        EXPECT_EQ(Extract(archive_, target_), runtime::kExtractFailed);
        EXPECT_EQ(g_events, (std::vector<int>{0, 33, 66, 100}));
        EXPECT_EQ(ReadWholeFile(target_ + "\\good1.txt"), "one");
        EXPECT_EQ(ReadWholeFile(target_ + "\\good2.txt"), "two");
        if (existingCopy) {
            EXPECT_EQ(ReadWholeFile(target_ + "\\bad.bin"), "previous version");
        } else {
            EXPECT_FALSE(FileExists(target_ + "\\bad.bin"));
        }
        // Neither the damaged data nor a temporary file of it stays in the folder.
        WIN32_FIND_DATAA found;
        int files = 0;
        const HANDLE search = FindFirstFileA((target_ + "\\*").c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
        } while (FindNextFileA(search, &found));
        FindClose(search);
        EXPECT_EQ(files, existingCopy ? 3 : 2);
    }
}

TEST_F(ZipExtraction, CorruptDeflatedEntryFails) {
    std::string data;
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        data += static_cast<char>('a' + (seed >> 16) % 26);
    }
    ASSERT_TRUE(BuildZip(archive_, {{"packed.txt", data}}));
    std::string bytes = ReadWholeFile(archive_);
    // Damage the compressed stream, which starts after the 30-byte local header and the name.
    const std::size_t inStream = 30 + std::string("packed.txt").size() + 2000;
    ASSERT_LT(inStream, bytes.size());
    bytes[inStream] = static_cast<char>(bytes[inStream] ^ 0xFF);
    ASSERT_TRUE(WriteWholeFile(archive_, bytes));
    EXPECT_EQ(Extract(archive_, target_), runtime::kExtractFailed);
    EXPECT_EQ(g_events, (std::vector<int>{0, 100}));
    EXPECT_FALSE(FileExists(target_ + "\\packed.txt"));
}

TEST_F(ZipExtraction, OverwritesReadOnlyFileAndLeavesNormalAttributes) {
    CreateDirectoryA(target_.c_str(), nullptr);
    const std::string existing = target_ + "\\file0.txt";
    ASSERT_TRUE(WriteWholeFile(existing, "old"));
    ASSERT_TRUE(SetFileAttributesA(existing.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(BuildZip(archive_, NumberedEntries(1)));
    EXPECT_EQ(Extract(archive_, target_), runtime::kExtractDone);
    EXPECT_EQ(ReadWholeFile(existing), "content of 0");
    EXPECT_EQ(GetFileAttributesA(existing.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u);
}

TEST_F(ZipExtraction, DecodesNamesByTheirFlag) {
    const std::string utf8Name = reinterpret_cast<const char*>(u8"安装-utf8.txt");
    const std::string ansiName = "安装-ansi.txt";  // GBK bytes, stored without the flag
    ASSERT_TRUE(BuildZip(archive_, {{utf8Name, "u", false, true}, {ansiName, "a"}}));
    EXPECT_EQ(Extract(archive_, target_), runtime::kExtractDone);
    const std::wstring folder = toolkit::AnsiToWide(target_) + L"\\";
    EXPECT_TRUE(FileExists(folder + L"安装-utf8.txt"));
    EXPECT_TRUE(FileExists(folder + L"安装-ansi.txt"));
}

// An entry name that points outside the target folder or at a device fails; the rest goes on.
TEST_F(ZipExtraction, HostileNamesWriteNothingOutsideTheTarget) {
    const std::string outside = temp_ / "outside";
    CreateDirectoryA(outside.c_str(), nullptr);
    std::string outsideNoDrive = outside.substr(2);  // "\..." from the drive's root
    std::string outsideForward = outside;
    for (char& c : outsideForward) c = c == '\\' ? '/' : c;
    const std::vector<std::string> names = {
        "../outside/up.txt",
        "..\\outside\\up-back.txt",
        "sub/../../outside/climb.txt",
        "sub/.. /../outside/spaced.txt",
        outside + "\\absolute.txt",
        outsideForward + "/forward.txt",
        outsideNoDrive + "\\rooted.txt",
        "C:outside-relative.txt",
        "/outside/leading-slash.txt",
        "CON",
        "nul.txt",
        "sub/aux.dat",
        "com1",
        "LPT9.log",
        "file.txt:stream",
    };
    for (const std::string& name : names) {
        g_events.clear();
        ASSERT_TRUE(BuildZip(archive_, {{"before.txt", "b"}, {name, "hostile"}, {"after.txt", "a"}})) << name;
        EXPECT_EQ(Extract(archive_, target_), runtime::kExtractFailed) << name;
        EXPECT_EQ(g_events, (std::vector<int>{0, 33, 66, 100})) << name;
        EXPECT_EQ(ReadWholeFile(target_ + "\\after.txt"), "a") << name;
    }
    // Nothing reached the outside folder, the temp folder, or a file named after a device.
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((outside + "\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        EXPECT_TRUE(std::string(found.cFileName) == "." || std::string(found.cFileName) == "..") << found.cFileName;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    EXPECT_FALSE(FileExists(temp_ / "outside-relative.txt"));
    // Where a drive-relative or rooted name would land, resolved as the system resolves it.
    EXPECT_FALSE(FileExists(std::string("C:outside-relative.txt")));
    EXPECT_FALSE(FileExists(std::string("\\outside\\leading-slash.txt")));
    EXPECT_FALSE(FileExists(target_ + "\\sub\\aux.dat"));
    EXPECT_FALSE(FileExists(target_ + "\\file.txt"));
}

TEST_F(ZipExtraction, HarmlessDotsInNamesAreKept) {
    ASSERT_TRUE(BuildZip(archive_, {{"a..b.txt", "1"}, {"..hidden", "2"}, {"con-fig.ini", "3"}, {"sub/./x.txt", "4"}}));
    EXPECT_EQ(Extract(archive_, target_), runtime::kExtractDone);
    EXPECT_EQ(ReadWholeFile(target_ + "\\a..b.txt"), "1");
    EXPECT_EQ(ReadWholeFile(target_ + "\\..hidden"), "2");
    EXPECT_EQ(ReadWholeFile(target_ + "\\con-fig.ini"), "3");
    EXPECT_EQ(ReadWholeFile(target_ + "\\sub\\x.txt"), "4");
}

}  // namespace

namespace {

// The links of the link cases (tests/support/PreparedLinks.h): each case's folder holds the
// folder "target" with the link, and "outside", where the link leads.
using testing_support::FinalPathOf;
using testing_support::kTestLinks;
using testing_support::LeadsTo;

struct PreparedLink {
    const char* folder;   // below kTestLinks
    const char* link;     // in folder\target
    const char* leadsTo;  // below folder
};

const PreparedLink kFolderLink{"folder-link", "link", "outside"};
const PreparedLink kFileLink{"file-link", "victim.txt", "outside\\victim.txt"};
const PreparedLink kSpareLink{"swap-link", "spare", "outside"};

bool IsFolderThere(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return !a.empty() && CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Deletes the files that a case left in a prepared target, never a link: Wine would delete what
// the link leads to.
void RemovePlainFiles(const std::string& folder) {
    const std::wstring folderReached = FinalPathOf(folder);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(toolkit::AnsiToWide(folder + "\\*").c_str(), &found);
    if (folderReached.empty() || search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring path = toolkit::AnsiToWide(folder) + L"\\" + found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            SamePath(FinalPathOf(toolkit::WideToAnsi(path)), folderReached + L"\\" + found.cFileName)) {
            DeleteFileW(path.c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// Every file and folder below the folder, relative, folders with a trailing backslash, file
// contents after a '=' (and " (read-only)" when the file is); links to folders are listed, never
// followed, and a link to a file shows as what it leads to, since Wine tells it no other way.
std::set<std::string> Tree(const std::string& folder, const std::string& below = "") {
    std::set<std::string> tree;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(toolkit::AnsiToWide(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return tree;
    do {
        const std::string name = toolkit::WideToAnsi(found.cFileName);
        if (name == "." || name == "..") continue;
        const std::string relative = below + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            tree.insert(relative + " (link)");
        } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            tree.insert(relative + "\\");
            tree.merge(Tree(folder + "\\" + name, relative + "\\"));
        } else {
            const bool readOnly = (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
            tree.insert(relative + "=" + ReadWholeFile(folder + "\\" + name) + (readOnly ? " (read-only)" : ""));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return tree;
}

struct AwkwardCase {
    const char* what;
    std::vector<ZipEntry> entries;
    int result;
    std::set<std::string> tree;  // the target's whole content afterwards
    // Prepares the target (which exists) and the outside folder beside it.
    void (*prepare)(const std::string& target, const std::string& outside) = nullptr;
    // Where the case takes its target and outside folder from instead of the temp folder.
    const PreparedLink* link = nullptr;
};

void PrintTo(const AwkwardCase& c, std::ostream* out) { *out << c.what; }

// What a case's preparation made, undone after the case.
HANDLE g_locked = INVALID_HANDLE_VALUE;

class AwkwardEntries : public ZipExtraction, public ::testing::WithParamInterface<AwkwardCase> {
protected:
    void TearDown() override {
        if (g_locked != INVALID_HANDLE_VALUE) CloseHandle(g_locked);
        g_locked = INVALID_HANDLE_VALUE;
        // A prepared target gets back what it held, as far as a test can give it: a link that an
        // entry replaced cannot be made again here, so that case fails until the links are remade.
        if (!preparedTarget_.empty()) RemovePlainFiles(preparedTarget_);
    }

    std::string preparedTarget_;
};

TEST_P(AwkwardEntries, GiveTheirResultAndWriteOnlyInsideTheTarget) {
    const AwkwardCase& c = GetParam();
    std::string target = target_;
    std::string outside = temp_ / "outside";
    if (c.link) {
        const std::string folder = kTestLinks + "\\" + c.link->folder;
        target = folder + "\\target";
        outside = folder + "\\outside";
        const std::string link = target + "\\" + c.link->link;
        // Without its link the case would prove nothing, so it fails rather than skips.
        ASSERT_TRUE(LeadsTo(link, folder + "\\" + c.link->leadsTo))
            << link << " is no link to " << c.link->leadsTo
            << ": ctest makes the links before the tests (tests/runtime/test-links.sh make); a run by hand needs "
               "them made first, and again after each run of the case";
        preparedTarget_ = target;
    } else {
        ASSERT_TRUE(CreateDirectoryA(outside.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    }
    if (c.prepare) c.prepare(target, outside);
    const std::set<std::string> outsideBefore = Tree(outside);
    ASSERT_TRUE(BuildZip(archive_, c.entries));

    EXPECT_EQ(Extract(archive_, target), c.result);

    EXPECT_EQ(g_events.size(), c.entries.size() + 1);
    EXPECT_EQ(g_events.back(), 100);
    if (g_locked != INVALID_HANDLE_VALUE) CloseHandle(g_locked);
    g_locked = INVALID_HANDLE_VALUE;
    EXPECT_EQ(Tree(target), c.tree);
    EXPECT_EQ(Tree(outside), outsideBefore);
    EXPECT_EQ(Tree(temp_.Path()).count("archive.zip=" + ReadWholeFile(archive_)), 1u);
    const std::size_t besideArchive = c.link ? 0 : 2 + Tree(target).size() + Tree(outside).size();
    EXPECT_EQ(Tree(temp_.Path()).size(), besideArchive + 1);
}

std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

const std::string kUtf8Com = reinterpret_cast<const char*>(u8"COM¹");
const std::string kUtf8Lpt = reinterpret_cast<const char*>(u8"lpt².log");

INSTANTIATE_TEST_SUITE_P(
    Table, AwkwardEntries,
    ::testing::Values(
        // The target's own path is about 60 characters long.
        AwkwardCase{"LongFolderPath",
                    {{Repeat("d", 150) + "/" + Repeat("e", 60) + "/f.txt", "x"}, {"ok.txt", "ok"}},
                    runtime::kExtractFailed,
                    {"ok.txt=ok"}},
        AwkwardCase{"LongFileName", {{Repeat("n", 230) + ".txt", "x"}, {"ok.txt", "ok"}}, runtime::kExtractFailed,
                    {"ok.txt=ok"}},
        AwkwardCase{"VeryLongName", {{Repeat("abcdefgh/", 4000) + "f.txt", "x"}, {"ok.txt", "ok"}},
                    runtime::kExtractFailed, {"ok.txt=ok"}},
        AwkwardCase{"DeepPath", {{Repeat("a/", 20000) + "f.txt", "x"}, {"ok.txt", "ok"}}, runtime::kExtractFailed,
                    {"ok.txt=ok"}},
        AwkwardCase{"InvalidUtf8Names",
                    {{"bad\xff.txt", "1", false, true}, {"bad\xfe.txt", "2", false, true}, {"ok.txt", "ok"}},
                    runtime::kExtractFailed,
                    {"ok.txt=ok"}},
        AwkwardCase{"InvalidGbkName", {{"bad\x81\x20.txt", "1"}, {"ok.txt", "ok"}}, runtime::kExtractFailed,
                    {"ok.txt=ok"}},
        // "乗" is 81 5C in GBK: its trail byte is no separator.
        AwkwardCase{"GbkTrailBackslash", {{"名乗.txt", "n"}}, runtime::kExtractDone, {"名乗.txt=n"}},
        AwkwardCase{"DeviceNamesWithZeroAndSuperscripts",
                    {{"COM0", "1"}, {"sub/lpt0.txt", "2"}, {kUtf8Com, "3", false, true}, {kUtf8Lpt, "4", false, true},
                     {"ok.txt", "ok"}},
                    runtime::kExtractFailed,
                    {"ok.txt=ok"}},
        AwkwardCase{"DotSlashNamesTheTarget", {{"./", ""}, {"ok.txt", "ok"}}, runtime::kExtractDone, {"ok.txt=ok"}},
        AwkwardCase{"DirectoryAttributeWithoutSlash",
                    {{"docs", "", false, false, FILE_ATTRIBUTE_DIRECTORY}, {"docs/a.txt", "a"}},
                    runtime::kExtractDone,
                    {"docs\\", "docs\\a.txt=a"}},
        AwkwardCase{"ZeroLengthEntry", {{"empty.txt", ""}}, runtime::kExtractDone, {"empty.txt="}},
        AwkwardCase{"DuplicateNamesLaterWins", {{"same.txt", "first"}, {"same.txt", "second"}}, runtime::kExtractDone,
                    {"same.txt=second"}},
        AwkwardCase{"FileThenFolderOfThatName", {{"a", "file"}, {"a/b.txt", "x"}}, runtime::kExtractFailed,
                    {"a=file"}},
        AwkwardCase{"FolderThenFileOfThatName", {{"b/", ""}, {"b", "x"}}, runtime::kExtractFailed, {"b\\"}},
        AwkwardCase{"LockedDestinationKeepsOldContent",
                    {{"locked.txt", "new"}, {"ok.txt", "ok"}},
                    runtime::kExtractFailed,
                    {"locked.txt=old", "ok.txt=ok"},
                    [](const std::string& target, const std::string&) {
                        WriteWholeFile(target + "\\locked.txt", "old");
                        g_locked = CreateFileA((target + "\\locked.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                               nullptr, OPEN_EXISTING, 0, nullptr);
                    }},
        // Read-only and open: the attribute is cleared for the rename, which is refused all the same,
        // and the old file gets its attribute back.
        AwkwardCase{"LockedReadOnlyDestinationKeepsItsAttribute",
                    {{"locked.txt", "new"}, {"ok.txt", "ok"}},
                    runtime::kExtractFailed,
                    {"locked.txt=old (read-only)", "ok.txt=ok"},
                    [](const std::string& target, const std::string&) {
                        const std::string locked = target + "\\locked.txt";
                        WriteWholeFile(locked, "old");
                        SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
                        g_locked = CreateFileA(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                               0, nullptr);
                    }},
        // The outside folder holds sub\ and kept.txt, so entries would land in a folder that exists
        // and replace a file that exists.
        AwkwardCase{"LinkToAFolderOutside",
                    {{"link/evil.txt", "1"},
                     {"link/sub/evil.txt", "2"},
                     {"link/kept.txt", "3"},
                     {"link/", ""},
                     {"ok.txt", "ok"}},
                    runtime::kExtractFailed,
                    {"link (link)", "ok.txt=ok"},
                    nullptr,
                    &kFolderLink},
        // The link itself is replaced; what it led to (read-only) keeps its content and attribute.
        AwkwardCase{"LinkToAFileOutside", {{"victim.txt", "new"}}, runtime::kExtractDone, {"victim.txt=new"}, nullptr,
                    &kFileLink}),
    [](const ::testing::TestParamInfo<AwkwardCase>& info) { return std::string(info.param.what); });

TEST_F(ZipExtraction, ArchiveCannotBeWrittenWhileItIsExtracted) {
    static std::string s_archive;
    static std::vector<bool> s_writable;
    s_archive = archive_;
    s_writable.clear();
    ASSERT_TRUE(BuildZip(archive_, NumberedEntries(2)));
    const ZipComponent component{[](int) {
        const HANDLE writer = CreateFileA(s_archive.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
        s_writable.push_back(writer != INVALID_HANDLE_VALUE);
        if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
        return true;
    }};
    EXPECT_EQ(ExtractZip(component, archive_, target_), runtime::kExtractDone);
    EXPECT_EQ(s_writable, (std::vector<bool>{false, false, false}));
}

TEST_F(ZipExtraction, UnusableArchiveOrTargetFailsBeforeAnyEntry) {
    ASSERT_TRUE(BuildZip(archive_, NumberedEntries(2)));
    const std::string file = temp_ / "a-file";
    ASSERT_TRUE(WriteWholeFile(file, "in the way"));
    const std::string folderArchive = temp_ / "folder.zip";
    ASSERT_TRUE(CreateDirectoryA(folderArchive.c_str(), nullptr));
    struct Case {
        const char* what;
        std::string archive;
        std::string target;
        int result;
    } const cases[] = {
        {"target is a file", archive_, file, runtime::kExtractFailed},
        {"target below a file", archive_, file + "\\sub", runtime::kExtractFailed},
        {"target too long", archive_, temp_ / std::string(250, 't'), runtime::kExtractFailed},
        {"archive is a folder", folderArchive, target_, runtime::kExtractNotStarted},
    };
    for (const Case& c : cases) {
        g_events.clear();
        EXPECT_EQ(Extract(c.archive, c.target), c.result) << c.what;
        EXPECT_EQ(g_events, std::vector<int>{0}) << c.what;
    }
    EXPECT_EQ(ReadWholeFile(file), "in the way");
    EXPECT_FALSE(FileExists(target_));

    // An archive that someone holds open for writing is not extracted.
    const HANDLE writer = CreateFileA(archive_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    g_events.clear();
    EXPECT_EQ(ExtractZip(ZipComponent{&RecordProgress}, archive_, target_), runtime::kExtractFailed);
    EXPECT_EQ(g_events, std::vector<int>{0});
    CloseHandle(writer);
}

// Once the first entry of sub\inner\ is written, another program tries to swap sub\ for a folder
// whose inner\ is a link to a folder outside, as it could between two entries (a link itself cannot
// be moved under Wine, which moves what it leads to). The folders of the entry being written are
// held, so the swap is refused, and every entry lands in the folder that was checked.
std::string g_swapTarget;
bool g_swapped = false;

bool SwapTheFolderAfterTheFirstEntry(int percent) {
    RecordProgress(percent);
    if (g_events.size() == 1) {
        g_swapped = MoveFileA((g_swapTarget + "\\sub").c_str(), (g_swapTarget + "\\sub-checked").c_str()) != FALSE;
        if (g_swapped) MoveFileA((g_swapTarget + "\\decoy").c_str(), (g_swapTarget + "\\sub").c_str());
    }
    return true;
}

TEST_F(ZipExtraction, AFolderBeingWrittenCannotBeSwappedForALinkBetweenTwoEntries) {
    const std::string folder = kTestLinks + "\\swap-link";
    const std::string target = folder + "\\target";
    const std::string outside = folder + "\\outside";
    // Without its link the case would prove nothing, so it fails rather than skips.
    ASSERT_TRUE(LeadsTo(target + "\\decoy\\inner", outside))
        << "no prepared link: ctest makes it before the tests (tests/runtime/test-links.sh make)";
    ASSERT_TRUE(BuildZip(archive_, {{"sub/inner/a.txt", "a"}, {"sub/inner/b.txt", "b"}, {"ok.txt", "ok"}}));
    g_swapTarget = target;

    const int result = ExtractZip(ZipComponent{&SwapTheFolderAfterTheFirstEntry}, archive_, target);
    const std::set<std::string> tree = Tree(target), outsideTree = Tree(outside);
    // What the extraction made goes; the prepared folder stays in its place for the next run.
    for (const char* file : {"sub\\inner\\a.txt", "sub\\inner\\b.txt", "ok.txt"}) DeleteFileA((target + "\\" + file).c_str());
    RemoveDirectoryA((target + "\\sub\\inner").c_str());
    RemoveDirectoryA((target + "\\sub").c_str());

    EXPECT_FALSE(g_swapped) << "the folder of the entries being written could be renamed";
    EXPECT_EQ(result, runtime::kExtractDone);
    EXPECT_EQ(tree, (std::set<std::string>{"decoy\\", "decoy\\inner (link)", "sub\\", "sub\\inner\\",
                                           "sub\\inner\\a.txt=a", "sub\\inner\\b.txt=b", "ok.txt=ok"}));
    EXPECT_TRUE(IsFolderThere(outside));
    EXPECT_EQ(outsideTree, std::set<std::string>{}) << "an entry landed through the link";
}

}  // namespace
