#pragma once
// Where an open file or folder really is: the path the system reached through it, every link
// followed, in the drive-letter form ("\\?\C:\..."), and which one it is. Every path compared with
// one is in the same form. Used to check that what was opened by a name someone else may have
// linked elsewhere lies where it was meant to.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/base/WinOwners.h"

namespace runtime {

// Empty when unknown.
std::wstring FinalPath(HANDLE handle);

// A final path ("\\?\C:\..." or "\\?\UNC\server\share\...") in the form a name is written in
// ("C:\...", "\\server\share\..."), for programs that take no verbatim path.
std::wstring NameFormOf(const std::wstring& finalPath);

// The folder's final path ending in a backslash; empty when it cannot be opened.
std::wstring FinalFolderPath(const std::wstring& folder);

// Which file or folder a handle reaches, the same for every name that leads to it (a link, a
// junction, a share of this machine, a short name): its volume's serial number and its index on
// that volume.
struct FileIdentity {
    DWORD volumeSerial = 0;
    std::uint64_t fileIndex = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of what the handle reaches; nothing when the system does not tell it.
std::optional<FileIdentity> IdentityOf(HANDLE handle);

// A folder opened as a write below its name would reach it, every link followed (the last one
// too), with its final path (ending in a backslash; empty when unknown) and identity read through
// that handle. While the handle is held the folder itself can be neither renamed nor removed, but a
// link on the way to it can still be re-pointed: what is written there goes relative to the handle
// (RelativeOpen.h), never by the name again.
struct OpenedFolder {
    toolkit::KernelHandle handle;
    std::wstring finalPath;
    FileIdentity identity;
};

// Nothing when the name leads to no folder (none there, a file, no access).
std::optional<OpenedFolder> OpenFolder(const std::wstring& folder);

// The folder an open handle reaches, with its final path and identity; nothing when it is no
// folder or tells neither.
std::optional<OpenedFolder> DescribeOpenedFolder(toolkit::KernelHandle handle);

}  // namespace runtime
