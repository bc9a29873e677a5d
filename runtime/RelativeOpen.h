#pragma once
// Opens, creates and renames by a bare name inside a folder that this program holds open, never
// by a full path: the name is looked up in the folder the handle reaches, whatever any name of that
// folder (a link on the way, re-pointed since it was checked) leads to by now. A link at the name
// itself is never followed: it is opened as what it is, and the checks below refuse it. Any thread.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/FinalPath.h"
#include "toolkit/base/WinOwners.h"

namespace runtime {

// How an open treats the name: the NT create dispositions.
enum class RelativeDisposition : ULONG {
    kOpen = 1,      // it must exist
    kCreate = 2,    // it must not exist
    kOpenOrCreate = 3,
};

// What an open relative to a folder gave.
struct RelativeOpened {
    toolkit::KernelHandle handle;
    bool created = false;       // this call made it
    DWORD error = ERROR_SUCCESS;  // the Win32 error when no handle came
};

// The entry `name` (one name, no backslash) of `folder`, as a folder (`isFolder` true) or as a file
// opened for synchronous reads and writes. Never through a link at that name.
RelativeOpened OpenInFolder(HANDLE folder, std::wstring_view name, bool isFolder, ACCESS_MASK access, ULONG share,
                            RelativeDisposition disposition);

// The block that asks a rename of a file to `name`, taken in `root` when it is given (a bare name)
// or as a full path when it is not; zero-terminated behind its counted name.
std::vector<unsigned char> RenameInformation(HANDLE root, std::wstring_view name, bool replace);

// Renames the open file (opened with DELETE) to `name` in `folder`; with `replace` an existing
// file of that name (a link itself, never what it leads to) is replaced. The Win32 error in `error`.
bool RenameInFolder(HANDLE file, HANDLE folder, std::wstring_view name, bool replace, DWORD* error = nullptr);

// True for a folder that is no link, junction or mount point (a reparse point that only keeps its
// data elsewhere, as a cloud folder's do, is the folder itself); false when the system does not
// tell. The handle needs FILE_READ_ATTRIBUTES.
bool IsPlainFolder(HANDLE folder);
// The same for a file that is neither a folder nor a link.
bool IsPlainFile(HANDLE file);

// True when the open handle's final path is `folderFinalPath` (ending in a backslash) followed by
// `name`: what was opened lies in that folder under that name.
bool ReachedAs(HANDLE opened, std::wstring_view folderFinalPath, std::wstring_view name);

// The access a held installation folder is opened with: list, add files and folders, traverse and
// read attributes. Never DELETE: a program started in the folder could then not make it its working
// folder without sharing its delete access, which no one asks for.
inline constexpr ACCESS_MASK kHeldFolderAccess = FILE_LIST_DIRECTORY | FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY |
                                                 FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
// Others may read and write in a held folder but neither rename nor remove it.
inline constexpr ULONG kHeldFolderShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The folder `name` of a held folder (its final path ending in a backslash), opened, or made when
// `create` says so and it is not there, with the held folders' sharing: nothing when it is no plain
// folder or does not lie there under that name.
std::optional<OpenedFolder> OpenPlainSubfolder(HANDLE folder, const std::wstring& folderFinalPath,
                                               std::wstring_view name, bool create, ACCESS_MASK access,
                                               bool* created = nullptr);

// The folder of that full name opened as a write below it would reach it, with a link at the name
// itself opened as what it is: nothing when it is no plain folder (a link, a junction, a mount
// point) or does not open. Links further up are followed; the final path tells where they lead.
std::optional<OpenedFolder> OpenPlainFolder(const std::wstring& path);

// The folder a name leads to (every link followed), opened with the held folders' access and
// sharing, with its final path and identity; nothing when it is no folder or does not open.
std::optional<OpenedFolder> OpenFolderToHold(const std::wstring& path);

// Removes the folder, when empty, through its handle (opened with DELETE); true when it goes.
bool RemoveThroughHandle(HANDLE folder);

}  // namespace runtime
