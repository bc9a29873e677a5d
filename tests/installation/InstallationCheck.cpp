// What an installation left on the machine, looked at from outside the installer once it has
// ended. tests/installation/run-installation.sh runs it in the installation's own prefix with:
//   ZRL_EDITION       the edition's version (14.5.0.1, 14.0.0.4)
//   ZRL_INSTALL_DIR   the install directory given to the installer through the registry
//   ZRL_SNAPSHOT      the file snapshot of drive C: taken before the installer started
//   ZRL_SETUP_FOLDER  the folder the installer was started from (its working folder)
// and picks the suites that fit the run: Installed + WrittenFiles.OnlyInTheInstallationsFolders
// after a complete installation, NothingInstalled after one that did not happen.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include "payload/Edition.h"
#include "runtime/ComScope.h"
#include "tests/installation/FileSnapshot.h"
#include "tests/installation/TemporaryArchive.h"
#include "tests/payload/EditionTable.h"
#include "tests/support/TempFile.h"
#include "tests/support/TempFolder.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"
#include "unzip.h"

namespace {

using namespace installation;

constexpr wchar_t kProductFolder[] = L"ZRL检测软件Z14";
// The USB driver installer runs on after the installer has ended; its record waits for its end.
constexpr DWORD kUsbDriverEndMs = 120000;

std::wstring Environment(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

const ExpectedEdition* EditionOfRun() {
    const std::string version = toolkit::WideToAnsi(Environment(L"ZRL_EDITION"));
    for (const ExpectedEdition& edition : kExpectedEditions)
        if (version == edition.values.version) return &edition;
    return nullptr;
}

// One backslash wherever a path holds several (the installer joins names with a backslash of their
// own; Wine keeps only one in what it stores), and no final one.
std::wstring Folded(const std::wstring& path) {
    std::wstring folded;
    for (const wchar_t c : path)
        if (!(c == L'\\' && !folded.empty() && folded.back() == L'\\')) folded += c;
    while (folded.size() > 3 && folded.back() == L'\\') folded.pop_back();
    return folded;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// Paths compare as the system does: without case, after folding.
bool SamePath(const std::wstring& first, const std::wstring& second) {
    return Lower(Folded(first)) == Lower(Folded(second));
}

bool Inside(const std::wstring& path, const std::wstring& folder) {
    const std::wstring f = Lower(Folded(folder)) + L"\\";
    return Lower(Folded(path)).compare(0, f.size(), f) == 0;
}

std::wstring ShellFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : L"";
}

// What Windows shows the installer depends on the installer's own build: a 32-bit program on a
// 64-bit system has SysWOW64 for its system folder and the 32-bit registry view (WOW6432Node) for
// its machine keys and class registrations. The checker may be of either build; it reads the
// installer's machine type from its program file and looks through the installer's views.
bool IsThirtyTwoBitProgram(const std::wstring& path) {
    const std::string image = testing_support::ReadWholeFile(toolkit::WideToAnsi(path));
    if (image.size() < sizeof(IMAGE_DOS_HEADER)) return false;
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, image.data(), sizeof dos);
    const size_t machineAt = static_cast<size_t>(dos.e_lfanew) + sizeof(DWORD);  // after "PE\0\0"
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0 || machineAt + sizeof(WORD) > image.size()) return false;
    WORD machine = 0;
    std::memcpy(&machine, image.data() + machineAt, sizeof machine);
    return machine == IMAGE_FILE_MACHINE_I386;
}

struct InstallerViews {
    std::wstring system;
    // The system folder by the name the installer's build uses for it: a 32-bit program on a 64-bit
    // system says "system32" and is redirected to SysWOW64, so a path it records (a class's server)
    // names system32.
    std::wstring systemAsNamed;
    REGSAM registry = 0;  // KEY_WOW64_32KEY or KEY_WOW64_64KEY
};

