// Start-up: COM on the UI thread, the program's folder as the current directory, and the library
// search restricted before the libraries of the start and of the entry's late binding are loaded,
// each from the system folder by its full path, whether the system can restrict the search or not.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cwctype>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runtime/FinalPath.h"
#include "runtime/LateBinding.h"
#include "runtime/ModulePath.h"
#include "runtime/Startup.h"
#include "tests/support/ImportSpy.h"
#include "tests/support/LateBoundRecord.h"
#include "toolkit/base/SystemLibrary.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

namespace {

HRESULT g_apartmentResult = E_FAIL;
APTTYPE g_apartment = APTTYPE_MTA;
std::wstring g_directory;

int RecordingEntry() {
    APTTYPEQUALIFIER qualifier;
    g_apartmentResult = CoGetApartmentType(&g_apartment, &qualifier);
    wchar_t directory[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, directory);
    g_directory = directory;
    return 42;
}

TEST(Startup, RunsTheEntryInAnApartmentFromTheProgramFolder) {
    wchar_t saved[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, saved);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    SetCurrentDirectoryW(temp);

    int result = 0;
    HRESULT afterwards = S_OK;
    // A thread of its own, so that COM is not already there.
    std::thread([&] {
        result = runtime::RunProgramEntry(&RecordingEntry);
        APTTYPE type;
        APTTYPEQUALIFIER qualifier;
        afterwards = CoGetApartmentType(&type, &qualifier);
    }).join();
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring folder = program;
    folder.resize(folder.find_last_of(L'\\'));
    SetCurrentDirectoryW(saved);

    EXPECT_EQ(result, 42);
    EXPECT_EQ(g_apartmentResult, S_OK);
    EXPECT_TRUE(g_apartment == APTTYPE_STA || g_apartment == APTTYPE_MAINSTA);
    EXPECT_EQ(CompareStringOrdinal(g_directory.c_str(), -1, folder.c_str(), -1, TRUE), CSTR_EQUAL)
        << "entry ran in another folder";
    EXPECT_EQ(afterwards, CO_E_NOTINITIALIZED);
}

// ---- The loads of the start, seen at this program's imports of the loader's routines.
struct Load {
    std::wstring name;  // as the program asked for it
    std::wstring file;  // the file of the module it got
};
std::vector<Load> g_loads;
std::vector<DWORD> g_restrictions;          // the restricting routine's flags, one per call
std::vector<std::wstring> g_dllDirectories;  // SetDllDirectoryW's folders, one per call
bool g_bound = false;

enum SpiedRoutine { kLoadW, kLoadExW, kLoadA, kLoadExA, kSetDllDirectory, kSpiedRoutines };
const testing_support::ImportSpy* g_spies[kSpiedRoutines] = {};

template <typename Routine>
Routine Original(SpiedRoutine spied) {
    return reinterpret_cast<Routine>(g_spies[spied]->Original());
}

HMODULE Recorded(std::wstring name, HMODULE module) {
    g_loads.push_back({std::move(name), module ? runtime::ModuleFilePath(module) : std::wstring()});
    return module;
}

HMODULE WINAPI RecordingLoadW(LPCWSTR name) { return Recorded(name, Original<decltype(&LoadLibraryW)>(kLoadW)(name)); }
HMODULE WINAPI RecordingLoadExW(LPCWSTR name, HANDLE file, DWORD flags) {
    return Recorded(name, Original<decltype(&LoadLibraryExW)>(kLoadExW)(name, file, flags));
}
HMODULE WINAPI RecordingLoadA(LPCSTR name) {
    return Recorded(toolkit::AnsiToWide(name), Original<decltype(&LoadLibraryA)>(kLoadA)(name));
}
HMODULE WINAPI RecordingLoadExA(LPCSTR name, HANDLE file, DWORD flags) {
    return Recorded(toolkit::AnsiToWide(name), Original<decltype(&LoadLibraryExA)>(kLoadExA)(name, file, flags));
}
BOOL WINAPI RecordingSetDllDirectory(LPCWSTR folder) {
    g_dllDirectories.push_back(folder ? folder : L"(null)");
    return Original<decltype(&SetDllDirectoryW)>(kSetDllDirectory)(folder);
}

// The systems start-up may meet.
BOOL WINAPI AcceptingRestriction(DWORD flags) {
    g_restrictions.push_back(flags);
    return TRUE;
}
BOOL WINAPI RefusingRestriction(DWORD flags) {
    g_restrictions.push_back(flags);
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
runtime::RestrictLibrarySearchRoutine Accepting() { return &AcceptingRestriction; }
runtime::RestrictLibrarySearchRoutine Refusing() { return &RefusingRestriction; }
runtime::RestrictLibrarySearchRoutine Missing() { return nullptr; }

// The installer's entry binds GDI+ and the common controls late, first thing.
int LateBindingEntry() {
    const IMAGE_DELAYLOAD_DESCRIPTOR* const records[] = {
        &testing_support::MakeLateBoundRecord(0, "gdiplus.dll", {"GdiplusStartup"}).record,
        &testing_support::MakeLateBoundRecord(1, "comctl32.dll", {"InitCommonControlsEx"}).record,
    };
    g_bound = !runtime::BindLateBoundLibraries(records).has_value();
    return 42;
}

std::wstring FileName(const std::wstring& path) {
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
    return name;
}

// Where the file really is, every link and redirection followed; empty when it cannot be opened.
std::wstring FinalFilePath(const std::wstring& file) {
    const toolkit::KernelHandle handle(CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                   OPEN_EXISTING, 0, nullptr));
    return handle ? runtime::FinalPath(handle.Get()) : std::wstring();
}

bool SamePath(const std::wstring& first, const std::wstring& second) {
    return CompareStringOrdinal(first.c_str(), -1, second.c_str(), -1, TRUE) == CSTR_EQUAL;
}

struct SearchCase {
    const char* name;
    runtime::RestrictLibrarySearchLookUp lookUp;
    std::vector<DWORD> restrictions;
    std::vector<std::wstring> dllDirectories;
};

class LibrarySearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(LibrarySearch, IsRestrictedFirstAndEveryLibraryComesFromTheSystemFolderByItsFullPath) {
    int result = 0;
    {
        const testing_support::ImportSpy spies[] = {
            {"kernel32.dll", "LoadLibraryW", reinterpret_cast<void*>(&RecordingLoadW)},
            {"kernel32.dll", "LoadLibraryExW", reinterpret_cast<void*>(&RecordingLoadExW)},
            {"kernel32.dll", "LoadLibraryA", reinterpret_cast<void*>(&RecordingLoadA)},
            {"kernel32.dll", "LoadLibraryExA", reinterpret_cast<void*>(&RecordingLoadExA)},
            {"kernel32.dll", "SetDllDirectoryW", reinterpret_cast<void*>(&RecordingSetDllDirectory)},
        };
        for (int spied = 0; spied < kSpiedRoutines; ++spied) g_spies[spied] = &spies[spied];
        // The program's own loads go through these; a routine it does not import it cannot call.
        ASSERT_TRUE(spies[kLoadW].Installed());
        ASSERT_TRUE(spies[kSetDllDirectory].Installed());
        // A thread of its own, so that COM is not already there.
        std::thread([&] { result = runtime::RunProgramEntry(&LateBindingEntry, GetParam().lookUp); }).join();
    }

