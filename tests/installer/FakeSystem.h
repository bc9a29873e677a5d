#pragma once
// The installer's system calls replaced by recorders: every call is logged in order as one line
// ("write <path>", "extract <archive> -> <folder>", ...), nothing touches the machine, and each
// answer can be set. The log is shared by the window's thread and the worker.
#include <windows.h>

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "installer/SystemCalls.h"

namespace installer_tests {

struct ShownMessage {
    std::string text;
    toolkit::MessageBoxOptions options;
    bool finishButtonShown = false;  // the finish button existed when the box opened
};

// Where a folder's name leads in the fake world: the final path the system reports for it, and the
// folder it is, by that folder's own final path (its identity); empty: the final path's own.
struct FakeFolder {
    std::wstring finalPath;
    std::wstring sameAs;
};

// A name, as it is opened (case ignored), and where it leads; nothing: to no folder.
struct FolderName {
    std::wstring name;
    std::optional<FakeFolder> leadsTo;
    bool thereButClosed = false;  // something is there, and does not open (another program holds it)
    bool isLink = false;          // the name itself is a link or junction to where it leads
};

struct FakeWorld {
    // ---- Answers.
    std::string storedInstallDir;  // the registry value; empty: none
    std::string temp = "C:\\fake\\temp\\";
    std::string system = "C:\\fake\\system32\\";
    std::string desktop = "C:\\fake\\desktop\\";
    std::string programs = "C:\\fake\\programs\\";
    std::string windows = "C:\\fake\\";
    std::string profile = "C:\\fake\\";
    std::set<std::string> failingWrites;      // paths whose write fails
    std::set<std::string> failingShortcuts;   // link paths that cannot be saved
    std::set<std::string> failingRegistrations;  // parameters whose registration fails
    bool launchFails = false;
    bool registryWriteFails = false;
    bool threadStartFails = false;
    std::string browseResult;
    std::vector<int> percents{0, 7, 14, 21, 28, 35, 42, 50, 57, 64, 71, 78, 85, 92, 100};
    bool folderUnusable = false;  // the install directory cannot be made or takes no file
    // The folders that making the install directory makes (each removed again through its handle).
    std::vector<std::wstring> madeFolders;
    std::function<void()> duringMakeFolders;  // runs inside the making of the install directory
    // Names that lead elsewhere or nowhere. Any other name opens a folder of its own: its final
    // path is the name in the "\\?\" form, so that two names reach one folder when their final paths
    // are the same.
    std::vector<FolderName> folderNames;
    int extractResult = runtime::kExtractDone;
    bool entryInUse = false;      // the extraction reports an entry held by another program
    bool archiveWriteFails = false;     // the temporary archive cannot be written
    bool otherInstallerRunning = false;  // another process holds the installation's claim
    std::function<void()> duringExtraction;  // runs on the worker inside the extraction
    bool extractionHoldsNothing = false;     // the extraction gives no held file back
    std::function<void()> duringShortcut;    // runs inside every shortcut call
    std::vector<installer::ProcessEntry> processes;
    std::vector<int> messageAnswers;  // taken in order; 0 when none is left
    bool (*loadStartupWindow)(const runtime::WindowTemplate&) = &runtime::LoadStartupWindow;

    // ---- What happened.
    std::vector<std::string> log;
    std::vector<int> barPositions;  // the bar's position after each progress event
    std::vector<ShownMessage> messages;
    std::vector<std::string> systemMessages;  // said in the system's own box
    std::vector<DWORD> endedProcesses;
    int threadStarts = 0;
    int folderLookups = 0;  // special folders asked for
    int pauses = 0;
    bool shortcutsOnWorkerHadCom = true;
    std::wstring heldEntry;  // the name the extraction was asked to hold
    runtime::ThreadRoutine routine = nullptr;
    void* parameter = nullptr;

    std::vector<std::string> Log();
    bool Logged(const std::string& line);
    void Add(const std::string& line);

private:
    std::mutex mutex_;
};

// Fresh for every test.
FakeWorld& World();
void ResetWorld();

installer::SystemCalls FakeSystemCalls();

}  // namespace installer_tests
