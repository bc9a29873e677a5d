#pragma once
#include <string>

namespace runtime {

// The path made absolute, with "." and ".." resolved; empty when it cannot be.
std::wstring FullPath(const std::wstring& path);

// True when the path names an existing folder.
bool IsFolder(const std::wstring& path);

// Creates the folder and every missing parent; true when the folder exists afterwards.
bool CreateFolderTree(const std::wstring& path);

}  // namespace runtime
