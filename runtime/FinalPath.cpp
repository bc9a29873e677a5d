#include "runtime/FinalPath.h"

#include <string_view>
#include <utility>

namespace runtime {
namespace {

FileIdentity IdentityIn(const BY_HANDLE_FILE_INFORMATION& information) {
    return {information.dwVolumeSerialNumber,
            (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace

// The drive-letter form is the name the handle already carries; the device-name form asks after
// the volume besides, which under Wine costs each file four times the check itself (three more
// calls to the server).
std::wstring FinalPath(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length + 1);
    }
    return {};
}

std::wstring NameFormOf(const std::wstring& finalPath) {
    static constexpr std::wstring_view kShare = L"\\\\?\\UNC\\";
    static constexpr std::wstring_view kVerbatim = L"\\\\?\\";
    const std::wstring_view path = finalPath;
    if (path.substr(0, kShare.size()) == kShare) return L"\\\\" + std::wstring(path.substr(kShare.size()));
    if (path.substr(0, kVerbatim.size()) == kVerbatim) return std::wstring(path.substr(kVerbatim.size()));
    return finalPath;
}

std::wstring FinalFolderPath(const std::wstring& folder) {
    const toolkit::KernelHandle handle(CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) return {};
    std::wstring path = FinalPath(handle.Get());
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}

std::optional<OpenedFolder> OpenFolder(const std::wstring& folder) {
    // Listing is data access, which the sharing rules weigh (an open for attributes alone they do
    // not): without FILE_SHARE_DELETE no one can rename or remove the folder while it is held.
    toolkit::KernelHandle handle(CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                             FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return DescribeOpenedFolder(std::move(handle));
}

std::optional<FileIdentity> IdentityOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) return std::nullopt;
    return IdentityIn(information);
}

std::optional<OpenedFolder> DescribeOpenedFolder(toolkit::KernelHandle handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle || !GetFileInformationByHandle(handle.Get(), &information) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    std::wstring path = FinalPath(handle.Get());
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return OpenedFolder{std::move(handle), std::move(path), IdentityIn(information)};
}

}  // namespace runtime
