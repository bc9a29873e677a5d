#pragma once
// Folders by full UTF-16 path, and below a held folder by its handle. The program is not long-path
// aware, so paths that the system's classic limits refuse are refused here before anything touches
// the disk.
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/FinalPath.h"

namespace runtime {

// The longest folder path that can still hold a file and its temporary twin: a file name of the
// temporary form ("\~" + 8 hex digits + ".tmp", 14 characters) must fit below MAX_PATH (260).
inline constexpr std::size_t kMaxFolderPath = 260 - 15;
// The longest file path, without its terminating zero.
inline constexpr std::size_t kMaxFilePath = 260 - 1;

// The path made absolute, with "." and ".." resolved; empty when it cannot be.
std::wstring FullPath(const std::wstring& path);

// True when the path names an existing folder.
bool IsFolder(const std::wstring& path);

// True only when the system says that nothing is there by that name (no such file or folder, or
// a folder on the way missing); a name that is there but cannot be looked at is not nothing.
bool NameLeadsNowhere(const std::wstring& path);

// Creates the folder and every missing parent; true when the folder exists afterwards. A path
// longer than kMaxFolderPath is refused and nothing is made. Each folder that this call made itself
// (not one that was there, or that another process made at the same moment) is added to `made`,
// the outermost first, when it is given.
bool CreateFolderTree(const std::wstring& path, std::vector<std::wstring>* made = nullptr);

// Makes and opens folders below a held root folder that someone else may fill with junctions or
// symbolic links, each relative to the handle of the one above, never by a full path: every level
// must be a plain folder whose final path is the one above's with its name, so nothing is made or
// written through a link. The levels of the last folder reached stay held (others may neither
// rename nor remove them), so the entries of one folder cost no calls and reach the same folders.
class ContainedFolders {
public:
    // root: the held folder's handle, and its final path ending in a backslash (OpenedFolder).
    ContainedFolders(HANDLE root, std::wstring rootFinalPath);

    // folder: a path below the root, its names separated by single backslashes, without a leading
    // or trailing one; empty for the root itself. The folder's handle, or null when it is refused;
    // valid until the next call.
    HANDLE Make(std::wstring_view folder);
    // The final path (ending in a backslash) of the folder the last Make gave.
    const std::wstring& FinalPathOfLast() const;

private:
    struct Level {
        std::wstring name;
        OpenedFolder folder;
    };
    HANDLE root_;
    std::wstring rootFinalPath_;
    std::vector<Level> levels_;
};

}  // namespace runtime