InstallerViews ViewsOf(const std::wstring& program) {
    wchar_t path[MAX_PATH] = {};
    const bool wow64 = IsThirtyTwoBitProgram(program) && GetSystemWow64DirectoryW(path, MAX_PATH) > 0;
    if (!wow64) GetSystemDirectoryW(path, MAX_PATH);
    wchar_t windows[MAX_PATH] = {};
    GetSystemWindowsDirectoryW(windows, MAX_PATH);
    return {path, wow64 ? std::wstring(windows) + L"\\system32" : std::wstring(path),
            static_cast<REGSAM>(wow64 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY)};
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadFile(const std::wstring& path) { return testing_support::ReadWholeFile(toolkit::WideToAnsi(path)); }

std::string Utf8(const std::wstring& text) { return toolkit::WideToAnsi(text, CP_UTF8); }

// The run's facts: the edition, its install directory and the folders the installation writes to.
struct InstallationRun {
    const ExpectedEdition* edition = EditionOfRun();
    std::wstring directory = Environment(L"ZRL_INSTALL_DIR");
    std::wstring snapshot = Environment(L"ZRL_SNAPSHOT");
    std::wstring setupFolder = Environment(L"ZRL_SETUP_FOLDER");
    InstallerViews views = ViewsOf(setupFolder + L"\\ZRLSetup-" + Environment(L"ZRL_EDITION") + L".exe");
    std::wstring system = views.system;
    std::wstring desktop = ShellFolder(CSIDL_DESKTOPDIRECTORY);
    std::wstring programs = ShellFolder(CSIDL_PROGRAMS);
    std::wstring temp = installation::TempFolder();

    // As the installer builds its paths: the folder, a backslash, the name.
    static std::wstring In(const std::wstring& folder, const std::wstring& name) { return folder + L"\\" + name; }
    std::wstring Installed(const std::wstring& name) const { return In(directory, name); }
    std::wstring Executable() const { return toolkit::AnsiToWide(edition->values.applicationExecutable); }
    std::wstring ShortcutName() const { return toolkit::AnsiToWide(edition->values.shortcutName); }
    std::wstring StartMenuFolder() const { return In(programs, kProductFolder); }
};

class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(run_.edition, nullptr) << "ZRL_EDITION names no edition";
        ASSERT_FALSE(run_.directory.empty()) << "ZRL_INSTALL_DIR is not set";
        ASSERT_FALSE(run_.desktop.empty() || run_.programs.empty()) << "no desktop or Start-menu folder";
    }
    const InstallationRun run_;
};

using Installed = Installation;
using NothingInstalled = Installation;
using WrittenFiles = Installation;

struct ArchiveEntry {
    std::string name;
    std::string content;
};

std::vector<ArchiveEntry> ReadArchive(payload::Bytes archive) {
    std::vector<ArchiveEntry> entries;
    const testing_support::TempFile file(L"installation-check", L".zip", archive);
    unzFile zip = file.Written() ? unzOpen(toolkit::WideToAnsi(file.Path()).c_str()) : nullptr;
    if (!zip) return entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[256];
        unz_file_info info{};
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        ArchiveEntry entry{name, std::string(info.uncompressed_size, '\0')};
        if (unzOpenCurrentFile(zip) != UNZ_OK) break;
        const int read = unzReadCurrentFile(zip, entry.content.data(), static_cast<unsigned>(entry.content.size()));
        if (unzCloseCurrentFile(zip) != UNZ_OK || read != static_cast<int>(entry.content.size())) break;
        entries.push_back(std::move(entry));
    }
    unzClose(zip);
    return entries;
}

