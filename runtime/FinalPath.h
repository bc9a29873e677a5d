#pragma once
// Where an open file or folder really is: the path the system reached through it, every link
// followed, in the drive-letter form ("\\?\C:\..."). Every path compared with one is in the same
// form. Used to check that what was opened by a name someone else may have linked elsewhere lies
// where it was meant to.
#include <windows.h>

#include <string>

namespace runtime {

// Empty when unknown.
std::wstring FinalPath(HANDLE handle);

// The folder's final path ending in a backslash; empty when it cannot be opened.
std::wstring FinalFolderPath(const std::wstring& folder);

}  // namespace runtime
