#include "runtime/EntryPath.h"

#include <windows.h>

#include <array>
#include <string_view>

#include "runtime/FolderTree.h"

namespace runtime {
namespace {

// Far beyond any path the program can write, and small enough that no conversion overflows.
constexpr std::size_t kLongestName = 32767;

// Windows opens a device for these names whatever extension follows and whatever folder they are in.
bool IsDeviceName(std::wstring_view component) {
    std::wstring_view base = component.substr(0, component.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
    static constexpr std::array<std::wstring_view, 6> kFixed = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$",
                                                                 L"CONOUT$"};
    for (const std::wstring_view device : kFixed) {
        if (SameTextIgnoringCase(base, device)) return true;
    }
    // COM0 to COM9 and LPT0 to LPT9, and the superscript digits 1, 2 and 3 that Windows also takes.
    if (base.size() == 4 && ((base[3] >= L'0' && base[3] <= L'9') || base[3] == L'\u00B9' || base[3] == L'\u00B2' ||
                             base[3] == L'\u00B3')) {
        const std::wstring_view stem = base.substr(0, 3);
        return SameTextIgnoringCase(stem, L"COM") || SameTextIgnoringCase(stem, L"LPT");
    }
    return false;
}

// A component that Windows may fold into a parent reference ("..", ". .", "..."); a lone "."
// only names the folder itself.
bool IsParentLike(std::wstring_view component) {
    if (component == L".") return false;
    while (!component.empty() && (component.back() == L'.' || component.back() == L' ')) component.remove_suffix(1);
    return component.empty();
}

bool IsPlainRelativeName(std::wstring_view name) {
    if (name.empty() || name.front() == L'\\' || name.find(L':') != std::wstring_view::npos) return false;
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = name.find(L'\\', start);
        if (end == std::wstring_view::npos) end = name.size();
        const std::wstring_view component = name.substr(start, end - start);
        if (!component.empty() && (IsParentLike(component) || IsDeviceName(component))) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

bool SameTextIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

std::optional<std::wstring> DecodeEntryName(std::string_view bytes, bool utf8) {
    if (bytes.empty()) return std::wstring();
    if (bytes.size() > kLongestName) return std::nullopt;
    // Invalid bytes fail the name: replaced by a stand-in character, two different names could
    // come out the same and the later entry would silently replace the earlier.
    const UINT codePage = utf8 ? CP_UTF8 : CP_ACP;
    const int units = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                          nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::wstring name(static_cast<std::size_t>(units), L'\0');
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), name.data(),
                            units) != units ||
        name.find(L'\0') != std::wstring::npos) {
        return std::nullopt;
    }
    // Only now, on characters, do separators show: a GBK trail byte 0x5C is no backslash.
    for (wchar_t& c : name) {
        if (c == L'/') c = L'\\';
    }
    return name;
}

std::optional<std::wstring> EntryDestination(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty() || folder.back() != L'\\' || !IsPlainRelativeName(name)) return std::nullopt;
    if (folder.size() + name.size() > kLongestName) return std::nullopt;
    // The checks above cover the known forms; the resolved path decides in the end.
    std::wstring full = FullPath(folder + name);
    if (full.size() + 1 == folder.size() && SameTextIgnoringCase(full, std::wstring_view(folder).substr(0, full.size()))) {
        return folder;  // "." or "./": the folder itself
    }
    if (full.size() < folder.size() || !SameTextIgnoringCase(std::wstring_view(full).substr(0, folder.size()), folder)) {
        return std::nullopt;
    }
    if (full.size() == folder.size()) return folder;
    return full;
}

}  // namespace runtime
