#include "runtime/ReplacingFile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/FolderTree.h"
#include "runtime/RelativeOpen.h"

namespace runtime {
namespace {

constexpr int kNameAttempts = 16;

// "~" + 8 hex digits + ".tmp": unique enough that CREATE_NEW rarely has to try again, and short so
// that a folder of kMaxFolderPath characters still holds it.
std::wstring TemporaryName() {
    static std::atomic<unsigned> next{(GetCurrentProcessId() << 16) ^ GetTickCount()};
    wchar_t name[16];
    std::swprintf(name, 16, L"~%08x.tmp", next.fetch_add(1));
    return name;
}

bool RenameThroughHandle(HANDLE file, const std::wstring& destination, bool replaceIfExists) {
    // The name is a full path: a bare name would be taken relative to the current folder on Wine.
    std::vector<unsigned char> block = RenameInformation(nullptr, destination, replaceIfExists);
    return SetFileInformationByHandle(file, FileRenameInfo, block.data(), static_cast<DWORD>(block.size())) != FALSE;
}

toolkit::KernelHandle OpenAttributesByName(const std::wstring& destination) {
    return toolkit::KernelHandle(CreateFileW(destination.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                             nullptr));
}

// Sets the attributes of a plain file (no folder, no link) and nothing else of it.
bool SetPlainFileAttributes(HANDLE file, FILE_BASIC_INFO basic, DWORD attributes) {
    if (basic.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    // Zero times leave the file's times as they are.
    basic.CreationTime.QuadPart = basic.LastAccessTime.QuadPart = 0;
    basic.LastWriteTime.QuadPart = basic.ChangeTime.QuadPart = 0;
    basic.FileAttributes = attributes;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != FALSE;
}

// Clears the read-only attribute of the destination; the attributes it had, when it had that one
// and lost it.
std::optional<DWORD> ClearReadOnly(const toolkit::KernelHandle& file) {
    FILE_BASIC_INFO basic{};
    if (!file || !GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &basic, sizeof basic) ||
        !(basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) {
        return std::nullopt;
    }
    const DWORD had = basic.FileAttributes;
    if (!SetPlainFileAttributes(file.Get(), basic, FILE_ATTRIBUTE_NORMAL)) return std::nullopt;
    return had;
}

// Gives a destination that was not replaced after all the attributes it had.
void RestoreAttributes(const toolkit::KernelHandle& file, DWORD attributes) {
    FILE_BASIC_INFO basic{};
    if (file && GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &basic, sizeof basic)) {
        SetPlainFileAttributes(file.Get(), basic, attributes);
    }
}

}  // namespace

ReplacingFile::ReplacingFile(std::wstring destination) : destination_(std::move(destination)) {
    const std::size_t cut = destination_.rfind(L'\\');
    if (cut == std::wstring::npos || cut == 0 || cut + 1 == destination_.size() || cut > kMaxFolderPath ||
        destination_.size() > kMaxFilePath) {
        return;
    }
    const std::wstring folder = destination_.substr(0, cut + 1);
    for (int attempt = 0; attempt < kNameAttempts && !file_; ++attempt) {
        file_.Reset(CreateFileW((folder + TemporaryName()).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file_ && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    // Until it is committed the file goes with its handle, however the process ends: a run that is
    // killed leaves no temporary file behind. Where the mark cannot be set, Discard still deletes it.
    if (file_) SetDeleteOnClose(true);
}

ReplacingFile::ReplacingFile(HANDLE folder, std::wstring folderFinalPath, std::wstring name)
    : destination_(std::move(name)), folder_(folder) {
    if (!folder_ || folderFinalPath.empty() || folderFinalPath.back() != L'\\') return;
    for (int attempt = 0; attempt < kNameAttempts && !file_; ++attempt) {
        const std::wstring temporary = TemporaryName();
        RelativeOpened opened =
            OpenInFolder(folder_, temporary, false, GENERIC_WRITE | FILE_READ_ATTRIBUTES | DELETE, 0,
                         RelativeDisposition::kCreate);
        if (!opened.handle) {
            if (opened.error != ERROR_FILE_EXISTS && opened.error != ERROR_ALREADY_EXISTS) break;
            continue;
        }
        file_ = std::move(opened.handle);
        if (!SetDeleteOnClose(true) || !IsPlainFile(file_.Get()) ||
            !ReachedAs(file_.Get(), folderFinalPath, temporary)) {
            Discard();
            break;
        }
    }
}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Write(const void* bytes, std::size_t size) {
    if (!IsOpen()) return false;
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file_.Get(), next, chunk, &written, nullptr) || written != chunk) return false;
        next += chunk;
        size -= chunk;
    }
    return true;
}

bool ReplacingFile::Commit(ReadOnlyDestination readOnly) {
    if (!IsOpen()) return false;
    // The mark goes before any rename: a file still marked would be deleted under its new name when
    // the handle closes.
    if (!SetDeleteOnClose(false)) {
        SetDeleteOnClose(true);
        return false;
    }
    // A name that leads to nothing yet is taken by a rename that never replaces: there is no old
    // copy a power cut could cost, so the data need not reach the disk first, which would cost
    // every new file a wait for the disk.
    if (Rename(false, nullptr)) {
        file_.Reset();
        return true;
    }
    // An existing file is replaced only once the data is on the disk, so a power cut after the
    // rename cannot leave the destination empty or torn where it held a good old copy.
    if (!FlushFileBuffers(file_.Get())) {
        SetDeleteOnClose(true);
        return false;
    }
    DWORD error = ERROR_SUCCESS;
    bool placed = Rename(true, &error);
    // Windows refuses to replace a read-only file; clearing it first would cost every entry a call.
    if (!placed && readOnly == ReadOnlyDestination::Replace && error == ERROR_ACCESS_DENIED) {
        const toolkit::KernelHandle destination = OpenDestinationAttributes();
        if (const std::optional<DWORD> attributes = ClearReadOnly(destination)) {
            placed = Rename(true, &error);
            // Refused for another reason as well (open without delete sharing): the old file stays
            // as it was, read-only included.
            if (!placed) RestoreAttributes(destination, *attributes);
        }
    }
    if (!placed) {
        const toolkit::KernelHandle destination = OpenDestinationAttributes();
        destinationInUse_ = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                            (error == ERROR_ACCESS_DENIED && destination && IsPlainFile(destination.Get()));
        SetDeleteOnClose(true);
        return false;
    }
    file_.Reset();
    return true;
}

bool ReplacingFile::Rename(bool replace, DWORD* error) {
    if (folder_) return RenameInFolder(file_.Get(), folder_, destination_, replace, error);
    const bool renamed = RenameThroughHandle(file_.Get(), destination_, replace);
    if (error) *error = renamed ? ERROR_SUCCESS : GetLastError();
    return renamed;
}

toolkit::KernelHandle ReplacingFile::OpenDestinationAttributes() const {
    if (!folder_) return OpenAttributesByName(destination_);
    // A folder of that name would not open as a file: its attributes are not ours to change anyway.
    return std::move(OpenInFolder(folder_, destination_, false, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, RelativeDisposition::kOpen)
                         .handle);
}

bool ReplacingFile::SetDeleteOnClose(bool deleteOnClose) {
    FILE_DISPOSITION_INFO disposition{deleteOnClose};
    return SetFileInformationByHandle(file_.Get(), FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

void ReplacingFile::Discard() {
    if (!IsOpen()) return;
    SetDeleteOnClose(true);
    file_.Reset();
}

}  // namespace runtime
