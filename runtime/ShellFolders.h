#pragma once
#include <string>

namespace runtime {

enum class SpecialFolderKind : int {
    Desktop = 3,         // the current user's desktop
    StartMenuPrograms = 6,  // the current user's Start-menu programs
    System = 10,
    Temp = 11,
    Windows = 12,        // the system's Windows folder (the one shared by every session)
    Profile = 40,        // the current user's profile folder, which holds their desktop and Start menu
};

// The folder's path ending in a backslash; empty when it cannot be found or the kind is unknown.
std::string SpecialFolder(SpecialFolderKind kind);

}  // namespace runtime
