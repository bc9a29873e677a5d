/*
 * Works below a folder handle: NtCreateFile takes the folder as its root and
 * FILE_OPEN_REPARSE_POINT, so the name is looked up inside the folder the handle reaches, and a
 * link at the name is opened as the link. Every name must first pass IsBareName. Callers then
 * check an opened handle twice: IsPlainFolder or IsPlainFile reads its attributes and reparse tag,
 * and ReachedAs compares its final path with the folder's final path plus the name. Renames and
 * removals also go through handles.
 */
#include "runtime/RelativeOpen.h"

#include <winternl.h>

#include <algorithm>
#include <vector>

#include "runtime/EntryPath.h"

namespace runtime {
namespace {

// A bare name: no separator, no stream, nothing that climbs or stays in place.
bool IsBareName(std::wstring_view name) {
    // The limit keeps the byte length within the 16-bit UNICODE_STRING count: 0x7FFE characters
    // take 65532 bytes. Excluding ':' also rules out stream names.
    return !name.empty() && name != L"." && name != L".." &&
           name.find_first_of(L"\\/:") == std::wstring_view::npos && name.size() < 0x7FFF;
}

UNICODE_STRING Counted(std::wstring_view name) {
    // The counted string borrows the view's characters and needs no terminator; it is valid only
    // while the caller's name lives.
    UNICODE_STRING text{};
    text.Buffer = const_cast<wchar_t*>(name.data());
    text.Length = text.MaximumLength = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    return text;
}

DWORD Win32Error(NTSTATUS status) { return RtlNtStatusToDosError(status); }

// The attributes, with the reparse point's mark kept only for a point that names another place (a
// symbolic link, a junction, a mount point); one that only stores the data elsewhere (a file of a
// cloud folder) is the folder or file itself. Unknown when the system does not tell the kind.
DWORD AttributesOf(HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO tagged{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tagged, sizeof tagged)) {
        return INVALID_FILE_ATTRIBUTES;
    }
    // A name-surrogate tag marks a link, junction or mount point. Any other tag is treated as
    // plain data stored elsewhere, so its reparse mark is removed.
    if ((tagged.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && !IsReparseTagNameSurrogate(tagged.ReparseTag)) {
        tagged.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT);
    }
    return tagged.FileAttributes;
}

}  // namespace

RelativeOpened OpenInFolder(HANDLE folder, std::wstring_view name, bool isFolder, ACCESS_MASK access, ULONG share,
                            RelativeDisposition disposition) {
    RelativeOpened opened;
    if (!folder || folder == INVALID_HANDLE_VALUE || !IsBareName(name)) {
        opened.error = ERROR_INVALID_NAME;
        return opened;
    }
    UNICODE_STRING text = Counted(name);
    OBJECT_ATTRIBUTES attributes{};
    // Because the folder is the root directory, the name is looked up relative to that handle.
    // OBJ_CASE_INSENSITIVE matches names the way Win32 paths do.
    InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE handle = nullptr;
    // The directory and non-directory options make the open fail when the entry is of the other
    // kind. Synchronous I/O needs SYNCHRONIZE access, which is why it is always added below.
    const ULONG options = FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT |
                          (isFolder ? FILE_DIRECTORY_FILE : FILE_NON_DIRECTORY_FILE);
    // The disposition values are the NT ones: 1 opens, 2 creates, 3 opens or creates.
    const NTSTATUS status = NtCreateFile(&handle, access | SYNCHRONIZE, &attributes, &io, nullptr,
                                         FILE_ATTRIBUTE_NORMAL, share, static_cast<ULONG>(disposition), options,
                                         nullptr, 0);
    if (!NT_SUCCESS(status)) {
        opened.error = Win32Error(status);
        return opened;
    }
    opened.handle.Reset(handle);
    // With kOpenOrCreate, Information tells a new entry (FILE_CREATED) apart from one that already
    // existed.
    opened.created = io.Information == FILE_CREATED;
    return opened;
}