std::set<std::wstring> FileNamesIn(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((Folded(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

TEST_F(Installed, PlacesEveryArchiveEntryWithItsContent) {
    const std::vector<ArchiveEntry> entries = ReadArchive(run_.edition->edition().applicationArchive);
    ASSERT_EQ(entries.size(), 14u);
    std::set<std::wstring> expected{L"USBDrive.log"};  // the USB driver stand-in's record
    for (const ArchiveEntry& entry : entries) {
        const std::wstring name = toolkit::AnsiToWide(entry.name);
        expected.insert(name);
        EXPECT_TRUE(ReadFile(run_.Installed(name)) == entry.content) << entry.name << " is missing or differs";
    }
    EXPECT_EQ(FileNamesIn(run_.directory), expected) << "the install directory holds other files";
}

// A text value as the installer sees it, through its registry view.
std::wstring RegistryText(const InstallationRun& run, HKEY root, const std::wstring& key, const wchar_t* value) {
    toolkit::RegistryKey opened;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE | run.views.registry, opened.Receive()) != ERROR_SUCCESS)
        return L"<none>";
    wchar_t text[1024] = {};
    DWORD bytes = sizeof text;
    if (RegGetValueW(opened.Get(), nullptr, value, RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
        return L"<none>";
    return text;
}

std::wstring RecordedDirectory(const InstallationRun& run) {
    return RegistryText(run, HKEY_LOCAL_MACHINE, L"SOFTWARE\\zrl", L"path");
}

TEST_F(Installed, RecordsTheInstallDirectoryInTheRegistry) {
    // The directory as Windows uses it: the given one, with one final backslash.
    const std::wstring recorded = RecordedDirectory(run_);
    EXPECT_TRUE(!recorded.empty() && recorded.back() == L'\\' && SamePath(recorded, run_.directory))
        << Utf8(recorded) << " for " << Utf8(run_.directory);
}

struct LinkTarget {
    bool loaded = false;
    std::wstring target;
};

LinkTarget ReadLink(const std::wstring& path) {
    LinkTarget result;
    const runtime::ComScope com;
    toolkit::ComPtr<IShellLinkW> link;
    if (!com.Usable() || FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                                 link.ReceiveVoid())))
        return result;
    toolkit::ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid()))) return result;
    result.loaded = SUCCEEDED(file->Load(path.c_str(), STGM_READ));
    wchar_t target[MAX_PATH] = {};
    if (result.loaded && SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) result.target = target;
    return result;
}

TEST_F(Installed, MakesTheThreeShortcutsToTheInstalledPrograms) {
    const struct {
        std::wstring link;
        std::wstring target;
    } shortcuts[] = {
        {InstallationRun::In(run_.desktop, run_.ShortcutName()), run_.Installed(run_.Executable())},
        {InstallationRun::In(run_.StartMenuFolder(), run_.ShortcutName()), run_.Installed(run_.Executable())},
        {InstallationRun::In(run_.StartMenuFolder(), L"卸载.lnk"), run_.Installed(L"uninst.exe")},
    };
    for (const auto& shortcut : shortcuts) {
        const LinkTarget read = ReadLink(Folded(shortcut.link));
        ASSERT_TRUE(read.loaded) << Utf8(shortcut.link) << " cannot be loaded";
        EXPECT_TRUE(SamePath(read.target, shortcut.target))
            << Utf8(shortcut.link) << " leads to " << Utf8(read.target) << ", not " << Utf8(shortcut.target);
    }
}

const struct {
    const wchar_t* name;
    payload::Bytes (*bytes)();
    const wchar_t* clsid;
} kLibraries[] = {
    {L"iPlotLibrary.ocx", payload::PlotControlLibrary, L"{9037E6BC-5702-42CF-BC42-D08A3B54CCAE}"},
    {L"isAnalogLibrary.ocx", payload::AnalogControlLibrary, L"{A753DB04-F46F-403B-93DE-9F0B98D5368B}"},
};

std::wstring ServerKey(const wchar_t* clsid) { return std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32"; }

bool ClassKeyExists(const InstallationRun& run, const wchar_t* clsid) {
    toolkit::RegistryKey key;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + clsid).c_str(), 0,
                         KEY_READ | run.views.registry, key.Receive()) == ERROR_SUCCESS;
}

// Each library's own registration ran (regsvr32 called it): its class names the file in the
// system folder as its server, by the folder's own name or by its name in the installer's build.
TEST_F(Installed, WritesAndRegistersBothControlLibraries) {
    for (const auto& library : kLibraries) {
        const std::wstring path = InstallationRun::In(run_.system, library.name);
        const payload::Bytes bytes = library.bytes();
        EXPECT_TRUE(ReadFile(path) == std::string(bytes.begin(), bytes.end())) << Utf8(path) << " is missing or differs";
        const std::wstring server = RegistryText(run_, HKEY_CLASSES_ROOT, ServerKey(library.clsid), nullptr);
        EXPECT_TRUE(SamePath(server, path) || SamePath(server, InstallationRun::In(run_.views.systemAsNamed, library.name)))
            << Utf8(library.name) << " is served by " << Utf8(server);
    }
}

bool ProcessRuns(const wchar_t* executable) {
    const toolkit::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry))
        if (_wcsicmp(entry.szExeFile, executable) == 0) return true;
    return false;
}

std::vector<std::wstring> Lines(const std::string& utf8) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = utf8.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(toolkit::AnsiToWide(utf8.substr(start, end - start), CP_UTF8));
    return lines;
}

