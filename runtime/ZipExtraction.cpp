/*
 * Extracts a ZIP archive, read through minizip's unzip API, into a target folder that stays open
 * by handle for the whole run. The public ExtractZip overloads check their arguments and wrap the
 * archive in an ArchiveFile. ExtractFromNamed first creates and holds a folder given by name;
 * ExtractFrom takes a folder already held, opens the zip through the ArchiveFile's file functions
 * and walks the entries in directory order. For each entry, Extraction decodes the name, maps it
 * under the target, makes folders relative to held handles and writes file data through a
 * ReplacingFile that is committed only after inflation succeeds. The progress event follows each
 * entry and can stop the run, and the ExtractReport collects the in-use flag and the handle of the
 * held entry.
 */
#include "runtime/ZipExtraction.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/ArchiveFile.h"
#include "runtime/HeldFile.h"
#include "runtime/EntryPath.h"
#include "runtime/FinalPath.h"
#include "runtime/FolderTree.h"
#include "toolkit/base/WinOwners.h"
#include "runtime/RelativeOpen.h"
#include "runtime/ReplacingFile.h"
#include "toolkit/base/TextConversion.h"
#include "unzip.h"

namespace runtime {
namespace {

// Bit 11 of an entry's general-purpose flags: the name is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;
// One buffer of this size serves both inflating entries and reading back the held entry in
// HoldsEntryData.
constexpr std::size_t kCopyBufferSize = 256 * 1024;
// A stored name is at most 65535 bytes (a 16-bit length).
constexpr std::size_t kNameBufferSize = 65536;

// Deleter for ZipPtr, so the unzip handle is closed on every return path of ExtractFrom.
struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using ZipPtr = std::unique_ptr<void, ZipCloser>;

class ProgressEvent {
public:
    // The handler pointer is copied here; with no handler, Raise returns true and the run is never
    // stopped.
    explicit ProgressEvent(const ZipComponent& component) : handler_(component.onProgress) {}
    // False when the handler asks to stop.
    bool Raise(int percent) const { return !handler_ || handler_(percent); }

private:
    const ExtractProgressHandler handler_;
};

// Passes the folder through FullPath and adds a trailing backslash, so "C:\out" becomes "C:\out\";
// an empty result stays empty, and ExtractFromNamed treats that as failure.
std::wstring FullFolderPath(const std::wstring& folder) {
    std::wstring path = FullPath(folder);
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}

// True when the file holds exactly the entry's data: read back through the handle it is held by.
bool HoldsEntryData(HANDLE file, const unz_file_info64& info, std::vector<char>& buffer) {
    LARGE_INTEGER start{};
    // Rewinds first, so the whole file is read whatever the handle's position is.
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return false;
    // crc32 with a null buffer gives zlib's starting CRC value.
    uLong crc = crc32(0L, Z_NULL, 0);
    ZPOS64_T total = 0;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return false;
        if (got == 0) break;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), got);
        total += got;
    }
    // Both the length and the CRC must equal the directory record, so a file that is longer,
    // shorter or altered fails.
    return total == info.uncompressed_size && crc == info.crc;
}

// One run over an open archive into a held target folder.
class Extraction {
public:
    // target_ is the name form of the held folder's final path, and destinations are compared
    // against it as text; folders_ creates folders relative to the held handle.
    Extraction(unzFile zip, const OpenedFolder& target, std::wstring hold)
        : zip_(zip), target_(NameFormOf(target.finalPath)), folders_(target.handle.Get(), target.finalPath),
          hold_(std::move(hold)), name_(kNameBufferSize, '\0'), buffer_(kCopyBufferSize) {}