    EXPECT_EQ(result, 42);
    EXPECT_TRUE(g_bound);
    EXPECT_EQ(g_restrictions, GetParam().restrictions);
    // Where the search stays unrestricted, at least the current folder is left out of it.
    EXPECT_EQ(g_dllDirectories, GetParam().dllDirectories);
    std::set<std::wstring> loaded;
    for (const Load& load : g_loads) {
        const std::wstring name = FileName(load.name);
        loaded.insert(name);
        EXPECT_TRUE(SamePath(load.name, toolkit::SystemLibraryPath(name.c_str())))
            << toolkit::WideToAnsi(load.name) << " was not asked for by its full path in the system folder";
        const std::wstring file = FinalFilePath(load.file);
        EXPECT_FALSE(file.empty()) << toolkit::WideToAnsi(load.name) << " gave no module's file";
        EXPECT_TRUE(SamePath(file, FinalFilePath(load.name)))
            << toolkit::WideToAnsi(load.name) << " was taken from " << toolkit::WideToAnsi(load.file);
    }
    for (const std::wstring library : {L"gdiplus.dll", L"comctl32.dll", L"windowscodecs.dll"}) {
        EXPECT_EQ(loaded.count(library), 1u) << toolkit::WideToAnsi(library) << " was not loaded";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, LibrarySearch,
    ::testing::Values(SearchCase{"Restricting", &Accepting, {LOAD_LIBRARY_SEARCH_SYSTEM32}, {}},
                      SearchCase{"RefusingTheRestriction", &Refusing, {LOAD_LIBRARY_SEARCH_SYSTEM32}, {L""}},
                      SearchCase{"WithoutTheRestrictingRoutine", &Missing, {}, {L""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
