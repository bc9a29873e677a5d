#pragma once
// The install directory made and held. Its path may lead through folders of the user's own (a
// link they made to a folder of theirs is theirs to choose): the deepest folder of it that exists
// is opened by its name, as a write would reach it, and shown to a check before anything is made;
// every missing level is then made relative to the handle of the one above, never by a name, and
// the directory stays held (others may neither rename nor remove it) for as long as the object
// lives. Whatever a name on the way leads to later, the writes through the held handle land in
// the folder that was checked, and a folder this run made is removed through a handle opened
// relative to the one above it and found to be that folder.
// One thread uses an object.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/FinalPath.h"
#include "toolkit/base/WinOwners.h"

namespace runtime {

// One level of the held directory's path, from the deepest folder that existed down to the
// directory itself: held (others may neither rename nor remove it; a program started in it may
// still make it its working folder, since no handle of ours asks for delete access).
struct HeldLevel {
    OpenedFolder folder;
    std::wstring name;  // its name in the level above
    std::wstring path;  // its full path as it was made, for messages and tests
    bool made = false;  // this run made it
};

struct HeldDirectory {
    std::vector<HeldLevel> levels;  // never empty
    const OpenedFolder& Folder() const { return levels.back().folder; }
};

// Decides about the deepest folder of the path that exists before anything is made below it
// (`isDirectory`: it is the directory itself, nothing is left to make); false refuses the directory.
using ExistingFolderCheck = std::function<bool(const OpenedFolder& existing, bool isDirectory)>;

// Why MakeHeldDirectory gave nothing.
enum class HeldDirectoryFailure {
    kNone,
    kNotUsable,  // a level could not be made or opened, or a folder on the way exists but does not open
    kRefused,    // the check refused the deepest existing folder
};

// path: a full path (ANSI). Nothing when a level cannot be made, when a folder on the way exists
// but cannot be opened (only a name that leads to nothing lets the search go up), when a level
// found in place of one being made is no plain folder, or when the check refuses; then nothing
// this call made is left. `failure` says which.
std::optional<HeldDirectory> MakeHeldDirectory(const std::string& path, const ExistingFolderCheck& check,
                                               HeldDirectoryFailure* failure = nullptr);

// Removes the levels this run made, the innermost first, each through a handle opened relative to
// the level above and found to be the folder that was made (its identity), when it is empty: what
// someone else put in one stays with it. Every handle of the directory is closed afterwards.
void RemoveMadeFolders(HeldDirectory& directory);

}  // namespace runtime
