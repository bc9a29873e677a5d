/*
 * Fills the installer's system table with real routines. Most entries point straight at runtime
 * and toolkit functions. A few local adapters unwrap an OpenedFolder into its handle and final
 * path, start a registration program, list the processes or end one. Handles opened here are owned
 * by toolkit::KernelHandle once opened.
 */
#include "installer/SystemCalls.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include "installer/InstallerTexts.h"
#include "runtime/Files.h"
#include "runtime/FolderTree.h"
#include "runtime/RelativeOpen.h"
#include "runtime/FolderBrowser.h"
#include "runtime/MessageLoop.h"
#include "runtime/Shortcut.h"
#include "toolkit/base/WinOwners.h"

namespace installer {
namespace {

// An end comes back even when the start fails, so the caller awaits every registration the same
// way. A failed start gives an end that answers false at once.
RegistrationEnd StartRegistration(HWND owner, const std::string& program, const std::string& parameters,
                                  const std::string& folder) {
    // Never in the current folder: that is this program's own, the user's downloads.
    if (folder.empty()) return [] { return false; };
    SHELLEXECUTEINFOA execute{};
    execute.cbSize = sizeof execute;
    // No dialog of the shell's own: a failure is reported by the installer, once.
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute.hwnd = owner;
    execute.lpVerb = "open";
    execute.lpFile = program.c_str();
    execute.lpParameters = parameters.c_str();
    execute.lpDirectory = folder.c_str();
    execute.nShow = SW_HIDE;
    // hProcess can be null even when the call succeeds, for a launch that made no new process;
    // with no handle there is no exit code to check.
    if (!ShellExecuteExA(&execute) || !execute.hProcess) return [] { return false; };
    // Shared, since the end is copied into a std::function; the last copy closes the handle.
    const auto process = std::make_shared<toolkit::KernelHandle>(execute.hProcess);
    return [process] {
        // A timeout after kRegistrationWaitMs (60000 ms) or a failed wait counts as a failed
        // registration. The program is not ended here.
        if (WaitForSingleObject(process->Get(), kRegistrationWaitMs) != WAIT_OBJECT_0) return false;
        // It starts non-zero so that a failed GetExitCodeProcess never reads as success.
        DWORD exitCode = 1;
        return GetExitCodeProcess(process->Get(), &exitCode) && exitCode == 0;
    };
}

std::optional<runtime::OpenedFolder> OpenPlainSubfolder(const runtime::OpenedFolder& folder, const std::wstring& name) {
    return runtime::OpenPlainSubfolder(folder.handle.Get(), folder.finalPath, name, true, runtime::kHeldFolderAccess);
}

bool SaveShortcut(const runtime::OpenedFolder& folder, const std::wstring& name, const std::string& target) {
    return runtime::SaveShortcutInFolder(folder.handle.Get(), folder.finalPath, name, target);
}

bool LaunchHeldProgram(HANDLE program, const runtime::OpenedFolder& workingFolder) {
    return runtime::LaunchHeldProgram(program, workingFolder.handle.Get());
}

std::vector<ProcessEntry> ListProcesses() {
    std::vector<ProcessEntry> processes;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    // A failed snapshot gives an empty list, so every check then finds nothing running.
    if (snapshot == INVALID_HANDLE_VALUE) return processes;
    const toolkit::KernelHandle owned(snapshot);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // szExeFile is the bare file name, as ProcessEntry::executable holds it.
        processes.push_back({entry.th32ProcessID, entry.szExeFile});
    }
    return processes;
}

bool EndProcess(DWORD id) {
    // SYNCHRONIZE is what lets the wait below succeed; PROCESS_TERMINATE alone would allow only
    // the termination.
    const toolkit::KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    // An id that no longer opens gives false, whether the process is already gone or cannot be
    // opened.
    if (!process || !TerminateProcess(process.Get(), 0)) return false;
    // The files of an ended program stay in use until it is really gone.
    return WaitForSingleObject(process.Get(), kProcessEndWaitMs) == WAIT_OBJECT_0;
}

}  // namespace

void ShowSystemMessage(const char* text) {
    // With no owner and MB_SETFOREGROUND, the box needs no window of the installer and comes to
    // the front.
    MessageBoxA(nullptr, text, kMessageTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

SystemCalls DefaultSystemCalls() {
    // Designated initialisers must follow the member order of SystemCalls, and a member left out
    // would be a null pointer. The static_cast picks the one runtime::ExtractZip overload with the
    // table's signature.
    return {
        .loadStartupWindow = &runtime::LoadStartupWindow,
        .startupWindow = &runtime::StartupWindowHandle,
        .readRegistryText = &runtime::ReadRegistryText,
        .writeRegistryText = &runtime::WriteRegistryText,
        .writeBytesToFile = &runtime::WriteBytesToFile,
        .writeHeldFile = &runtime::WriteHeldFile,
        .makeHeldDirectory = &runtime::MakeHeldDirectory,
        .removeMadeFolders = &runtime::RemoveMadeFolders,
        .heldFolderTakesFiles = &runtime::HeldFolderTakesFiles,
        .openFolder = &runtime::OpenFolder,
        .nameLeadsNowhere = &runtime::NameLeadsNowhere,
        .openPlainFolder = &runtime::OpenPlainFolder,
        .openPlainSubfolder = &OpenPlainSubfolder,
        .specialFolder = &runtime::SpecialFolder,
        .browseForFolder = &runtime::BrowseForFolder,
        .saveShortcut = &SaveShortcut,
        .startThread = &runtime::StartThread,
        .pause = &runtime::Pause,
        .extractZip = static_cast<int (*)(const runtime::ZipComponent&, const runtime::HeldFile&,
                                          const runtime::OpenedFolder&, const std::wstring&, runtime::ExtractReport&)>(
            &runtime::ExtractZip),
        .launchHeldProgram = &LaunchHeldProgram,
        .startRegistration = &StartRegistration,
        .claimName = &runtime::ClaimName,
        .listProcesses = &ListProcesses,
        .endProcess = &EndProcess,
        .showMessageBox = &toolkit::ShowMessageBox,
        .showSystemMessage = &ShowSystemMessage,
    };
}

}  // namespace installer
