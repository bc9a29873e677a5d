/*
 * Stands in for every installer system call: each function below logs one line into the shared
 * world, takes its answer from the world's settings, and never touches the machine.
 * FakeSystemCalls hands them to the installer as one table. Folder calls resolve a name through
 * the world's folderNames list; any name not listed opens a folder of its own, reached by its
 * "\\?\" form. ResetWorld swaps in a fresh world and makes the calling thread the window's thread.
 * SaveShortcut uses that thread to tell the worker's calls apart.
 */
#include "tests/installer/FakeSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <memory>

#include "installer/Installer.h"
#include "runtime/EntryPath.h"
#include "runtime/StartupWindow.h"
#include "toolkit/base/TextConversion.h"

namespace installer_tests {
namespace {

using installer::CurrentInstaller;

// Made at load so that World() works before the first ResetWorld; a reference kept across
// ResetWorld refers to the destroyed world.
std::unique_ptr<FakeWorld> g_world = std::make_unique<FakeWorld>();
// The thread that last called ResetWorld; SaveShortcut treats every other thread as the worker.
DWORD g_windowThread = 0;

// A test makes a special folder unknown by clearing its string; the empty string is returned as
// is.
std::string FolderOf(runtime::SpecialFolderKind kind) {
    FakeWorld& world = World();
    switch (kind) {
        case runtime::SpecialFolderKind::Temp: return world.temp;
        case runtime::SpecialFolderKind::System: return world.system;
        case runtime::SpecialFolderKind::Desktop: return world.desktop;
        case runtime::SpecialFolderKind::StartMenuPrograms: return world.programs;
        case runtime::SpecialFolderKind::Windows: return world.windows;
        case runtime::SpecialFolderKind::Profile: return world.profile;
    }
    // Reached only for a value outside the six kinds.
    return {};
}

std::string ReadRegistry(runtime::RegistryRoot root, const std::string& path) {
    // The root is logged as its integer, as in "read 4 SOFTWARE\zrl\path"; every path gets the
    // same stored value.
    World().Add("read " + std::to_string(static_cast<int>(root)) + " " + path);
    return World().storedInstallDir;
}

bool WriteRegistry(runtime::RegistryRoot root, const std::string& path, const std::string& text) {
    // Logged whether or not the write then fails.
    World().Add("registry " + std::to_string(static_cast<int>(root)) + " " + path + " = " + text);
    return !World().registryWriteFails;
}

// The bytes are never read; only their count is logged, and failure is an exact match of the path,
// doubled backslash included.
bool WriteBytes(const std::string& path, const void*, std::size_t size) {
    World().Add("write " + path + " " + std::to_string(size));
    return World().failingWrites.count(path) == 0;
}

std::string SpecialFolder(runtime::SpecialFolderKind kind) {
    // Counted on every lookup, so tests can check how many lookups the steps share.
    ++World().folderLookups;
    return FolderOf(kind);
}

// Names the archive only: nothing is written, held or removed on the machine; its removal (the
// last owner letting it go) is logged.
std::shared_ptr<runtime::HeldFile> WriteHeld(const std::string& parent, const std::string& folderPrefix,
                                             const std::string& name, const void*, std::size_t size) {
    // Logged before the failure check, with "*" for the folder's random part, so a failed write
    // still leaves the "hold" line.
    World().Add("hold " + parent + folderPrefix + "*\\" + name + " " + std::to_string(size));
    if (World().archiveWriteFails) return nullptr;
    // The deleter runs when the last owner lets go, so "remove held" marks the moment the
    // installer dropped the archive.
    return {new runtime::HeldFile(parent, folderPrefix, name), [](runtime::HeldFile* archive) {
                World().Add("remove held " + archive->Name());
                delete archive;
            }};
}

std::shared_ptr<runtime::NamedClaim> ClaimName(const std::string& name) {
    World().Add("claim " + name);
    // nullptr is how another process's claim is shown; the "claim" line is logged either way.
    if (World().otherInstallerRunning) return nullptr;
    // "release" is logged only when the last owner drops the claim.
    return {new runtime::NamedClaim(toolkit::KernelHandle()), [name](runtime::NamedClaim* claim) {
                World().Add("release " + name);
                delete claim;
            }};
}

// The "\\?\" form of a name, with one final backslash.
std::wstring LongForm(const std::wstring& name) {
    // For example, "D:\Apps" becomes "\\?\D:\Apps\", "\\server\apps" becomes
    // "\\?\UNC\server\apps\", and a name already in "\\?\" form keeps its prefix.
    std::wstring path = name;
    if (name.rfind(L"\\\\?\\", 0) != 0) {
        path = name.rfind(L"\\\\", 0) == 0 ? L"\\\\?\\UNC\\" + name.substr(2) : L"\\\\?\\" + name;
    }
    if (path.back() != L'\\') path += L'\\';
    return path;
}

// Which folder a final path is: one per final path, whatever its case.
runtime::FileIdentity IdentityOf(const std::wstring& finalPath) {
    std::wstring folded = finalPath;
    // Lowercased first, so "\\?\C:\WINDOWS\" and "\\?\c:\windows\" give the same identity.
    for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towlower(c));
    return {7, std::hash<std::wstring>{}(folded)};
}

const FolderName* NameOf(const std::wstring& path) {
    // The first entry wins, matched on the whole name ignoring case; its final backslash must
    // match the one the installer passes.
    for (const FolderName& name : World().folderNames) {
        if (runtime::SameTextIgnoringCase(name.name, path)) return &name;
    }
    return nullptr;
}

std::optional<runtime::OpenedFolder> OpenFolder(const std::wstring& path) {
    FakeFolder reached{LongForm(path), {}};
    if (const FolderName* name = NameOf(path)) {
        // A listed name that leads nowhere fails to open, whether it is missing or closed.
        if (!name->leadsTo) return std::nullopt;
        reached = *name->leadsTo;
    }
    // sameAs lets two final paths be one folder: a share whose final path is
    // "\\?\UNC\localhost\C$\Windows\" with sameAs kWindowsFinal gets the Windows folder's
    // identity.
    const runtime::FileIdentity identity = IdentityOf(reached.sameAs.empty() ? reached.finalPath : reached.sameAs);
    return runtime::OpenedFolder{toolkit::KernelHandle(), reached.finalPath, identity};
}

bool NameLeadsNowhere(const std::wstring& path) {
    const FolderName* name = NameOf(path);
    // True for unlisted names and listed ones not marked thereButClosed, so only a Closed entry
    // counts as something there.
    return !name || !name->thereButClosed;
}

std::optional<runtime::OpenedFolder> OpenPlainFolder(const std::wstring& path) {
    const FolderName* name = NameOf(path);
    // A name marked as a link is refused here even though OpenFolder would reach its target.
    if (name && name->isLink) return std::nullopt;
    return OpenFolder(path);
}

// The name an opened folder was reached by, as the fake gives its final path: one backslash at its end.
std::string Named(const runtime::OpenedFolder& folder) { return toolkit::WideToAnsi(runtime::NameFormOf(folder.finalPath)); }

std::optional<runtime::OpenedFolder> OpenPlainSubfolder(const runtime::OpenedFolder& folder, const std::wstring& name) {
    // Named after the parent's final path, so a subfolder of a folder reached through a link gets
    // a name under where the link leads; "mkdir" is logged but nothing is made.
    const std::string path = Named(folder) + toolkit::WideToAnsi(name);
    World().Add("mkdir " + path);
    // Reopened with a final backslash so it matches folderNames entries written that way.
    return OpenPlainFolder(toolkit::AnsiToWide(path + "\\"));
}

// Makes nothing: the made folders are the world's, and the deepest existing folder, shown to the
// check, is the one above the first of them (the directory itself when none is made).
std::optional<runtime::HeldDirectory> MakeHeldDirectory(const std::string& path, const runtime::ExistingFolderCheck& check,
                                                        runtime::HeldDirectoryFailure* failure) {
    FakeWorld& world = World();
    world.Add("make " + path);
    *failure = runtime::HeldDirectoryFailure::kNotUsable;
    std::wstring existing = toolkit::AnsiToWide(path);
    // The parent of the first made folder, with its backslash: madeFolders {"D:\My Apps", ...}
    // gives "D:\".
    if (!world.madeFolders.empty()) existing = world.madeFolders.front().substr(0, world.madeFolders.front().rfind(L'\\') + 1);
    std::optional<runtime::OpenedFolder> base = OpenFolder(existing);
    if (!base) return std::nullopt;
    // The second argument is true when nothing is made, that is, when the directory already
    // exists.
    if (!check(*base, world.madeFolders.empty())) {
        *failure = runtime::HeldDirectoryFailure::kRefused;
        return std::nullopt;
    }
    // Runs after the check and before any level opens, so a name added here changes what the made
    // levels and the directory reach.
    if (world.duringMakeFolders) world.duringMakeFolders();
    runtime::HeldDirectory held;
    // The base level is marked not made, so RemoveMadeFolders leaves it in place.
    held.levels.push_back({std::move(*base), {}, existing, false});
    for (const std::wstring& made : world.madeFolders) {
        std::optional<runtime::OpenedFolder> level = OpenFolder(made + L"\\");
        if (!level) return std::nullopt;
        held.levels.push_back({std::move(*level), made.substr(made.rfind(L'\\') + 1), made, true});
    }
    // The directory as its name leads once made.
    std::optional<runtime::OpenedFolder> directory = OpenFolder(toolkit::AnsiToWide(path));
    if (!directory) return std::nullopt;
    // The deepest level takes the folder the full path reaches now; with nothing made, that
    // replaces the base itself.
    held.levels.back().folder = std::move(*directory);
    *failure = runtime::HeldDirectoryFailure::kNone;
    return held;
}

void RemoveMadeFolders(runtime::HeldDirectory& directory) {
    // Walked from the end, so the innermost folder is removed first and each one is empty when its
    // turn comes.
    for (auto level = directory.levels.rbegin(); level != directory.levels.rend(); ++level) {
        if (level->made) World().Add("rmdir " + toolkit::WideToAnsi(level->path));
    }
}

bool HeldFolderTakesFiles(const runtime::OpenedFolder& folder) {
    // Logged by the folder's final-path name, not the name typed.
    World().Add("prepare " + Named(folder));
    return !World().folderUnusable;
}

std::string Browse(const std::string& caption) {
    World().Add("browse " + caption);
    return World().browseResult;
}

bool SaveShortcut(const runtime::OpenedFolder& folder, const std::wstring& name, const std::string& target) {
    FakeWorld& world = World();
    const std::string link = Named(folder) + toolkit::WideToAnsi(name);
    // On the worker only: CoInitializeEx returns S_FALSE when the thread already had an apartment
    // of this kind and RPC_E_CHANGED_MODE when it had another; any other result means it had none.
    if (GetCurrentThreadId() != g_windowThread) {
        // S_FALSE: the thread was in an apartment already.
        const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // Every successful call, S_FALSE included, needs its own CoUninitialize.
        if (SUCCEEDED(joined)) CoUninitialize();
        if (joined != S_FALSE && joined != RPC_E_CHANGED_MODE) world.shortcutsOnWorkerHadCom = false;
    }
    world.Add("shortcut " + link + " -> " + target);
    // Runs after the line is logged and before the result, so a test can act between shortcuts.
    if (world.duringShortcut) world.duringShortcut();
    return world.failingShortcuts.count(link) == 0;
}

bool StartThread(runtime::ThreadRoutine routine, void* parameter) {
    FakeWorld& world = World();
    ++world.threadStarts;
    world.Add("thread");
    if (world.threadStartFails) return false;
    // Kept in the world and never run here; a test runs it later.
    world.routine = routine;
    world.parameter = parameter;
    return true;
}

void Pause(std::uint32_t milliseconds) {
    // Only pauses of 200 ms are counted; tests expect one for each progress event.
    if (milliseconds == 200) ++World().pauses;
}

int ExtractZip(const runtime::ZipComponent& component, const runtime::HeldFile& archive,
               const runtime::OpenedFolder& folder, const std::wstring& hold, runtime::ExtractReport& report) {
    FakeWorld& world = World();
    world.Add("extract " + archive.Name() + " -> " + Named(folder));
    report.entryInUse = world.entryInUse;
    // A real handle of a kind of its own stands for the held file.
    world.heldEntry = hold;
    if (!hold.empty() && !world.extractionHoldsNothing) {
        // A manual-reset, unsignalled event: a real handle that LaunchHeld accepts as the held
        // file.
        report.heldEntry.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    }
    for (const int percent : world.percents) {
        if (component.onProgress) component.onProgress(percent);
        // Recorded after each event, with -1 when no installer exists, so barPositions lines up
        // with percents.
        world.barPositions.push_back(CurrentInstaller() ? CurrentInstaller()->installProgress.Position() : -1);
        // Runs after each event that carries the first percent, which with the default list is
        // once.
        if (world.duringExtraction && percent == world.percents.front()) world.duringExtraction();
    }
    return world.extractResult;
}

bool LaunchHeld(HANDLE program, const runtime::OpenedFolder& folder) {
    // A null handle fails without a log line, so no "launch" appears when the extraction held
    // nothing.
    if (!program) return false;
    World().Add("launch \"" + Named(folder) + toolkit::WideToAnsi(World().heldEntry) + "\" in " + Named(folder));
    return !World().launchFails;
}

installer::RegistrationEnd Register(HWND, const std::string& program, const std::string& parameters,
                                    const std::string& folder) {
    World().Add("register " + program + " " + parameters + " in " + folder);
    // Decided when the registration starts, by an exact match of its parameters.
    const bool registers = World().failingRegistrations.count(parameters) == 0;
    // The "registered" line appears only when the installer calls this, which shows when it waits.
    return [parameters, registers] {
        World().Add("registered " + parameters);
        return registers;
    };
}

std::vector<installer::ProcessEntry> ListProcesses() { return World().processes; }

bool EndProcess(DWORD id) {
    World().endedProcesses.push_back(id);
    return true;
}

int ShowMessage(HWND owner, const char* text, const toolkit::MessageBoxOptions& options) {
    // A box is a window: shown from the worker it would belong to a thread that runs no loop.
    const HWND window = owner ? owner : runtime::StartupWindowHandle();
    // Adds a test failure, not a crash, when a box is shown from another thread.
    EXPECT_EQ(GetCurrentThreadId(), GetWindowThreadProcessId(window, nullptr))
        << "the message \"" << text << "\" was shown off the window's thread";
    FakeWorld& world = World();
    // Lets tests tell messages shown after the finish button appeared.
    const bool finishShown =
        CurrentInstaller() && CurrentInstaller()->buttons[installer::kFinishButton].IsCreated();
    world.messages.push_back({text, options, finishShown});
    world.Add(std::string("message ") + text);
    if (world.messageAnswers.empty()) return 0;
    // Answers are used first to last; 0 once none is left.
    const int answer = world.messageAnswers.front();
    world.messageAnswers.erase(world.messageAnswers.begin());
    return answer;
}

// Goes through the world's pointer, the real loader by default, so a test can replace it.
bool LoadWindow(const runtime::WindowTemplate& windowTemplate) { return World().loadStartupWindow(windowTemplate); }

void ShowSystemMessage(const char* text) {
    World().systemMessages.emplace_back(text);
    World().Add(std::string("system message ") + text);
}

}  // namespace

