// The installer's start-up, idling and installation, timed from outside as a user starts it:
//   1. from process start to its window being shown (its first frame presented, the opening
//      animation that follows left out), against a bare layered window of the same size started
//      the same way, alternately in one run: medians and their ratio; then where the time goes,
//      from the same program built with its start-up timed step by step (TimedInstaller.cpp) and
//      started in the same rounds;
//   2. the CPU time and the timer messages of the installer sitting in its ready state (timers
//      counted in a second run with Wine's message trace);
//   3. one installation from the start press to its last finishing step (the uninstaller's
//      shortcut saved), against the sum of the fixed pauses of its progress events.
// Usage: startup_bench INSTALLER BARE_WINDOW TIMED_INSTALLER [rounds] [idle seconds] [installations]
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "tests/installation/InstallerWindows.h"
#include "tests/installation/TemporaryArchive.h"
#include "toolkit/base/WinOwners.h"

namespace {

using installation::ClickAt;
using installation::WaitUntil;

constexpr DWORD kShowLimitMs = 120000;
constexpr DWORD kSettleMs = 2000;  // the opening animation and first paints are over well before
constexpr int kArchiveEntries = 14;
constexpr int kPauseMs = 200;
constexpr POINT kStartButtonCentre{265, 327};
constexpr WPARAM kMarkStart = 0x5A5A0001, kMarkEnd = 0x5A5A0002;

struct Program {
    toolkit::KernelHandle process;
    DWORD id = 0;
    HWND window = nullptr;
    double shownMs = 0;  // from just before CreateProcess to the window shown
};

struct WindowSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchShown(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
    search->found = window;
    return FALSE;
}

HWND ShownWindowOf(DWORD process) {
    WindowSearch search{process, nullptr};
    EnumWindows(&MatchShown, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Starts the program and waits for its window; the output goes to the file when one is given.
Program Start(const std::wstring& path, HANDLE output = nullptr) {
    Program program;
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (output) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = startup.hStdError = output;
    }
    PROCESS_INFORMATION started{};
    const double begin = NowMs();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, output != nullptr, 0, nullptr, nullptr, &startup,
                        &started))
        return program;
    CloseHandle(started.hThread);
    program.process = toolkit::KernelHandle(started.hProcess);
    program.id = started.dwProcessId;
    const ULONGLONG end = GetTickCount64() + kShowLimitMs;
    while (!(program.window = ShownWindowOf(program.id)) && GetTickCount64() < end) Sleep(1);
    program.shownMs = NowMs() - begin;
    return program;
}

// Asks the window to close until the process ends (the installer refuses while it installs).
void Close(Program& program) {
    for (int i = 0; i < 60 && WaitForSingleObject(program.process.Get(), 0) == WAIT_TIMEOUT; ++i) {
        PostMessageW(program.window, WM_CLOSE, 0, 0);
        WaitForSingleObject(program.process.Get(), 1000);
    }
    if (WaitForSingleObject(program.process.Get(), 0) == WAIT_TIMEOUT) TerminateProcess(program.process.Get(), 1);
}