    // A false return fails this entry alone; ExtractFrom records it and goes on to the next entry.
    bool ExtractCurrentEntry() {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_, &info, name_.data(), static_cast<uLong>(name_.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            return false;
        }
        const std::optional<std::wstring> name =
            DecodeEntryName(std::string_view(name_.data(), info.size_filename), (info.flag & kUtf8NameFlag) != 0);
        if (!name) return false;
        const std::optional<std::wstring> destination = EntryDestination(target_, *name);
        if (!destination) return false;
        // Archivers mark folders by a trailing slash, some only by the folder attribute.
        const bool folder = destination->back() == L'\\' || (info.external_fa & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // An entry that maps onto the target folder itself needs nothing made: it is accepted when
        // it is a folder or holds no data, and failed otherwise.
        if (*destination == target_) return folder || info.uncompressed_size == 0;
        // The part of the path below the target: with target "C:\out\" and destination
        // "C:\out\a\b.txt", below is "a\b.txt".
        std::wstring below = destination->substr(target_.size());
        if (folder) {
            if (below.back() == L'\\') below.pop_back();
            // The +1 allows for the trailing backslash, so the folder path without it may be up to
            // kMaxFolderPath long.
            return destination->size() <= kMaxFolderPath + 1 && folders_.Make(below) != nullptr;
        }
        return WriteFileEntry(info, *destination, below);
    }

    // Once an entry finds its destination in use the flag stays set for the rest of the run.
    bool EntryInUse() const { return entryInUse_; }
    // The handle is moved out, so a second call returns an empty handle.
    toolkit::KernelHandle TakeHeldEntry() { return std::move(heldEntry_); }

private:
    // Every length is checked before anything touches the disk.
    bool WriteFileEntry(const unz_file_info64& info, const std::wstring& destination, const std::wstring& below) {
        // When destination has no backslash, cut is npos, which is larger than any limit, so the
        // entry fails here.
        const std::size_t cut = destination.rfind(L'\\');
        if (destination.size() > kMaxFilePath || cut > kMaxFolderPath) return false;
        // For below "a\b.txt", nameStart is 2, parent is "a" and name is "b.txt"; for "c.txt",
        // nameStart is 0 and parent is empty, meaning the target folder itself.
        const std::size_t nameStart = below.rfind(L'\\') == std::wstring::npos ? 0 : below.rfind(L'\\') + 1;
        const std::wstring_view parent = std::wstring_view(below).substr(0, nameStart == 0 ? 0 : nameStart - 1);
        const HANDLE folder = folders_.Make(parent);
        if (!folder) return false;
        const std::wstring name = below.substr(nameStart);
        // Any existing file of that name is only touched by Commit, which runs after the whole
        // entry has been inflated and checked.
        ReplacingFile file(folder, folders_.FinalPathOfLast(), name);
        if (!file.IsOpen() || !Inflate(info, file)) return false;
        if (!file.Commit(ReplacingFile::ReadOnlyDestination::Replace)) {
            // Only a commit refused because another program holds the destination sets
            // entryInUse_; the entry fails either way.
            if (file.DestinationInUse()) entryInUse_ = true;
            return false;
        }
        // Only the entry whose relative path matches hold_, ignoring case, is reopened and held;
        // if holding fails, the entry counts as failed even though its file is in place.
        return !SameTextIgnoringCase(below, hold_) || Hold(info, folder, name);
    }

    // The entry's file, just put in place, held from here on and found to be what was written.
    bool Hold(const unz_file_info64& info, HANDLE folder, const std::wstring& name) {
        // Reopened by name relative to the folder handle, for reading, with only read sharing,
        // then checked to be a plain file reached at the expected path and holding exactly the
        // entry's data.
        RelativeOpened opened =
            OpenInFolder(folder, name, false, GENERIC_READ, FILE_SHARE_READ, RelativeDisposition::kOpen);
        if (!opened.handle || !IsPlainFile(opened.handle.Get()) ||
            !ReachedAs(opened.handle.Get(), folders_.FinalPathOfLast(), name) ||
            !HoldsEntryData(opened.handle.Get(), info, buffer_)) {
            return false;
        }
        // When a later entry matches hold_ as well, its handle replaces the earlier one.
        heldEntry_ = std::move(opened.handle);
        return true;
    }

    // Inflate errors, a CRC mismatch and a short stream all count as failure.
    bool Inflate(const unz_file_info64& info, ReplacingFile& file) {
        if (unzOpenCurrentFile(zip_) != UNZ_OK) return false;
        bool sound = true;
        ZPOS64_T total = 0;
        for (;;) {
            // unzReadCurrentFile returns the number of bytes produced, 0 at the end of the entry
            // and a negative code on error.
            const int got = unzReadCurrentFile(zip_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
            if (got <= 0) {
                sound = got == 0;
                break;
            }
            if (!file.Write(buffer_.data(), static_cast<std::size_t>(got))) {
                sound = false;
                break;
            }
            total += static_cast<ZPOS64_T>(got);
        }
        // The CRC is checked here, once the whole entry has been read.
        if (unzCloseCurrentFile(zip_) != UNZ_OK) sound = false;
        // A stream that ends before the declared uncompressed size fails even when no error was
        // reported.
        return sound && total == info.uncompressed_size;
    }

    unzFile zip_;
    const std::wstring target_;
    // Creates and opens folders below the held target, relative to their handles; Make returns the
    // handle of the last folder made, or null on failure.
    ContainedFolders folders_;
    // Relative path, with backslashes, of the entry to keep held.
    const std::wstring hold_;
    // Sized to the largest stored name plus one byte for the terminating zero.
    std::string name_;
    std::vector<char> buffer_;
    bool entryInUse_ = false;
    toolkit::KernelHandle heldEntry_;
};

// The run once the archive is open (or known to be missing or unreadable), into a held folder.
int ExtractFrom(ArchiveFile& file, const ProgressEvent& progress, const OpenedFolder& target,
                const std::wstring& hold, ExtractReport& report) {
    if (file.GetState() == ArchiveFile::State::Missing) {
        progress.Raise(0);
        return kExtractNotStarted;
    }
    // Besides an open archive, the target must have a handle and a non-empty final path that
    // differs from its name form, and the archive must begin with a local file header; any failure
    // here raises 0 and fails the run.
    if (file.GetState() != ArchiveFile::State::Open || !target.handle || target.finalPath.empty() ||
        NameFormOf(target.finalPath) == target.finalPath || !file.StartsWithLocalHeader()) {
        progress.Raise(0);
        return kExtractFailed;
    }
    zlib_filefunc64_def functions = file.Functions();
    // The path argument is passed empty; reads go through the functions of the ArchiveFile that is
    // already open.
    const ZipPtr zip(unzOpen2_64("", &functions));
    unz_global_info64 global{};
    if (!zip || unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) {
        progress.Raise(0);
        return kExtractFailed;
    }
    const std::uint64_t count = global.number_entry;
    // An empty archive succeeds, raising only the closing event of 0.
    if (count == 0) {
        progress.Raise(0);
        return kExtractDone;
    }

    Extraction extraction(zip.get(), target, hold);
    bool failed = false;
    // position holds the result of the last move in the directory; a failed move ends the loop on
    // the next pass.
    int position = unzGoToFirstFile(zip.get());
    for (std::uint64_t i = 0; i < count; ++i) {
        if (position != UNZ_OK) {
            // The directory cannot be walked any further: the remaining entries are lost.
            failed = true;
            break;
        }
        if (!extraction.ExtractCurrentEntry()) failed = true;
        // The report is updated after every entry, so a run stopped by the handler still carries
        // it.
        report.entryInUse = extraction.EntryInUse();
        // Percent is the number of entries done before this one: with count 3 the events are 0, 33
        // and 66, then 100 after the loop. A false result returns at once, with no 100 event.
        if (!progress.Raise(static_cast<int>(i * 100 / count))) {
            report.heldEntry = extraction.TakeHeldEntry();
            return failed ? kExtractFailed : kExtractDone;
        }
        // The loop ends on count, so the directory is never advanced past the last entry.
        if (i + 1 < count) position = unzGoToNextFile(zip.get());
    }
    report.heldEntry = extraction.TakeHeldEntry();
    progress.Raise(100);
    return failed ? kExtractFailed : kExtractDone;
}

// By the folder's name: made with its parents, then held for the run.
int ExtractFromNamed(ArchiveFile& file, const ProgressEvent& progress, const std::string& folder,
                     ExtractReport& report) {
    if (file.GetState() == ArchiveFile::State::Missing) {
        progress.Raise(0);
        return kExtractNotStarted;
    }
    // The ANSI folder name is converted to wide text and made a full path ending in a backslash.
    const std::wstring target = FullFolderPath(toolkit::AnsiToWide(folder));
    std::optional<OpenedFolder> held;
    // held stays empty if the path is empty, the tree cannot be created or the folder cannot be
    // opened to hold.
    if (!target.empty() && CreateFolderTree(target)) held = OpenFolderToHold(target);
    if (!held) {
        progress.Raise(0);
        return kExtractFailed;
    }
    // No entry is held in this mode.
    return ExtractFrom(file, progress, *held, {}, report);
}

}  // namespace

// Empty arguments return before any event; the report is local and is discarded.
int ExtractZip(const ZipComponent& component, const std::string& archive, const std::string& folder) {
    if (archive.empty() || folder.empty()) return kExtractNotStarted;
    const ProgressEvent progress(component);
    const std::wstring archivePath = toolkit::AnsiToWide(archive);
    // A name that converts to nothing counts like a missing archive, with one event of 0.
    if (archivePath.empty()) {
        progress.Raise(0);
        return kExtractNotStarted;
    }
    // Opened once for the whole run, writes denied: what is checked is what gets extracted.
    ArchiveFile file(archivePath);
    ExtractReport report;
    return ExtractFromNamed(file, progress, folder, report);
}

int ExtractZip(const ZipComponent& component, const HeldFile& archive, const std::string& folder,
               ExtractReport& report) {
    // Reset first, so no result from an earlier run remains on any return path.
    report = {};
    if (archive.Path().empty() || folder.empty()) return kExtractNotStarted;
    const ProgressEvent progress(component);
    // Reads go through the handle that is already held rather than reopening the archive by its
    // path.
    ArchiveFile file(archive.Handle());
    return ExtractFromNamed(file, progress, folder, report);
}

int ExtractZip(const ZipComponent& component, const HeldFile& archive, const OpenedFolder& folder,
               const std::wstring& hold, ExtractReport& report) {
    report = {};
    // The folder is not checked here; ExtractFrom fails a folder without a handle or final path.
    if (archive.Path().empty()) return kExtractNotStarted;
    const ProgressEvent progress(component);
    ArchiveFile file(archive.Handle());
    return ExtractFrom(file, progress, folder, hold, report);
}

}  // namespace runtime
