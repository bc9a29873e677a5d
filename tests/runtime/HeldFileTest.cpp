// The held file: written anew in a folder of its own, kept from other processes until it is let go
// and then removed with its folder, touching nothing else of the folder it was made in; the
// extraction reads through the hold; and what the target folder of an installation must be able
// to take.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/Files.h"
#include "runtime/HeldFile.h"
#include "runtime/ZipEntryNames.h"
#include "runtime/ZipExtraction.h"
#include "tests/support/PreparedLinks.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"
#include "tests/support/ZipBuilder.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

namespace {

using testing_support::FileExists;
using testing_support::LeadsTo;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

const std::string kContent = "what the installer wrote";
const std::string kPrefix = "ZRL-test-";

std::shared_ptr<runtime::HeldFile> Hold(const std::string& parent, const std::string& content) {
    return runtime::WriteHeldFile(parent, kPrefix, "temp.tmp", content.data(), content.size());
}

// A file's content read as the holder lets others read it; "<unreadable>" when it cannot be.
std::string ReadShared(const std::string& path) {
    const toolkit::KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string content(4096, '\0');
    DWORD read = 0;
    if (!file || !ReadFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &read, nullptr)) {
        return "<unreadable>";
    }
    content.resize(read);
    return content;
}

// The names in a folder ("." and ".." left out), each with its file's content ("<folder>" for a
// folder). Read through a handle that shares everything: Wine's own folder search does not share
// deletion, and so cannot look into a folder that is held with delete access.
std::map<std::string, std::string> Listing(const std::string& folder) {
    std::map<std::string, std::string> listing;
    const toolkit::KernelHandle handle(CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) return {{"<no folder>", folder}};
    alignas(LONGLONG) unsigned char block[16384];
    for (FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
         GetFileInformationByHandleEx(handle.Get(), kind, block, sizeof block); kind = FileIdBothDirectoryInfo) {
        for (std::size_t at = 0;;) {
            const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(block + at);
            const std::string name = toolkit::WideToAnsi(
                std::wstring(entry->FileName, entry->FileNameLength / sizeof(wchar_t)));
            if (name != "." && name != "..") {
                listing[name] = (entry->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "<folder>"
                                                                                    : ReadShared(folder + "\\" + name);
            }
            if (entry->NextEntryOffset == 0) break;
            at += entry->NextEntryOffset;
        }
    }
    return listing;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// The access program beside this test program, run to its end; its exit code (0 done, 1 refused).
DWORD TryFromAnotherProcess(const std::string& action, const std::string& path) {
    char own[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, own, MAX_PATH);
    std::string program = own;
    program = program.substr(0, program.find_last_of('\\') + 1) + "file_access_program.exe";
    std::string commandLine = "\"" + program + "\" " + action + " \"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        return 99;
    }
    const toolkit::KernelHandle process(started.hProcess);
    const toolkit::KernelHandle thread(started.hThread);
    if (!testing_support::AwaitHandle(process.Get(), "the end of file_access_program.exe")) {
        TerminateProcess(process.Get(), 99);
        return 99;
    }
    DWORD code = 99;
    GetExitCodeProcess(process.Get(), &code);
    return code;
}

struct AccessCase {
    const char* name;
    const char* action;
    bool onFolder;  // tried on the file's folder instead of the file
    bool allowed;
};

class HeldFileAccess : public ::testing::TestWithParam<AccessCase> {};

TEST_P(HeldFileAccess, OtherProcessesMayOnlyRead) {
    const TempFolder temp("held");
    const auto held = Hold(temp.Path(), kContent);
    ASSERT_TRUE(held && held->IsHeld());
    const std::string path = held->Path();
    const std::string tried = GetParam().onFolder ? FolderOf(path) : path;
    EXPECT_EQ(TryFromAnotherProcess(GetParam().action, tried), GetParam().allowed ? 0u : 1u);
    EXPECT_TRUE(held->IsHeld());
    EXPECT_EQ(Listing(FolderOf(path)), (std::map<std::string, std::string>{{"temp.tmp", kContent}}));
    EXPECT_FALSE(FileExists(tried + ".renamed"));
}

INSTANTIATE_TEST_SUITE_P(Actions, HeldFileAccess,
                         ::testing::Values(AccessCase{"Read", "read", false, true},
                                           AccessCase{"Write", "write", false, false},
                                           AccessCase{"Rename", "rename", false, false},
                                           AccessCase{"Delete", "delete", false, false},
                                           AccessCase{"RenameTheFolder", "rename", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user who owns the temporary folder may have put anything there, under any name; an
// installation touches none of it.
TEST(HeldFile, LiesInAFolderOfItsOwnMadeAnewAndLeavesTheParentAsItWas) {
    const TempFolder temp("held");
    ASSERT_TRUE(WriteWholeFile(temp / "other.txt", "somebody else's file"));
    ASSERT_TRUE(CreateHardLinkA((temp / "temp.tmp").c_str(), (temp / "other.txt").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((temp / "ZRL-test-").c_str(), nullptr));
    const auto before = Listing(temp.Path());
    {
        const auto first = Hold(temp.Path(), kContent);
        const auto second = Hold(temp.Path(), "the second copy's archive");
        ASSERT_TRUE(first && second);
        const std::string folder = FolderOf(first->Path());
        EXPECT_EQ(FolderOf(folder), temp.Path());
        EXPECT_EQ(first->Path(), folder + "\\temp.tmp");
        // The prefix and 32 random hex digits, a name no one can take beforehand.
        const std::string name = NameOf(folder);
        EXPECT_EQ(name.size(), kPrefix.size() + 32) << name;
        EXPECT_EQ(name.compare(0, kPrefix.size(), kPrefix), 0) << name;
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef", kPrefix.size()), std::string::npos) << name;
        // Each copy has its own, and neither touches the other's.
        EXPECT_NE(FolderOf(second->Path()), folder);
        EXPECT_EQ(Listing(folder), (std::map<std::string, std::string>{{"temp.tmp", kContent}}));
        EXPECT_EQ(Listing(FolderOf(second->Path())),
                  (std::map<std::string, std::string>{{"temp.tmp", "the second copy's archive"}}));
    }
    EXPECT_EQ(Listing(temp.Path()), before);
    EXPECT_EQ(ReadWholeFile(temp / "other.txt"), "somebody else's file");
}

TEST(HeldFile, GoesWithItsFolderWhenRemovedOrLetGo) {
    const TempFolder temp("held");
    const auto held = Hold(temp.Path(), kContent);
    ASSERT_TRUE(held);
    const std::string folder = FolderOf(held->Path());
    held->Remove();
    EXPECT_FALSE(held->IsHeld());
    EXPECT_EQ(held->Path(), "");
    EXPECT_FALSE(FileExists(folder));
    {
        const auto again = Hold(temp.Path(), kContent);
        ASSERT_TRUE(again);
    }
    EXPECT_TRUE(Listing(temp.Path()).empty());
}

// What someone else put into the folder meanwhile stays with it.
TEST(HeldFile, AFolderSomeoneFilledStaysWithWhatTheyPutThere) {
    const TempFolder temp("held");
    const auto held = Hold(temp.Path(), kContent);
    ASSERT_TRUE(held);
    const std::string folder = FolderOf(held->Path());
    ASSERT_TRUE(WriteWholeFile(folder + "\\theirs.txt", "theirs"));
    held->Remove();
    EXPECT_EQ(Listing(folder), (std::map<std::string, std::string>{{"theirs.txt", "theirs"}}));
}

TEST(HeldFile, AFailureLeavesNothing) {
    const TempFolder temp("held");
    EXPECT_EQ(Hold(temp / "missing", kContent), nullptr);
    ASSERT_TRUE(WriteWholeFile(temp / "a file", "in the way"));
    EXPECT_EQ(Hold(temp / "a file", kContent), nullptr);
    // No room for the folder's name and the file's within the classic path limit.
    const std::string deep = temp / std::string(200, 'd');
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
    EXPECT_EQ(runtime::WriteHeldFile(deep, kPrefix, std::string(20, 'n'), kContent.data(), kContent.size()), nullptr);
    EXPECT_TRUE(Listing(deep).empty());
    EXPECT_EQ(Listing(temp.Path()),
              (std::map<std::string, std::string>{{"a file", "in the way"}, {std::string(200, 'd'), "<folder>"}}));
}

// A temp folder that is a link to another folder holding a file of the archive's name: the file
// stays byte for byte, and nothing stays beside it.
TEST(HeldFile, ATempFolderThatIsALinkKeepsWhatItLeadsTo) {
    const std::string folder = testing_support::kTestLinks + "\\held-folder-link";
    ASSERT_TRUE(LeadsTo(folder + "\\temp", folder + "\\outside"))
        << "no prepared link: ctest makes it before the tests (tests/runtime/test-links.sh make)";
    {
        const auto held = Hold(folder + "\\temp", kContent);
        ASSERT_TRUE(held);
        // Made where the link leads.
        const std::string own = NameOf(FolderOf(held->Path()));
        EXPECT_TRUE(LeadsTo(held->Path(), folder + "\\outside\\" + own + "\\temp.tmp")) << held->Path();
        EXPECT_EQ(Listing(FolderOf(held->Path())), (std::map<std::string, std::string>{{"temp.tmp", kContent}}));
    }
    EXPECT_EQ(Listing(folder + "\\outside"), (std::map<std::string, std::string>{{"temp.tmp", "planted"}}));
}

// A temp folder holding a link of the archive's name: the link and what it leads to stay.
TEST(HeldFile, ALinkOfTheArchivesNameStaysWithWhatItLeadsTo) {
    const std::string folder = testing_support::kTestLinks + "\\held-file-link";
    ASSERT_TRUE(LeadsTo(folder + "\\temp\\temp.tmp", folder + "\\outside\\own.txt"))
        << "no prepared link: ctest makes it before the tests (tests/runtime/test-links.sh make)";
    {
        const auto held = Hold(folder + "\\temp", kContent);
        ASSERT_TRUE(held);
    }
    EXPECT_TRUE(LeadsTo(folder + "\\temp\\temp.tmp", folder + "\\outside\\own.txt"));
    EXPECT_EQ(Listing(folder + "\\temp"), (std::map<std::string, std::string>{{"temp.tmp", "own"}}));
    EXPECT_EQ(Listing(folder + "\\outside"), (std::map<std::string, std::string>{{"own.txt", "own"}}));
}

TEST(HeldFile, TheExtractionReadsThroughTheHold) {
    const TempFolder temp("held");
    const std::string built = temp / "built.zip";
    ASSERT_TRUE(testing_support::BuildZip(built, {{"a.txt", "first"}, {"b.txt", "second"}}));
    const auto held = Hold(temp.Path(), ReadWholeFile(built));
    ASSERT_TRUE(held);
    runtime::ExtractReport report;
    EXPECT_EQ(runtime::ExtractZip({}, *held, temp / "target", report), runtime::kExtractDone);
    EXPECT_EQ(ReadWholeFile(temp / "target\\a.txt"), "first");
    EXPECT_EQ(ReadWholeFile(temp / "target\\b.txt"), "second");
    EXPECT_FALSE(report.entryInUse);
    // Not held: nothing to read.
    const runtime::HeldFile named(temp.Path(), kPrefix, "temp.tmp");
    EXPECT_EQ(runtime::ExtractZip({}, named, temp / "target", report), runtime::kExtractNotStarted);
}

TEST(HeldFile, AnEntryHeldByAnotherProgramIsReportedInUse) {
    const TempFolder temp("held");
    const std::string built = temp / "built.zip";
    ASSERT_TRUE(testing_support::BuildZip(built, {{"app.exe", "new"}}));
    ASSERT_TRUE(CreateDirectoryA((temp / "target").c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(temp / "target\\app.exe", "old"));
    // As a running program holds its file: open, no delete sharing.
    const toolkit::KernelHandle running(CreateFileA((temp / "target\\app.exe").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(running);
    const auto held = Hold(temp.Path(), ReadWholeFile(built));
    ASSERT_TRUE(held);
    runtime::ExtractReport report;
    EXPECT_EQ(runtime::ExtractZip({}, *held, temp / "target", report), runtime::kExtractFailed);
    EXPECT_TRUE(report.entryInUse);
}

TEST(HeldFile, EntryNameLengthsComeFromTheDirectory) {
    const TempFolder temp("held");
    const std::string built = temp / "built.zip";
    ASSERT_TRUE(testing_support::BuildZip(built, {{"a.txt", "1"}, {"folder/检测软件.txt", "2"}, {"bb.txt", "3"}}));
    const std::string bytes = ReadWholeFile(built);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto lengths = runtime::EntryNameLengthsOf({data, bytes.size()});
    ASSERT_TRUE(lengths);
    EXPECT_EQ(lengths->longestName, 15u);
    // "folder/", with its separator.
    EXPECT_EQ(lengths->longestFolder, 7u);
    EXPECT_FALSE(runtime::EntryNameLengthsOf({data, bytes.size() / 2}));
}

// The target of an installation: every level made, and a file fits in it.
TEST(MakeFolderForFiles, MakesEveryLevelAndLeavesNothingInIt) {
    const TempFolder temp("target");
    const std::string folder = temp / "a b\\检测\\c";
    EXPECT_TRUE(runtime::MakeFolderForFiles(folder));
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::vector<std::string> names;
    do names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    EXPECT_EQ(names, (std::vector<std::string>{".", ".."}));
}

TEST(MakeFolderForFiles, AFileInTheWayFails) {
    const TempFolder temp("target");
    ASSERT_TRUE(WriteWholeFile(temp / "blocked", "in the way"));
    EXPECT_FALSE(runtime::MakeFolderForFiles(temp / "blocked\\ZRL"));
    EXPECT_FALSE(runtime::MakeFolderForFiles(temp / "blocked"));
    EXPECT_EQ(ReadWholeFile(temp / "blocked"), "in the way");
}

}  // namespace