double CpuMs(HANDLE process) {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

void PrintFigures(const char* name, const std::vector<double>& figures) {
    std::printf("  %-28s median %7.1f ms (min %7.1f, max %7.1f)\n", name, Median(figures),
                *std::min_element(figures.begin(), figures.end()), *std::max_element(figures.begin(), figures.end()));
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring ProductStartMenuFolder() {
    wchar_t programs[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, programs);
    return std::wstring(programs) + L"\\ZRL检测软件Z14";
}

// Counts the WM_TIMER messages between the two marks in Wine's message trace.
int TimerMessagesBetweenMarks(const std::wstring& trace) {
    std::ifstream file(trace.c_str(), std::ios::binary);
    std::string line;
    bool inside = false;
    int timers = -1;
    while (std::getline(file, line)) {
        if (line.find("spy_enter_message") == std::string::npos) continue;
        if (line.find("5a5a0001") != std::string::npos) inside = true, timers = 0;
        else if (line.find("5a5a0002") != std::string::npos) break;
        else if (inside && line.find("WM_TIMER") != std::string::npos) ++timers;
    }
    return timers;
}

// The timed program's figures by name, read from its one line of output.
using Steps = std::map<std::string, double>;

Steps ReadSteps(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    std::string line;
    std::getline(file, line);
    std::istringstream fields(line);
    Steps steps;
    std::string field;
    while (fields >> field) {
        const std::size_t equals = field.find('=');
        if (equals != std::string::npos) steps[field.substr(0, equals)] = std::atof(field.c_str() + equals + 1);
    }
    return steps;
}

// Starts the timed program with its output to a file and reads its figures once the opening has
// played; empty when it wrote none.
Steps RunTimed(const std::wstring& timed) {
    const std::wstring path = installation::TempFolder() + L"startup-bench-steps.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    Program program = Start(timed, file);
    Steps steps;
    if (program.window) {
        WaitUntil(kShowLimitMs, [&] { return !ReadSteps(path).empty(); });
        steps = ReadSteps(path);
        Close(program);
    }
    CloseHandle(file);
    DeleteFileW(path.c_str());
    return steps;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_bench INSTALLER BARE_WINDOW TIMED_INSTALLER [rounds] [idle seconds] "
                             "[installations]\n");
        return 2;
    }
    const std::wstring installer = argv[1], bare = argv[2], timed = argv[3];
    const int rounds = argc > 4 ? std::max(1, _wtoi(argv[4])) : 10;
    const int idleSeconds = argc > 5 ? std::max(1, _wtoi(argv[5])) : 5;
    const int installations = argc > 6 ? std::max(1, _wtoi(argv[6])) : 3;
    LocalFree(argv);

    // 1. Start-up, the two programs taking turns so that the machine's load falls on both alike.
    std::vector<double> installerMs, bareMs;
    std::map<std::string, std::vector<double>> steps;
    for (int r = 0; r < rounds; ++r) {
        for (const auto& [name, ms] : RunTimed(timed)) steps[name].push_back(ms);
        for (const bool isInstaller : {true, false}) {
            Program program = Start(isInstaller ? installer : bare);
            if (!program.window) {
                std::fprintf(stderr, "startup_bench: no window shown (is there a display?)\n");
                return 1;
            }
            (isInstaller ? installerMs : bareMs).push_back(program.shownMs);
            Close(program);
        }
    }
    std::printf("process start to the window shown (first frame presented), %d rounds:\n", rounds);
    PrintFigures("installer", installerMs);
    PrintFigures("bare layered window", bareMs);
    std::printf("  %-28s %.2f\n", "ratio of the medians", Median(installerMs) / Median(bareMs));
    const struct {
        const char* key;
        const char* name;
    } parts[] = {
        {"entry", "process start to the entry"},
        {"toolkit", "toolkit start, GDI+ and fonts"},
        {"fonts", "  of it font families made"},
        {"window", "start-up window created"},
        {"look", "attach: background and look"},
        {"elements", "elements created"},
        {"pictures", "  of both: pictures decoded"},
        {"copies", "    of it copies from streams"},
        {"draws", "  of both: pictures drawn"},
        {"laterfonts", "  of both: font families made"},
        {"presents", "presents before shown"},
        {"first", "first frame composed, shown"},
        {"shown", "process start to shown"},
        {"step", "opening animation 1st step"},
    };
    std::printf("where the time goes, the timed build of the same program, %d rounds:\n", rounds);
    for (const auto& part : parts) {
        const std::vector<double>& figures = steps[part.key];
        if (figures.empty()) continue;
        if (std::string(part.key) == "presents") std::printf("  %-28s median %7.0f\n", part.name, Median(figures));
        else PrintFigures(part.name, figures);
    }

    // 2. Idle in the ready state.
    {
        Program program = Start(installer);
        Sleep(kSettleMs);
        const double before = CpuMs(program.process.Get());
        Sleep(static_cast<DWORD>(idleSeconds) * 1000);
        const double used = CpuMs(program.process.Get()) - before;
        Close(program);
        std::printf("ready state, %d s idle: CPU %.1f ms (%.2f%% of one core)\n", idleSeconds, used,
                    used / (idleSeconds * 10.0));
    }
    {
        const std::wstring trace = installation::TempFolder() + L"startup-bench-trace.txt";
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE file = CreateFileW(trace.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        SetEnvironmentVariableW(L"WINEDEBUG", L"+message");
        Program program = Start(installer, file);
        SetEnvironmentVariableW(L"WINEDEBUG", L"-all");
        Sleep(kSettleMs);
        PostMessageW(program.window, WM_NULL, kMarkStart, 0);
        Sleep(static_cast<DWORD>(idleSeconds) * 1000);
        PostMessageW(program.window, WM_NULL, kMarkEnd, 0);
        Close(program);
        CloseHandle(file);
        const int timers = TimerMessagesBetweenMarks(trace);
        if (timers < 0) std::printf("ready state, %d s idle: timer messages counted by the script from the trace\n", idleSeconds);
        else std::printf("ready state, %d s idle: %d timer messages (Wine's message trace)\n", idleSeconds, timers);
        DeleteFileW(trace.c_str());
    }

    // 3. Installations into the default directory, each from a clean Start menu.
    std::vector<double> installMs;
    const std::wstring lastShortcut = ProductStartMenuFolder() + L"\\卸载.lnk";
    for (int i = 0; i < installations; ++i) {
        SHFILEOPSTRUCTW remove{};
        const std::wstring folder = ProductStartMenuFolder() + L'\0';
        remove.wFunc = FO_DELETE;
        remove.pFrom = folder.c_str();
        remove.fFlags = FOF_NO_UI;
        SHFileOperationW(&remove);
        Program program = Start(installer);
        Sleep(kSettleMs);
        const std::vector<std::wstring> archivesBefore = installation::ArchiveFolders();
        double pressed = 0;
        bool begun = false;
        for (int press = 0; press < 5 && !begun; ++press) {
            pressed = NowMs();
            ClickAt(program.window, kStartButtonCentre);
            // The press took effect once the installation made its archive's folder.
            begun = WaitUntil(installation::kClickRetryMs,
                              [&] { return installation::ArchiveFolders() != archivesBefore || Exists(lastShortcut); });
        }
        const bool done = begun && WaitUntil(300000, [&] { return Exists(lastShortcut); });
        if (done) installMs.push_back(NowMs() - pressed);
        Close(program);
        if (!done) {
            std::fprintf(stderr, "startup_bench: installation %d did not finish\n", i + 1);
            return 1;
        }
    }
    std::printf("installation, start press to its last shortcut saved, %d runs:\n", installations);
    PrintFigures("installation", installMs);
    std::printf("  %-28s %d ms (%d entries x %d ms); with the final 100%% event %d ms\n", "fixed pauses",
                kArchiveEntries * kPauseMs, kArchiveEntries, kPauseMs, (kArchiveEntries + 1) * kPauseMs);
    std::printf("  %-28s %.2f\n", "ratio to the entries' pauses", Median(installMs) / (kArchiveEntries * kPauseMs));
    std::printf("  %-28s %.2f\n", "ratio with the final event", Median(installMs) / ((kArchiveEntries + 1) * kPauseMs));
    return 0;
}
