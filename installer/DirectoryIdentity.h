#pragma once
// The install directory decided by what it is, not by its name. A link or a junction anywhere on
// the way, this machine's own share ("\\localhost\C$\Windows") or a short name gives a name that
// the text rule (NormalisedInstallDir) lets pass the Windows folder or a drive's root, and the
// writes follow it there. So each check opens the folder through the system-call table as the
// writes will reach it and decides by what that handle tells: its final path (a root is refused)
// and the identity of the folder and of every folder above it on that path, compared with the
// protected folders' own identities. Both take the text rule's normalised directory (a full path
// ending in a backslash) and the protected folders it was given; any thread.
#include <optional>
#include <span>
#include <string>

#include "installer/SystemCalls.h"
#include "runtime/FinalPath.h"

namespace installer {

// Before any folder is made: true when the deepest folder of the directory that exists is a
// protected folder or lies below one, or is the directory itself and a drive's or a share's root,
// or cannot tell where it lies; and when a folder on the way is there but does not open (held by
// another program, no rights): only a name that leads to nothing lets the check go on to the folder
// above. A directory of which nothing at all is there is left to the making, which then fails.
bool DirectoryReachesProtectedFolder(const SystemCalls& system, const std::string& directory,
                                     std::span<const std::string> protectedFolders);

// An opened folder of the directory (the deepest one that exists before the making, or the
// directory once made, `isDirectory`) decided by the same rules, by its final path and identity
// read through its handle: true when it is refused. A folder above it on its final path, or a
// protected folder, that does not open refuses it too: what cannot be looked at cannot be told apart.
bool OpenedFolderRefused(const SystemCalls& system, const runtime::OpenedFolder& opened, bool isDirectory,
                         std::span<const std::string> protectedFolders);

}  // namespace installer
