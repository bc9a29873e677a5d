#include "runtime/HeldFile.h"

#include "runtime/FolderTree.h"
#include "toolkit/base/TextConversion.h"

namespace runtime {
namespace {

bool SetDeleteOnClose(HANDLE file, bool deleteOnClose) {
    FILE_DISPOSITION_INFO disposition{deleteOnClose};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

}  // namespace

bool HeldFile::Write(const void* bytes, std::size_t size) {
    if (IsHeld() || path_.empty() || (!bytes && size != 0)) return false;
    const std::wstring path = FullPath(toolkit::AnsiToWide(path_));
    if (path.empty()) return false;
    // Deleting a name removes that name alone: the file a hard link or a symbolic link of this name
    // leads to keeps its content. A name that cannot be removed (held by another copy of the
    // program) makes the new file fail below.
    const DWORD removeError = DeleteFileW(path.c_str()) ? ERROR_SUCCESS : GetLastError();
    // Sharing reads only: nobody else can write, rename (which needs delete access) or delete it.
    // CREATE_NEW fails on any name that exists again by now, a link planted in between included.
    toolkit::KernelHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        // Open elsewhere without delete sharing, the file stays where it is; a read-only file or a
        // folder without permission fails the removal with other errors.
        heldElsewhere_ = removeError == ERROR_SHARING_VIOLATION && GetLastError() == ERROR_FILE_EXISTS;
        return false;
    }
    // Until every byte is written the file goes with its handle, so a failed write leaves nothing.
    if (!SetDeleteOnClose(file.Get(), true)) return false;
    const auto* next = static_cast<const unsigned char*>(bytes);
    std::size_t left = size;
    while (left > 0) {
        const DWORD chunk = static_cast<DWORD>(left < 0x10000000 ? left : 0x10000000);
        DWORD written = 0;
        if (!WriteFile(file.Get(), next, chunk, &written, nullptr) || written != chunk) return false;
        next += chunk;
        left -= chunk;
    }
    if (!FlushFileBuffers(file.Get()) || !SetDeleteOnClose(file.Get(), false)) return false;
    file_ = std::move(file);
    return true;
}

std::shared_ptr<HeldFile> WriteHeldFile(const std::string& path, const void* bytes, std::size_t size,
                                        HeldFileReport& report) {
    auto file = std::make_shared<HeldFile>(path);
    if (file->Write(bytes, size)) return file;
    report.heldElsewhere = file->HeldElsewhere();
    return nullptr;
}

}  // namespace runtime
