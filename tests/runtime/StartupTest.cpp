// Start-up: COM on the UI thread and the program's folder as the current directory.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <string>
#include <thread>

#include "runtime/Startup.h"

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

}  // namespace
