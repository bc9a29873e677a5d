#include "runtime/ZipExtraction.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/EntryPath.h"
#include "runtime/FolderTree.h"
#include "toolkit/base/TextConversion.h"
#include "unzip.h"
// iowin32.h relies on the declarations that unzip.h brings in.
#include "iowin32.h"

namespace runtime {
namespace {

// Bit 11 of an entry's general-purpose flags: the name is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr std::size_t kCopyBufferSize = 256 * 1024;

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using ZipPtr = std::unique_ptr<void, ZipCloser>;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

FileHandle OpenFile(const std::wstring& path, DWORD access, DWORD disposition) {
    const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    return FileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

class ProgressEvent {
public:
    explicit ProgressEvent(const ZipComponent& component) : handler_(component.onProgress) {}
    // False when the handler asks to stop.
    bool Raise(int percent) const { return !handler_ || handler_(percent); }

private:
    const ExtractProgressHandler handler_;
};

bool StartsWithLocalHeader(const std::wstring& archive) {
    const FileHandle file = OpenFile(archive, GENERIC_READ, OPEN_EXISTING);
    if (!file) return false;
    unsigned char signature[4] = {};
    DWORD read = 0;
    return ReadFile(file.get(), signature, sizeof signature, &read, nullptr) && read == sizeof signature &&
           signature[0] == 'P' && signature[1] == 'K' && signature[2] == 3 && signature[3] == 4;
}

std::optional<std::wstring> CurrentEntryName(unzFile zip, unz_file_info64& info) {
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
    std::string raw(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, raw.data(), static_cast<uLong>(raw.size()), nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        return std::nullopt;
    }
    std::wstring name = (info.flag & kUtf8NameFlag) ? toolkit::AnsiToWide(raw, CP_UTF8) : toolkit::AnsiToWide(raw);
    for (wchar_t& c : name) {
        if (c == L'/') c = L'\\';
    }
    return name;
}

// Writes the current entry's data to a file of its own and reports whether every byte arrived
// intact: inflate errors, a CRC mismatch and a short stream all count as failure.
bool InflateCurrentEntry(unzFile zip, const unz_file_info64& info, HANDLE file, std::vector<char>& buffer) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    bool sound = true;
    ZPOS64_T total = 0;
    for (;;) {
        const int got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got < 0) {
            sound = false;
            break;
        }
        if (got == 0) break;
        DWORD written = 0;
        if (!WriteFile(file, buffer.data(), static_cast<DWORD>(got), &written, nullptr) ||
            written != static_cast<DWORD>(got)) {
            sound = false;
            break;
        }
        total += static_cast<ZPOS64_T>(got);
    }
    // The CRC is checked here, once the whole entry has been read.
    if (unzCloseCurrentFile(zip) != UNZ_OK) sound = false;
    return sound && total == info.uncompressed_size;
}

// The entry goes to a temporary file beside its destination and replaces the destination only
// when it is complete, so a damaged entry leaves neither a partial file nor a clobbered old one.
bool WriteFileEntry(unzFile zip, const unz_file_info64& info, const std::wstring& destination,
                    std::vector<char>& buffer) {
    const std::wstring parent = destination.substr(0, destination.find_last_of(L'\\'));
    if (!CreateFolderTree(parent)) return false;
    wchar_t temporary[MAX_PATH];
    if (GetTempFileNameW(parent.c_str(), L"zx", 0, temporary) == 0) return false;
    bool sound = false;
    if (FileHandle file = OpenFile(temporary, GENERIC_WRITE, CREATE_ALWAYS)) {
        sound = InflateCurrentEntry(zip, info, file.get(), buffer);
    }
    // A read-only file of the same name must not keep the new content out.
    if (sound) SetFileAttributesW(destination.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!sound || !MoveFileExW(temporary, destination.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary);
        return false;
    }
    SetFileAttributesW(destination.c_str(), FILE_ATTRIBUTE_NORMAL);
    return true;
}

bool ExtractCurrentEntry(unzFile zip, const std::wstring& folder, std::vector<char>& buffer) {
    unz_file_info64 info{};
    const std::optional<std::wstring> name = CurrentEntryName(zip, info);
    if (!name) return false;
    const std::optional<std::wstring> destination = EntryDestination(folder, *name);
    if (!destination) return false;
    if (destination->back() == L'\\') return CreateFolderTree(*destination);
    return WriteFileEntry(zip, info, *destination, buffer);
}

std::wstring FullFolderPath(const std::wstring& folder) {
    std::wstring path = FullPath(folder);
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}

}  // namespace

int ExtractZip(const ZipComponent& component, const std::string& archive, const std::string& folder) {
    if (archive.empty() || folder.empty()) return kExtractNotStarted;
    const ProgressEvent progress(component);
    const std::wstring archivePath = toolkit::AnsiToWide(archive);
    const DWORD attributes = GetFileAttributesW(archivePath.c_str());
    if (archivePath.empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        progress.Raise(0);
        return kExtractNotStarted;
    }

    const std::wstring target = FullFolderPath(toolkit::AnsiToWide(folder));
    if (target.empty() || !CreateFolderTree(target) || !StartsWithLocalHeader(archivePath)) {
        progress.Raise(0);
        return kExtractFailed;
    }
    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);
    const ZipPtr zip(unzOpen2_64(archivePath.c_str(), &files));
    unz_global_info64 global{};
    if (!zip || unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) {
        progress.Raise(0);
        return kExtractFailed;
    }
    const std::uint64_t count = global.number_entry;
    if (count == 0) {
        progress.Raise(0);
        return kExtractDone;
    }

    std::vector<char> buffer(kCopyBufferSize);
    bool failed = false;
    int position = unzGoToFirstFile(zip.get());
    for (std::uint64_t i = 0; i < count; ++i) {
        if (position != UNZ_OK) {
            // The directory cannot be walked any further: the remaining entries are lost.
            failed = true;
            break;
        }
        if (!ExtractCurrentEntry(zip.get(), target, buffer)) failed = true;
        if (!progress.Raise(static_cast<int>(i * 100 / count))) return kExtractDone;
        if (i + 1 < count) position = unzGoToNextFile(zip.get());
    }
    progress.Raise(100);
    return failed ? kExtractFailed : kExtractDone;
}

}  // namespace runtime
