// A file replaced through a temporary one: what reaches the disk before the rename, and what a
// writer that is killed before its rename leaves in the folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ModulePath.h"
#include "runtime/ReplacingFile.h"
#include "tests/support/ImportSpy.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

namespace {

using runtime::ReplacingFile;
using testing_support::ImportSpy;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;
using toolkit::KernelHandle;

// The names in a folder, each with its content.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.insert(name + "=" + ReadWholeFile(folder + "\\" + name));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// The program imports FlushFileBuffers whether or not the code under test calls it, so that the
// spy below can stand in for it either way.
void* volatile g_flushImported = reinterpret_cast<void*>(&FlushFileBuffers);

// The calls on file handles that decide what is on the disk, in the order they were made: each
// flush, and each rename that took effect.
enum class FileCall { Flush, Rename };
void PrintTo(FileCall call, std::ostream* out) { *out << (call == FileCall::Flush ? "flush" : "rename"); }
std::vector<std::pair<FileCall, HANDLE>> g_calls;
ImportSpy* g_flushSpy = nullptr;
ImportSpy* g_informationSpy = nullptr;

BOOL WINAPI RecordFlush(HANDLE file) {
    g_calls.emplace_back(FileCall::Flush, file);
    return reinterpret_cast<decltype(&FlushFileBuffers)>(g_flushSpy->Original())(file);
}

BOOL WINAPI RecordInformation(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID information, DWORD size) {
    const BOOL done = reinterpret_cast<decltype(&SetFileInformationByHandle)>(g_informationSpy->Original())(
        file, kind, information, size);
    if (kind == FileRenameInfo && done) g_calls.emplace_back(FileCall::Rename, file);
    return done;
}

struct FlushCase {
    const char* name;
    bool destinationExists;
    std::vector<FileCall> calls;  // on the temporary file's handle
};

void PrintTo(const FlushCase& flushCase, std::ostream* out) { *out << flushCase.name; }

class ReplacingFileFlush : public testing::TestWithParam<FlushCase> {};

// A flush protects a good old copy from a torn new one across a power cut; a new file has no old
// copy to lose, and a flush would cost each one a wait for the disk.
TEST_P(ReplacingFileFlush, FlushesBeforeTheRenameOnlyWhenAnOldFileIsReplaced) {
    const FlushCase& param = GetParam();
    const TempFolder temp("flushed");
    const std::string destination = temp / "settings.ini";
    if (param.destinationExists) {
        ASSERT_TRUE(WriteWholeFile(destination, "old"));
    }
    ImportSpy flush("kernel32.dll", "FlushFileBuffers", reinterpret_cast<void*>(&RecordFlush));
    ImportSpy information("kernel32.dll", "SetFileInformationByHandle", reinterpret_cast<void*>(&RecordInformation));
    ASSERT_TRUE(flush.Installed() && information.Installed());
    g_flushSpy = &flush;
    g_informationSpy = &information;
    g_calls.clear();

    HANDLE written = nullptr;
    {
        ReplacingFile file(toolkit::AnsiToWide(destination));
        ASSERT_TRUE(file.Write("new", 3));
        written = file.Handle();
        ASSERT_TRUE(file.Commit(ReplacingFile::ReadOnlyDestination::Refuse));
    }

    std::vector<std::pair<FileCall, HANDLE>> expected;
    for (const FileCall call : param.calls) expected.emplace_back(call, written);
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(Listing(temp.Path()), std::set<std::string>{"settings.ini=new"});
}

INSTANTIATE_TEST_SUITE_P(Destinations, ReplacingFileFlush,
                         testing::Values(FlushCase{"Existing", true, {FileCall::Flush, FileCall::Rename}},
                                         FlushCase{"New", false, {FileCall::Rename}}),
                         [](const testing::TestParamInfo<FlushCase>& info) { return info.param.name; });

TEST(ReplacingFile, AWriterKilledBeforeItsRenameLeavesTheOldFileAndNoTemporaryOne) {
    const TempFolder temp("killed");
    const std::string destination = temp / "settings.ini";
    ASSERT_TRUE(WriteWholeFile(destination, "old"));
    const std::string eventName = "zrl-partly-written-" + std::to_string(GetCurrentProcessId());
    const KernelHandle written(CreateEventA(nullptr, TRUE, FALSE, eventName.c_str()));
    ASSERT_TRUE(written);
    std::wstring program = runtime::ModuleFilePath(nullptr);
    program.resize(program.find_last_of(L'\\') + 1);
    program += L"unfinished_replacement.exe";
    std::wstring command = L"\"" + program + L"\" \"" + toolkit::AnsiToWide(destination) + L"\" " +
                           toolkit::AnsiToWide(eventName);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &started));
    const KernelHandle process(started.hProcess), thread(started.hThread);

    // The writer's temporary file is there beside the old one while the writer runs.
    const HANDLE either[] = {written.Get(), process.Get()};
    ASSERT_EQ(WaitForMultipleObjects(2, either, FALSE, testing_support::kHangMs), WAIT_OBJECT_0) << "the writer ended before writing";
    EXPECT_EQ(Listing(temp.Path()).size(), 2u);
    ASSERT_TRUE(TerminateProcess(process.Get(), 9));
    ASSERT_EQ(WaitForSingleObject(process.Get(), testing_support::kHangMs), WAIT_OBJECT_0);

    EXPECT_EQ(Listing(temp.Path()), std::set<std::string>{"settings.ini=old"});
}

}  // namespace