std::vector<std::string> FakeWorld::Log() {
    // Locked because the worker and the window's thread both add lines; a copy is returned, so the
    // caller can read it while the worker keeps adding.
    const std::lock_guard lock(mutex_);
    return log;
}

bool FakeWorld::Logged(const std::string& line) {
    const std::lock_guard lock(mutex_);
    return std::find(log.begin(), log.end(), line) != log.end();
}

void FakeWorld::Add(const std::string& line) {
    const std::lock_guard lock(mutex_);
    log.push_back(line);
}

FakeWorld& World() { return *g_world; }

void ResetWorld() {
    // Makes the calling thread the window's thread for SaveShortcut's check.
    g_world = std::make_unique<FakeWorld>();
    g_windowThread = GetCurrentThreadId();
}

installer::SystemCalls FakeSystemCalls() {
    // Designated initializers must follow the order in which SystemCalls declares its fields;
    // startupWindow is the real window handle.
    return {
        .loadStartupWindow = &LoadWindow,
        .startupWindow = &runtime::StartupWindowHandle,
        .readRegistryText = &ReadRegistry,
        .writeRegistryText = &WriteRegistry,
        .writeBytesToFile = &WriteBytes,
        .writeHeldFile = &WriteHeld,
        .makeHeldDirectory = &MakeHeldDirectory,
        .removeMadeFolders = &RemoveMadeFolders,
        .heldFolderTakesFiles = &HeldFolderTakesFiles,
        .openFolder = &OpenFolder,
        .nameLeadsNowhere = &NameLeadsNowhere,
        .openPlainFolder = &OpenPlainFolder,
        .openPlainSubfolder = &OpenPlainSubfolder,
        .specialFolder = &SpecialFolder,
        .browseForFolder = &Browse,
        .saveShortcut = &SaveShortcut,
        .startThread = &StartThread,
        .pause = &Pause,
        .extractZip = &ExtractZip,
        .launchHeldProgram = &LaunchHeld,
        .startRegistration = &Register,
        .claimName = &ClaimName,
        .listProcesses = &ListProcesses,
        .endProcess = &EndProcess,
        .showMessageBox = &ShowMessage,
        .showSystemMessage = &ShowSystemMessage,
    };
}

}  // namespace installer_tests
