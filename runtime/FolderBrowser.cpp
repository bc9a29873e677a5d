/*
 * Shows the shell's folder dialog while the rest of this process's visible, enabled top-level
 * windows are disabled, and turns the chosen item list into a path. A scoped guard finds those
 * windows by enumeration when it is built and enables them again when it goes, so its block ends
 * before activation returns to the owner.
 */
#include "runtime/FolderBrowser.h"

#include <windows.h>
#include <shlobj.h>

#include <type_traits>
#include <vector>

#include "toolkit/base/WinOwners.h"

namespace runtime {
namespace {

// The dialog disables only its owner; the program's other windows are disabled here, and only
// those that were enabled are enabled again.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
        EnumWindows(&OtherWindowsDisabled::Visit, reinterpret_cast<LPARAM>(this));
        for (const HWND window : disabled_) EnableWindow(window, FALSE);
    }
    ~OtherWindowsDisabled() {
        for (const HWND window : disabled_) {
            if (IsWindow(window)) EnableWindow(window, TRUE);
        }
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK Visit(HWND window, LPARAM self) {
        auto* const state = reinterpret_cast<OtherWindowsDisabled*>(self);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        // The owner is left to the dialog, and hidden or already disabled windows are not
        // recorded, so the destructor never enables a window that was disabled before.
        if (process == GetCurrentProcessId() && window != state->owner_ && IsWindowVisible(window) &&
            IsWindowEnabled(window)) {
            state->disabled_.push_back(window);
        }
        return TRUE;
    }

    const HWND owner_;
    std::vector<HWND> disabled_;
};

}  // namespace

std::string BrowseForFolder(const std::string& caption) {
    const HWND owner = GetActiveWindow();
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.lpszTitle = caption.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX;
    toolkit::CoTaskMemory<std::remove_pointer_t<PIDLIST_ABSOLUTE>> chosen;
    {
        const OtherWindowsDisabled disabled(owner);
        chosen.Reset(SHBrowseForFolderA(&info));
    }
    // This runs after the guard's block has ended, so the owner is activated only once the other
    // windows can take input again.
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    if (!chosen) return {};
    char path[MAX_PATH] = {};
    return SHGetPathFromIDListA(chosen.Get(), path) ? std::string(path) : std::string();
}

}  // namespace runtime
