#pragma once
// Text values of the registry. A path names key and value at once: it splits at its last
// backslash into the key ("SOFTWARE\zrl") and the value name ("path").
#include <string>

namespace runtime {

enum class RegistryRoot : int {
    ClassesRoot = 1,
    CurrentConfig = 2,
    CurrentUser = 3,
    LocalMachine = 4,
    Users = 5,
};

// REG_SZ as stored, REG_EXPAND_SZ with its variables expanded; empty for any other type, a
// missing key or value, or an unknown root.
std::string ReadRegistryText(RegistryRoot root, const std::string& path);

// Stores the text as REG_SZ, creating the key when it is missing; true when stored.
bool WriteRegistryText(RegistryRoot root, const std::string& path, const std::string& text);

}  // namespace runtime
