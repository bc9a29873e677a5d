// Extraction of archives the tests build: progress events, results, and what lands on disk.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "runtime/ZipExtraction.h"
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
    int Extract(const std::string& archive, const std::string& folder) {
        return ExtractZip(ZipComponent{&RecordProgress}, archive, folder);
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
