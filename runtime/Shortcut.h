#pragma once
#include <string>

namespace runtime {

// Saves a shortcut at the link path to the target, replacing one that exists; ".lnk" is added
// when the link's file name has no dot. Works on any thread: one without COM gets it for the
// call only. True when the shortcut was saved.
bool CreateShortcut(const std::string& linkPath, const std::string& target);

}  // namespace runtime
