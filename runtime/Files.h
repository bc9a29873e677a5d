#pragma once
// Files and folders by ANSI path.
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/FinalPath.h"

namespace runtime {

// Writes the bytes to a new file that then replaces any file of that name; false when any of it
// fails, and then an existing file keeps its content.
bool WriteBytesToFile(const std::string& path, const void* bytes, std::size_t size);

// True when the file was deleted.
bool RemoveFile(const std::string& path);

// Creates one folder level; false when it already exists or cannot be made.
bool MakeDirectory(const std::string& path);

// Creates the folder with every missing level; the levels this call made itself are added to
// `made` (full paths, the outermost first).
bool MakeFolders(const std::string& path, std::vector<std::wstring>& made);

// Removes a folder that is empty; true when it went.
bool RemoveEmptyFolder(const std::wstring& path);

// Creates the folder with every missing level and makes sure it takes a file (one is created in it
// and removed again); false when either fails, which a file in the way or a folder without the
// right to write gives.
bool MakeFolderForFiles(const std::string& path);

// The same try for a folder this program holds: the file is made relative to its handle, never by
// a name of the folder, and goes again at once.
bool HeldFolderTakesFiles(const OpenedFolder& folder);

}  // namespace runtime
