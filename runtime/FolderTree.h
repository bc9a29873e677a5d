#pragma once
// Folders by full UTF-16 path. The program is not long-path aware, so paths that the system's
// classic limits refuse are refused here before anything touches the disk.
#include <cstddef>
#include <string>
#include <vector>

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

// Creates the folder and every missing parent; true when the folder exists afterwards. A path
// longer than kMaxFolderPath is refused and nothing is made. Each folder that this call made itself
// (not one that was there, or that another process made at the same moment) is added to `made`,
// the outermost first, when it is given.
bool CreateFolderTree(const std::wstring& path, std::vector<std::wstring>* made = nullptr);

// Makes folders below a root folder that someone else may have filled with junctions or symbolic
// links: every existing component below the root must be a plain folder, so no folder is made
// through a link. The last folder made is remembered, so the entries of one folder cost no calls.
class ContainedFolders {
public:
    // root: a full path ending in a backslash, of a folder that exists; it may itself be a link.
    explicit ContainedFolders(std::wstring root);

    // folder: a full path below the root, without a trailing backslash (the root itself is fine).
    bool Make(const std::wstring& folder);

private:
    std::wstring root_;
    std::wstring last_;
};

}  // namespace runtime
