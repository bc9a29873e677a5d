// The stand-in programs of the archive behave as the installer and its checks expect.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "payload/Edition.h"
#include "tests/support/TempFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Waits.h"
#include "toolkit/base/TextConversion.h"
#include "unzip.h"

namespace {

using testing_support::TempFile;

using testing_support::TempFolder;
using testing_support::WriteWholeFile;

// Writes the archive bytes to a temp .zip because unzOpen takes a path in the ANSI code page, then
// reads the named entry whole. The name must match case for case, since the third argument of
// unzLocateFile is 1. The result is empty when the archive will not open, the entry is missing, or
// the read brings back fewer bytes than the entry's recorded uncompressed size. A test that writes
// the result out therefore gets an empty program, never a truncated one.
std::string ArchiveEntry(payload::Bytes archive, const char* name) {
    std::string content;
    TempFile file(L"payload-entry", L".zip", archive);
    unzFile zip = unzOpen(toolkit::WideToAnsi(file.Path()).c_str());
    if (!zip) return content;
    if (unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        unz_file_info info{};
        unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
        content.resize(info.uncompressed_size);
        const int read = unzReadCurrentFile(zip, content.data(), static_cast<unsigned>(content.size()));
        // A failed close, where minizip reports a CRC mismatch after a full read, also clears the
        // content.
        if (unzCloseCurrentFile(zip) != UNZ_OK || read != static_cast<int>(content.size())) content.clear();
    }
    unzClose(zip);
    return content;
}

// Starts a program with the given working folder and owns the process and thread handles.
// CreateProcessW may write into its command-line buffer, which is why the string is taken by value
// and passed through data(). The destructor ends a process that is still running with exit code 1,
// so a failed assertion does not leave the program running.
struct Started {
    PROCESS_INFORMATION process{};
    bool ok = false;
    Started(std::wstring commandLine, const wchar_t* folder) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ok = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup, &process);
    }
    ~Started() {
        if (!ok) return;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    DWORD WaitForExit(DWORD milliseconds) const {
        // When the wait times out, or the exit code cannot be read, the result stays STILL_ACTIVE
        // (259). Callers compare against that value to mean the program is still running.
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
        return code;
    }
};

std::string Utf8(const std::wstring& text) {
    // Passing -1 makes both counts include the terminator, and the resize drops it: L"ab" gives a
    // size of 3 and a 2-byte result.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    result.resize(result.size() - 1);
    return result;
}

// The program is started with the system folder as its working folder, away from where it lives,
// so that its logged working folder and its own location differ. The log sits beside the program
// and must hold exactly the command line and then the working folder, each as UTF-8 and each ended
// by CRLF.
TEST(StandInPrograms, UsbDriverInstallerRecordsItsCommandLineAndWorkingFolder) {
    const TempFolder folder("standin");
    const std::string program = folder / "USBDrive.exe";
    ASSERT_TRUE(WriteWholeFile(program, ArchiveEntry(payload::Edition14_5_0_1().applicationArchive, "USBDrive.exe")));
    const std::wstring log = toolkit::AnsiToWide(folder / "USBDrive.log");
    // Quoted so that a temp path with spaces still reads as one program name; the first log line
    // must repeat this exact quoted text.
    const std::wstring commandLine = L"\"" + toolkit::AnsiToWide(program) + L"\"";
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    Started run(commandLine, system);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.WaitForExit(testing_support::kHangMs), 0u);

    std::ifstream file(log.c_str(), std::ios::binary);
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), Utf8(commandLine) + "\r\n" + Utf8(system) + "\r\n");
}

// Carries the process id into the EnumWindows callback and brings back the first visible top-level
// window of that process.
struct WindowSearch {
    DWORD processId;
    HWND found = nullptr;
};

// Returning TRUE skips windows of other processes and hidden ones; returning FALSE stops the
// enumeration at the first match.
BOOL CALLBACK FindProcessWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

TEST(StandInPrograms, ApplicationStaysOpenUntilItsWindowIsClosed) {
    const TempFolder folder("standin");
    const payload::Edition& edition = payload::Edition14_0_0_4();
    const std::string program = folder / edition.values.applicationExecutable;
    ASSERT_TRUE(WriteWholeFile(program, ArchiveEntry(edition.applicationArchive, edition.values.applicationExecutable)));
    Started run(L"\"" + toolkit::AnsiToWide(program) + L"\"", toolkit::AnsiToWide(folder.Path()).c_str());
    ASSERT_TRUE(run.ok);
    // Looked for until it shows, however late a loaded machine shows it; a program that ended
    // first never will.
    WindowSearch search{run.process.dwProcessId};
    // GetTickCount64 does not wrap, so this deadline comparison holds however long the machine has
    // been up.
    const ULONGLONG giveUp = GetTickCount64() + testing_support::kHangMs;
    for (;;) {
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) break;
        // This wait of up to 50 ms also paces the polling, and an exit during it fails the test at
        // once instead of waiting out the deadline.
        ASSERT_EQ(run.WaitForExit(50), static_cast<DWORD>(STILL_ACTIVE)) << "the application ended before its window showed";
        ASSERT_LT(GetTickCount64(), giveUp) << "the application's window did not show";
    }
    // It waits for the user: its thread waits for input, and the program is still there.
    EXPECT_EQ(WaitForInputIdle(run.process.hProcess, testing_support::kHangMs), 0u);
    EXPECT_EQ(run.WaitForExit(0), static_cast<DWORD>(STILL_ACTIVE));

    // Posted rather than sent, so the test thread does not block on another process's window
    // procedure; the exit wait below checks that the close was handled.
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(testing_support::kHangMs), 0u);
}

}  // namespace
