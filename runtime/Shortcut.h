#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace runtime {

// Saves a shortcut at the link path to the target, replacing one that exists; ".lnk" is added
// when the link's file name has no dot. Works on any thread: one without COM gets it for the
// call only. True when the shortcut was saved.
bool CreateShortcut(const std::string& linkPath, const std::string& target);

// A shortcut to the target as the shell saves it, as bytes; nothing when the shell cannot make it.
// Any thread, as above.
std::optional<std::vector<unsigned char>> ShortcutBytes(const std::string& target);

// Saves a shortcut to the target as the file `name` (a bare name ending in ".lnk") of a folder
// this program holds (its handle and final path, ending in a backslash): written through a file of
// our own made relative to that handle and put in place by a rename that never follows a link at
// the name, replacing a shortcut that is there. True when it was saved.
bool SaveShortcutInFolder(HANDLE folder, const std::wstring& folderFinalPath, const std::wstring& name,
                          const std::string& target);

}  // namespace runtime