// Its command line is its full path in quotes (a blank in the directory splits nothing); it runs
// in the install directory, where its files are, never in the installer's own folder (the user's
// downloads, whose libraries it would find first).
TEST_F(Installed, StartsTheUsbDriverInstallerByItsQuotedPath) {
    const ULONGLONG end = GetTickCount64() + kUsbDriverEndMs;
    while (ProcessRuns(L"USBDrive.exe") && GetTickCount64() < end) Sleep(100);
    ASSERT_FALSE(ProcessRuns(L"USBDrive.exe")) << "the USB driver installer did not end";
    const std::vector<std::wstring> record = Lines(ReadFile(run_.Installed(L"USBDrive.log")));
    ASSERT_EQ(record.size(), 2u) << "the USB driver installer left no record";
    const std::wstring& commandLine = record[0];
    ASSERT_TRUE(commandLine.size() > 2 && commandLine.front() == L'"' && commandLine.back() == L'"')
        << Utf8(commandLine);
    EXPECT_TRUE(SamePath(commandLine.substr(1, commandLine.size() - 2), run_.Installed(L"USBDrive.exe")))
        << Utf8(commandLine);
    // The path as the file's own final path names it: one backslash between its names.
    EXPECT_EQ(commandLine.find(L"\\\\"), std::wstring::npos) << Utf8(commandLine);
    EXPECT_TRUE(SamePath(record[1], run_.directory)) << "working folder " << Utf8(record[1]);
}

// The archive's own folder went with it; what the temp folder held before is the run script's to
// look at.
std::string ArchiveFoldersLeft() {
    std::string left;
    for (const std::wstring& folder : installation::ArchiveFolders()) left += "\n  " + Utf8(folder);
    return left;
}

TEST_F(Installed, RemovesTheTemporaryArchiveWithItsFolder) {
    EXPECT_TRUE(installation::ArchiveFolders().empty()) << "left in the temp folder:" << ArchiveFoldersLeft();
}

// Files written since the snapshot that lie outside every one of the folders.
std::vector<std::wstring> WrittenOutside(const InstallationRun& run, const std::vector<std::wstring>& folders) {
    FileSnapshot before;
    if (!LoadFileSnapshot(run.snapshot, before)) return {L"<the snapshot " + run.snapshot + L" cannot be read>"};
    std::vector<std::wstring> outside;
    for (const std::wstring& path : installation::WrittenFiles(before, TakeFileSnapshot(L"C:\\")))
        if (std::none_of(folders.begin(), folders.end(), [&](const std::wstring& f) { return Inside(path, f); }))
            outside.push_back(path);
    return outside;
}

std::string Listed(const std::vector<std::wstring>& paths) {
    std::string text;
    for (const std::wstring& path : paths) text += "\n  " + Utf8(path);
    return text;
}

TEST_F(WrittenFiles, OnlyInTheInstallationsFolders) {
    const std::vector<std::wstring> outside =
        WrittenOutside(run_, {run_.directory, run_.system, run_.desktop, run_.programs, run_.temp});
    EXPECT_TRUE(outside.empty()) << "written elsewhere:" << Listed(outside);
}

TEST_F(WrittenFiles, OnlyInTheTempFolder) {
    const std::vector<std::wstring> outside = WrittenOutside(run_, {run_.temp});
    EXPECT_TRUE(outside.empty()) << "written elsewhere:" << Listed(outside);
}

TEST_F(NothingInstalled, LeavesNoApplicationShortcutOrRegistration) {
    EXPECT_FALSE(Exists(Folded(run_.directory))) << "the install directory was made";
    EXPECT_FALSE(Exists(InstallationRun::In(run_.desktop, run_.ShortcutName())));
    EXPECT_FALSE(Exists(run_.StartMenuFolder()));
    for (const auto& library : kLibraries) EXPECT_FALSE(ClassKeyExists(run_, library.clsid)) << Utf8(library.name);
    EXPECT_TRUE(installation::ArchiveFolders().empty()) << "left in the temp folder:" << ArchiveFoldersLeft();
    EXPECT_EQ(Utf8(RecordedDirectory(run_)), Utf8(run_.directory));
}

TEST_F(NothingInstalled, WritesNoControlLibrary) {
    for (const auto& library : kLibraries) EXPECT_FALSE(Exists(InstallationRun::In(run_.system, library.name)));
}

}  // namespace
