/*
 * Reads and writes text values through the ANSI registry calls. RootKey maps the enum to a
 * predefined key, and SplitPath divides each path into a subkey and a value name. A read asks for
 * the size first, reads into a buffer one byte larger, cuts the result at its first zero and
 * expands REG_EXPAND_SZ through the environment. A write creates the key when needed and stores
 * REG_SZ with its closing zero.
 */
#include "runtime/Registry.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "runtime/AnsiPath.h"
#include "toolkit/base/WinOwners.h"

namespace runtime {
namespace {

HKEY RootKey(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
        case RegistryRoot::CurrentConfig: return HKEY_CURRENT_CONFIG;
        case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
        case RegistryRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
        case RegistryRoot::Users: return HKEY_USERS;
    }
    // Reached only for a number outside the enum; both callers turn the null into an empty result
    // or false.
    return nullptr;
}

struct KeyAndValue {
    std::string key;
    std::string value;
};

KeyAndValue SplitPath(const std::string& path) {
    const std::size_t cut = FindLastBackslash(path);
    // With no backslash the whole path is the value name and the subkey is empty, so the value is
    // read from or written to the root key itself.
    if (cut == std::string::npos) return {std::string(), path};
    // For example "SOFTWARE\zrl\path" gives key "SOFTWARE\zrl" and value "path". A trailing
    // backslash gives an empty value name, which is the key's default value.
    return {path.substr(0, cut), path.substr(cut + 1)};
}

std::string ExpandVariables(const std::string& text) {
    // With no buffer the call returns the size needed in characters, its closing zero included.
    const DWORD needed = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (needed == 0) return {};
    std::string expanded(needed, '\0');
    const DWORD length = ExpandEnvironmentStringsA(text.c_str(), expanded.data(), needed);
    // A result larger than the buffer means the environment grew between the two calls; the text
    // is dropped rather than cut.
    if (length == 0 || length > needed) return {};
    // Drops the zero counted in the size and anything after it.
    expanded.resize(std::strlen(expanded.c_str()));
    return expanded;
}

}  // namespace

std::string ReadRegistryText(RegistryRoot root, const std::string& path) {
    const HKEY rootKey = RootKey(root);
    if (!rootKey) return {};
    const KeyAndValue parts = SplitPath(path);
    toolkit::RegistryKey key;
    if (RegOpenKeyExA(rootKey, parts.key.c_str(), 0, KEY_QUERY_VALUE, key.Receive()) != ERROR_SUCCESS) return {};
    DWORD type = 0;
    DWORD size = 0;
    // This first call only learns the type and the size. A missing value fails here, the loop is
    // skipped, and the result is empty.
    LSTATUS status = RegQueryValueExA(key.Get(), parts.value.c_str(), nullptr, &type, nullptr, &size);
    std::vector<char> data;
    // The value may grow between the two calls; ask again until it fits.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        // The extra zero byte keeps the text terminated even when the stored value has no zero of
        // its own.
        data.assign(size + 1, '\0');
        DWORD got = size;
        status = RegQueryValueExA(key.Get(), parts.value.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(data.data()), &got);
        if (status == ERROR_SUCCESS) {
            data.resize(got);
            break;
        }
        // On ERROR_MORE_DATA, got holds the larger size now needed, and the next pass allocates
        // that much.
        if (status == ERROR_MORE_DATA) size = got;
    }
    if (status != ERROR_SUCCESS) return {};
    // A stored text need not end with its zero; it ends at the first one.
    std::string text(data.begin(), data.end());
    text.resize(std::strlen(text.c_str()));
    if (type == REG_SZ) return text;
    if (type == REG_EXPAND_SZ) return ExpandVariables(text);
    return {};
}

bool WriteRegistryText(RegistryRoot root, const std::string& path, const std::string& text) {
    const HKEY rootKey = RootKey(root);
    if (!rootKey) return false;
    const KeyAndValue parts = SplitPath(path);
    toolkit::RegistryKey key;
    if (RegCreateKeyExA(rootKey, parts.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Receive(), nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    // Going through c_str cuts the text at its first embedded zero, so the stored size matches
    // what a reader gets back.
    const std::string stored = text.c_str();
    // The size counts the closing zero; for "abc" it is 4 bytes.
    return RegSetValueExA(key.Get(), parts.value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(stored.c_str()),
                          static_cast<DWORD>(stored.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace runtime
