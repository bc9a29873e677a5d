#pragma once
#include <string>

namespace runtime {

// True when the path names an existing folder.
bool IsFolder(const std::wstring& path);

// Creates the folder and every missing parent; true when the folder exists afterwards.
bool CreateFolderTree(const std::wstring& path);

}  // namespace runtime
