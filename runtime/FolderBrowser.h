#pragma once
#include <string>

namespace runtime {

// Shows the system folder dialog (with an edit field) owned by the active window, with the text
// above the tree. The program's other top-level windows are disabled while it is open. The chosen
// folder's path (ending in a backslash only at a drive root), or empty when cancelled.
std::string BrowseForFolder(const std::string& caption);

}  // namespace runtime
