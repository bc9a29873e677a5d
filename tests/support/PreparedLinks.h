#pragma once
// The symbolic links that the runtime tests find in the prefix's C:\test-links. Wine cannot make
// one (its CreateSymbolicLinkW makes nothing and says it succeeded) and cannot wait for a host
// program, so the test command makes them with the host's ln before any test starts
// (tests/runtime/test-links.sh). Each case has a folder of its own there.
#include <string>

namespace testing_support {

inline const std::string kTestLinks = "C:\\test-links";

// The path the system reaches through the name, every link followed; empty when nothing is there.
std::wstring FinalPathOf(const std::string& path);

// Wine shows a link to a file as the file it leads to, with no reparse-point attribute; where a
// name leads tells a link apart on both systems.
bool LeadsTo(const std::string& name, const std::string& place);

}  // namespace testing_support
