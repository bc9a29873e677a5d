#include "runtime/EntryPath.h"

#include <windows.h>

#include <array>
#include <string_view>

#include "runtime/FolderTree.h"

namespace runtime {
namespace {

bool SameTextIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

// Windows opens a device for these names whatever extension follows and whatever folder they are in.
bool IsDeviceName(std::wstring_view component) {
    std::wstring_view base = component.substr(0, component.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
    static constexpr std::array<std::wstring_view, 6> kFixed = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$",
                                                                 L"CONOUT$"};
    for (const std::wstring_view device : kFixed) {
        if (SameTextIgnoringCase(base, device)) return true;
    }
    if (base.size() == 4 && base[3] >= L'1' && base[3] <= L'9') {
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

std::optional<std::wstring> EntryDestination(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty() || folder.back() != L'\\' || !IsPlainRelativeName(name)) return std::nullopt;
    // The checks above cover the known forms; the resolved path decides in the end.
    const std::wstring full = FullPath(folder + name);
    if (full.size() <= folder.size() || !SameTextIgnoringCase(std::wstring_view(full).substr(0, folder.size()), folder)) {
        return std::nullopt;
    }
    return full;
}

}  // namespace runtime
