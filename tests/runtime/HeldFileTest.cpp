// The held file: written anew, then kept from other processes until it is let go; the extraction
// reads through the hold; and what the target folder of an installation must be able to take.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "runtime/Files.h"
#include "runtime/HeldFile.h"
#include "runtime/ZipEntryNames.h"
#include "runtime/ZipExtraction.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"
#include "tests/support/ZipBuilder.h"
#include "toolkit/base/WinOwners.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

const std::string kContent = "what the installer wrote";

std::shared_ptr<runtime::HeldFile> Hold(const std::string& path, const std::string& content,
                                        runtime::HeldFileReport* report = nullptr) {
    runtime::HeldFileReport ignored;
    return runtime::WriteHeldFile(path, content.data(), content.size(), report ? *report : ignored);
}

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
    const char* action;
    bool allowed;
};

class HeldFileAccess : public ::testing::TestWithParam<AccessCase> {};

TEST_P(HeldFileAccess, OtherProcessesMayOnlyRead) {
    const TempFolder temp("held");
    const std::string path = temp / "temp.tmp";
    const auto held = Hold(path, kContent);
    ASSERT_TRUE(held && held->IsHeld());
    EXPECT_EQ(TryFromAnotherProcess(GetParam().action, path), GetParam().allowed ? 0u : 1u);
    held->Release();
    EXPECT_EQ(ReadWholeFile(path), kContent);
    EXPECT_FALSE(FileExists(path + ".renamed"));
}

INSTANTIATE_TEST_SUITE_P(Actions, HeldFileAccess,
                         ::testing::Values(AccessCase{"read", true}, AccessCase{"write", false},
                                           AccessCase{"rename", false}, AccessCase{"delete", false}),
                         [](const auto& info) { return std::string(info.param.action); });

TEST(HeldFile, APlantedHardLinkLeavesItsFileAsItWas) {
    const TempFolder temp("held");
    const std::string other = temp / "other.txt";
    const std::string path = temp / "temp.tmp";
    ASSERT_TRUE(WriteWholeFile(other, "somebody else's file"));
    ASSERT_TRUE(CreateHardLinkA(path.c_str(), other.c_str(), nullptr));
    const auto held = Hold(path, kContent);
    ASSERT_TRUE(held);
    held->Release();
    EXPECT_EQ(ReadWholeFile(other), "somebody else's file");
    EXPECT_EQ(ReadWholeFile(path), kContent);
}

TEST(HeldFile, ASecondCopyCannotWriteWhileTheFirstHoldsIt) {
    const TempFolder temp("held");
    const std::string path = temp / "temp.tmp";
    const auto first = Hold(path, kContent);
    ASSERT_TRUE(first);
    runtime::HeldFileReport second;
    EXPECT_EQ(Hold(path, "the second copy's archive", &second), nullptr);
    EXPECT_TRUE(second.heldElsewhere);
    EXPECT_TRUE(first->IsHeld());
    first->Release();
    EXPECT_EQ(ReadWholeFile(path), kContent);
}

// Failures that are not another program's hold say nothing of one.
TEST(HeldFile, AFailureOfItsOwnIsNotCalledHeldElsewhere) {
    const TempFolder temp("held");
    runtime::HeldFileReport noFolder;
    EXPECT_EQ(Hold(temp / "missing\\temp.tmp", kContent, &noFolder), nullptr);
    EXPECT_FALSE(noFolder.heldElsewhere);
    const std::string readOnly = temp / "temp.tmp";
    ASSERT_TRUE(WriteWholeFile(readOnly, "read-only"));
    ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    runtime::HeldFileReport notRemoved;
    EXPECT_EQ(Hold(readOnly, kContent, &notRemoved), nullptr);
    EXPECT_FALSE(notRemoved.heldElsewhere);
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(HeldFile, TheExtractionReadsThroughTheHold) {
    const TempFolder temp("held");
    const std::string built = temp / "built.zip";
    ASSERT_TRUE(testing_support::BuildZip(built, {{"a.txt", "first"}, {"b.txt", "second"}}));
    const auto held = Hold(temp / "temp.tmp", ReadWholeFile(built));
    ASSERT_TRUE(held);
    runtime::ExtractReport report;
    EXPECT_EQ(runtime::ExtractZip({}, *held, temp / "target", report), runtime::kExtractDone);
    EXPECT_EQ(ReadWholeFile(temp / "target\\a.txt"), "first");
    EXPECT_EQ(ReadWholeFile(temp / "target\\b.txt"), "second");
    EXPECT_FALSE(report.entryInUse);
    // Not held: nothing to read.
    const runtime::HeldFile named(temp / "temp.tmp");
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
    const auto held = Hold(temp / "temp.tmp", ReadWholeFile(built));
    ASSERT_TRUE(held);
    runtime::ExtractReport report;
    EXPECT_EQ(runtime::ExtractZip({}, *held, temp / "target", report), runtime::kExtractFailed);
    EXPECT_TRUE(report.entryInUse);
}

TEST(HeldFile, LongestEntryNameComesFromTheDirectory) {
    const TempFolder temp("held");
    const std::string built = temp / "built.zip";
    ASSERT_TRUE(testing_support::BuildZip(built, {{"a.txt", "1"}, {"folder/检测软件.txt", "2"}, {"bb.txt", "3"}}));
    const std::string bytes = ReadWholeFile(built);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(runtime::LongestEntryName({data, bytes.size()}), 15u);
    EXPECT_EQ(runtime::LongestEntryName({data, bytes.size() / 2}), std::nullopt);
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