std::vector<unsigned char> RenameInformation(HANDLE root, std::wstring_view name, bool replace) {
    // sizeof(FILE_RENAME_INFO) already counts one character of FileName, and that character holds
    // the zero written below. A 12-character name takes sizeof plus 24 bytes.
    std::vector<unsigned char> block(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* const info = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
    info->ReplaceIfExists = replace ? TRUE : FALSE;
    // A null root makes the system read the name as a full path.
    info->RootDirectory = root;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), info->FileName);
    info->FileName[name.size()] = L'\0';
    return block;
}

bool RenameInFolder(HANDLE file, HANDLE folder, std::wstring_view name, bool replace, DWORD* error) {
    if (!IsBareName(name) || !folder) {
        if (error) *error = ERROR_INVALID_NAME;
        return false;
    }
    std::vector<unsigned char> block = RenameInformation(folder, name, replace);
    auto* const info = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
    IO_STATUS_BLOCK io{};
    // The system's own routine: the shell-level one takes a relative name against the current folder.
    const NTSTATUS status = NtSetInformationFile(file, &io, info, static_cast<ULONG>(block.size()),
                                                 static_cast<FILE_INFORMATION_CLASS>(10 /* FileRenameInformation */));
    if (error) *error = NT_SUCCESS(status) ? ERROR_SUCCESS : Win32Error(status);
    return NT_SUCCESS(status);
}

bool IsPlainFolder(HANDLE folder) {
    const DWORD attributes = AttributesOf(folder);
    // Attributes that cannot be read count as not plain.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool IsPlainFile(HANDLE file) {
    const DWORD attributes = AttributesOf(file);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

bool ReachedAs(HANDLE opened, std::wstring_view folderFinalPath, std::wstring_view name) {
    const std::wstring reached = FinalPath(opened);
    // The length check comes before the text is compared; a 10-character folder path with a
    // 5-character name needs exactly 15. An empty folder path never matches.
    if (folderFinalPath.empty() || reached.size() != folderFinalPath.size() + name.size()) return false;
    return SameTextIgnoringCase(reached, std::wstring(folderFinalPath) + std::wstring(name));
}

std::optional<OpenedFolder> OpenPlainSubfolder(HANDLE folder, const std::wstring& folderFinalPath,
                                               std::wstring_view name, bool create, ACCESS_MASK access,
                                               bool* created) {
    if (created) *created = false;
    // The sharing leaves out delete access, so while this handle is open the subfolder can be
    // neither renamed nor removed.
    RelativeOpened opened = OpenInFolder(folder, name, true, access, kHeldFolderShare,
                                         create ? RelativeDisposition::kOpenOrCreate : RelativeDisposition::kOpen);
    // When a check fails, the handle is closed on return.
    if (!opened.handle || !IsPlainFolder(opened.handle.Get()) ||
        !ReachedAs(opened.handle.Get(), folderFinalPath, name)) {
        return std::nullopt;
    }
    if (created) *created = opened.created;
    return DescribeOpenedFolder(std::move(opened.handle));
}

std::optional<OpenedFolder> OpenPlainFolder(const std::wstring& path) {
    // Backup semantics are needed to open a folder at all. Opening the reparse point itself lets
    // IsPlainFolder refuse a link at the final name.
    toolkit::KernelHandle handle(CreateFileW(path.c_str(), kHeldFolderAccess, kHeldFolderShare, nullptr, OPEN_EXISTING,
                                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle || !IsPlainFolder(handle.Get())) return std::nullopt;
    return DescribeOpenedFolder(std::move(handle));
}

std::optional<OpenedFolder> OpenFolderToHold(const std::wstring& path) {
    // Without FILE_FLAG_OPEN_REPARSE_POINT, a link at the name is followed to the folder it leads
    // to.
    toolkit::KernelHandle handle(CreateFileW(path.c_str(), kHeldFolderAccess, kHeldFolderShare, nullptr, OPEN_EXISTING,
                                             FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) return std::nullopt;
    return DescribeOpenedFolder(std::move(handle));
}

bool RemoveThroughHandle(HANDLE folder) {
    // The delete mark takes effect when the last handle to the folder closes; a folder that is not
    // empty refuses the mark and stays.
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(folder, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

}  // namespace runtime
