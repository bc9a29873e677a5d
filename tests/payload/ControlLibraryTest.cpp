// The control libraries the installer writes to the system folder really register themselves
// through regsvr32, and unregister again.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "payload/Edition.h"
#include "tests/support/TempFile.h"
#include "tests/support/Waits.h"
#include "toolkit/base/WinOwners.h"

namespace {

using testing_support::TempFile;

// One library the installer ships: a name for the temporary file and the trace, the function
// giving its bytes, and the class ID it should register.
struct LibraryCase {
    const wchar_t* name;
    payload::Bytes (*bytes)();
    const wchar_t* clsid;
};

const LibraryCase kLibraries[] = {
    {L"iPlotLibrary", payload::PlotControlLibrary, L"{9037E6BC-5702-42CF-BC42-D08A3B54CCAE}"},
    {L"isAnalogLibrary", payload::AnalogControlLibrary, L"{A753DB04-F46F-403B-93DE-9F0B98D5368B}"},
};

// Runs the system's regsvr32 on the file and gives its exit code (-1 when it did not run).
long RunRegsvr32(const std::wstring& arguments) {
    // Uses regsvr32 from the system folder, quoted so a folder with spaces still parses as one
    // program path.
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(system) + L"\\regsvr32.exe\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // commandLine.data() gives CreateProcessW the writable buffer it requires for its command
    // line.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    const toolkit::KernelHandle thread(process.hThread), program(process.hProcess);
    // The code stays at -1 when the wait runs past kHangMs, the same value a failed start gives.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(program.Get(), testing_support::kHangMs) == WAIT_OBJECT_0) GetExitCodeProcess(program.Get(), &code);
    return static_cast<long>(code);
}

// The text value of HKEY_CLASSES_ROOT\CLSID\<clsid>\InprocServer32; nullopt when the key is missing.
std::optional<std::wstring> ServerValue(const wchar_t* clsid, const wchar_t* value) {
    // A null value name reads the key's default value, the server path. ERROR_FILE_NOT_FOUND
    // covers both a missing key and a missing value, so opening the key tells them apart: nullopt
    // for no key, "<no value>" for a key without the value. Any other failure, such as a path
    // longer than the 2048-byte buffer, gives "<error>".
    const std::wstring key = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
    wchar_t text[1024];
    DWORD bytes = sizeof text;
    const LSTATUS status = RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), value, RRF_RT_REG_SZ, nullptr, text, &bytes);
    if (status == ERROR_FILE_NOT_FOUND) {
        toolkit::RegistryKey opened;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, opened.Receive()) != ERROR_SUCCESS)
            return std::nullopt;
        return L"<no value>";
    }
    return status == ERROR_SUCCESS ? std::optional<std::wstring>(text) : std::optional<std::wstring>(L"<error>");
}

bool ClassKeyExists(const wchar_t* clsid) {
    toolkit::RegistryKey key;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + clsid).c_str(), 0, KEY_READ, key.Receive()) ==
           ERROR_SUCCESS;
}

// Registers a library for its life: a test that stops midway leaves no class behind in the prefix
// that the other tests share.
class Registration {
public:
    // /s keeps regsvr32 from showing a dialog that would block the run. The result is taken once,
    // at construction.
    explicit Registration(const std::wstring& path) : path_(path), result_(RunRegsvr32(L"/s \"" + path + L"\"")) {}
    // An ASSERT that returns early still ends here, so the class is unregistered.
    ~Registration() {
        if (!unregistered_) Unregister();
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    long Result() const { return result_; }
    long Unregister() {
        // The flag is set before the call, so a failed unregistration isn't run a second time by
        // the destructor.
        unregistered_ = true;
        return RunRegsvr32(L"/s /u \"" + path_ + L"\"");
    }

private:
    const std::wstring path_;
    const long result_;
    bool unregistered_ = false;
};

TEST(ControlLibrary, Regsvr32RegistersItsClassAndUnregistersIt) {
    for (const LibraryCase& library : kLibraries) {
        SCOPED_TRACE(library.name);
        TempFile file(library.name, L".ocx", library.bytes());
        ASSERT_TRUE(file.Written());
        // Fails at once if an earlier run left the class behind, which would otherwise let the
        // checks below pass without this registration.
        ASSERT_FALSE(ClassKeyExists(library.clsid));

        Registration registration(file.Path());
        EXPECT_EQ(registration.Result(), 0);
        const std::optional<std::wstring> server = ServerValue(library.clsid, nullptr);
        ASSERT_TRUE(server.has_value());
        // Compared ordinally with case ignored, since the registered path may differ from the
        // temporary path only in case.
        EXPECT_EQ(CompareStringOrdinal(server->c_str(), -1, file.Path().c_str(), -1, TRUE), CSTR_EQUAL)
            << "server " << std::string(server->begin(), server->end());
        EXPECT_EQ(ServerValue(library.clsid, L"ThreadingModel"), std::optional<std::wstring>(L"Apartment"));

        EXPECT_EQ(registration.Unregister(), 0);
        // Unregistering must remove the class's whole CLSID key, not just its InprocServer32
        // values.
        EXPECT_FALSE(ClassKeyExists(library.clsid));
    }
}

// LoadLibraryW maps the library into the test process and runs its entry point. A null address
// from GetProcAddress means the export is missing.
TEST(ControlLibrary, ExportsTheFourServerRoutines) {
    for (const LibraryCase& library : kLibraries) {
        SCOPED_TRACE(library.name);
        TempFile file(library.name, L".ocx", library.bytes());
        ASSERT_TRUE(file.Written());
        HMODULE module = LoadLibraryW(file.Path().c_str());
        ASSERT_NE(module, nullptr);
        for (const char* routine : {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"})
            EXPECT_NE(GetProcAddress(module, routine), nullptr) << routine;
        FreeLibrary(module);
    }
}

}  // namespace
