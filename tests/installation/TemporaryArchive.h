#pragma once
// Where an installation keeps its temporary archive, as another program finds it: the file
// "temp.tmp" in a folder that each installation makes anew in the temp folder, named
// "ZRLSetup-" and random characters. Used by the installation driver, its checker and the start-up
// benchmark.
#include <string>
#include <vector>

namespace installation {

// The temp folder as this process's environment gives it, ending in a backslash.
std::wstring TempFolder();

// The full paths of the installations' archive folders in the temp folder, in the system's order.
std::vector<std::wstring> ArchiveFolders();

// The archive of the one installation under way: "temp.tmp" in its folder; empty when no folder
// holds one.
std::wstring HeldArchive();

}  // namespace installation
