#pragma once
// Everything the installer asks of the system and of the runtime layer, as one table of routines.
// The program runs with DefaultSystemCalls(); tests put their own routines in a copy, so that an
// installation runs without touching the machine and every call it makes can be seen.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/FinalPath.h"
#include "runtime/HeldDirectory.h"
#include "runtime/HeldFile.h"
#include "runtime/NamedClaim.h"
#include "runtime/Registry.h"
#include "runtime/ShellFolders.h"
#include "runtime/StartupWindow.h"
#include "runtime/Threads.h"
#include "runtime/ZipExtraction.h"
#include "toolkit/controls/MessageBox.h"

namespace installer {

// One running process: its identifier and its executable file's name (no folder).
struct ProcessEntry {
    DWORD id = 0;
    std::wstring executable;
};

// The end of a registration program that was started: waits (bounded) for it and gives true when
// it ended with exit code 0, false as well when it never started. Called once.
using RegistrationEnd = std::function<bool()>;

struct SystemCalls {
    // The start-up window.
    bool (*loadStartupWindow)(const runtime::WindowTemplate& windowTemplate);
    HWND (*startupWindow)();
    // Registry, files and folders.
    std::string (*readRegistryText)(runtime::RegistryRoot root, const std::string& path);
    bool (*writeRegistryText)(runtime::RegistryRoot root, const std::string& path, const std::string& text);
    bool (*writeBytesToFile)(const std::string& path, const void* bytes, std::size_t size);
    // A file written anew in a folder made anew under the parent, both held until the result goes
    // and then removed; nullptr when it cannot be written.
    std::shared_ptr<runtime::HeldFile> (*writeHeldFile)(const std::string& parent, const std::string& folderPrefix,
                                                        const std::string& name, const void* bytes, std::size_t size);
    // The install directory made and held (runtime/HeldDirectory.h): the check sees the deepest
    // folder of it that exists before anything is made below it.
    std::optional<runtime::HeldDirectory> (*makeHeldDirectory)(const std::string& path,
                                                               const runtime::ExistingFolderCheck& check,
                                                               runtime::HeldDirectoryFailure* failure);
    // The folders that making the directory made, removed (when empty) through handles, the
    // innermost first; every handle of the directory goes.
    void (*removeMadeFolders)(runtime::HeldDirectory& directory);
    // A held folder takes a file: one is made in it through its handle and goes again.
    bool (*heldFolderTakesFiles)(const runtime::OpenedFolder& folder);
    // The folder opened as the writes below its name would reach it, with its final path and
    // identity read through the handle; nothing when the name leads to no folder.
    std::optional<runtime::OpenedFolder> (*openFolder)(const std::wstring& path);
    // True only when nothing at all is there by that name: a folder that is there and does not
    // open (held by another program, no rights) is not nothing.
    bool (*nameLeadsNowhere)(const std::wstring& path);
    // The folder of that name when it is itself a plain folder (no link, junction or mount point),
    // held; and a plain folder of that name in a held folder, opened or made.
    std::optional<runtime::OpenedFolder> (*openPlainFolder)(const std::wstring& path);
    std::optional<runtime::OpenedFolder> (*openPlainSubfolder)(const runtime::OpenedFolder& folder,
                                                               const std::wstring& name);
    std::string (*specialFolder)(runtime::SpecialFolderKind kind);
    std::string (*browseForFolder)(const std::string& caption);
    // A shortcut to the target saved as `name` in a held folder, through a file of our own.
    bool (*saveShortcut)(const runtime::OpenedFolder& folder, const std::wstring& name, const std::string& target);
    // Threads, waiting and programs.
    bool (*startThread)(runtime::ThreadRoutine routine, void* parameter);
    void (*pause)(std::uint32_t milliseconds);
    // Into the held directory; the entry named `hold` stays held in the report.
    int (*extractZip)(const runtime::ZipComponent& component, const runtime::HeldFile& archive,
                      const runtime::OpenedFolder& folder, const std::wstring& hold, runtime::ExtractReport& report);
    // A held program file started by its final path in the held folder (runtime::LaunchHeldProgram).
    bool (*launchHeldProgram)(HANDLE program, const runtime::OpenedFolder& workingFolder);
    // Starts the registration program hidden, in the folder, and returns at once: registrations
    // run beside each other and beside the later finishing steps until their ends are awaited.
    RegistrationEnd (*startRegistration)(HWND owner, const std::string& program, const std::string& parameters,
                                         const std::string& folder);
    // The machine-wide claim on a name, held until the result goes; nullptr when another process
    // holds it.
    std::shared_ptr<runtime::NamedClaim> (*claimName)(const std::string& name);
    // Processes: the running ones, in the system's order, and ending one.
    std::vector<ProcessEntry> (*listProcesses)();
    // Ends the process and waits (bounded) until it is gone; true when it is.
    bool (*endProcess)(DWORD id);
    // The toolkit's message box.
    int (*showMessageBox)(HWND owner, const char* text, const toolkit::MessageBoxOptions& options);
    // The system's own message box, for what keeps the toolkit's from showing (ShowSystemMessage).
    void (*showSystemMessage)(const char* text);
};

// Says the text in the system's error box, titled as the installer's boxes are, and returns when
// the user has closed it: a start that ends before the window shows never ends unseen.
void ShowSystemMessage(const char* text);

// The real routines: the runtime layer's services, the toolkit's message box and the system's
// process functions.
SystemCalls DefaultSystemCalls();

// How long the installer waits for a registration and for an ended process to be gone.
inline constexpr DWORD kRegistrationWaitMs = 60000;
inline constexpr DWORD kProcessEndWaitMs = 10000;

}  // namespace installer
