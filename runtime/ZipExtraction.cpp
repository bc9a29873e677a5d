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
#include "runtime/ReplacingFile.h"
#include "toolkit/base/TextConversion.h"
#include "unzip.h"

namespace runtime {
namespace {

// Bit 11 of an entry's general-purpose flags: the name is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr std::size_t kCopyBufferSize = 256 * 1024;
// A stored name is at most 65535 bytes (a 16-bit length).
constexpr std::size_t kNameBufferSize = 65536;

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using ZipPtr = std::unique_ptr<void, ZipCloser>;

class ProgressEvent {
public:
    explicit ProgressEvent(const ZipComponent& component) : handler_(component.onProgress) {}
    // False when the handler asks to stop.
    bool Raise(int percent) const { return !handler_ || handler_(percent); }

private:
    const ExtractProgressHandler handler_;
};

std::wstring FullFolderPath(const std::wstring& folder) {
    std::wstring path = FullPath(folder);
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}

// One run over an open archive into a target folder that exists.
class Extraction {
public:
    Extraction(unzFile zip, std::wstring target, std::wstring finalTarget)
        : zip_(zip), target_(std::move(target)), finalTarget_(std::move(finalTarget)), folders_(target_),
          name_(kNameBufferSize, '\0'), buffer_(kCopyBufferSize) {}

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
        if (*destination == target_) return folder || info.uncompressed_size == 0;
        if (folder) {
            std::wstring path = *destination;
            if (path.back() == L'\\') path.pop_back();
            return folders_.Make(path);
        }
        return WriteFileEntry(info, *destination);
    }

private:
    // Every length is checked before anything touches the disk.
    bool WriteFileEntry(const unz_file_info64& info, const std::wstring& destination) {
        const std::size_t cut = destination.rfind(L'\\');
        if (destination.size() > kMaxFilePath || cut > kMaxFolderPath) return false;
        const std::wstring parent = destination.substr(0, cut);
        if (!folders_.Make(parent)) return false;
        ReplacingFile file(destination);
        if (!file.IsOpen() || !ReachedInsideTarget(file.Handle(), parent) || !Inflate(info, file)) return false;
        if (file.Commit(ReplacingFile::ReadOnlyDestination::Replace)) return true;
        if (file.DestinationInUse()) entryInUse_ = true;
        return false;
    }

public:
    bool EntryInUse() const { return entryInUse_; }

private:

    // A link that appeared in the folder's path after it was checked would carry the file elsewhere;
    // the opened handle tells where it really is.
    bool ReachedInsideTarget(HANDLE file, const std::wstring& parent) const {
        const std::wstring reached = FinalPath(file);
        const std::size_t cut = reached.rfind(L'\\');
        if (cut == std::wstring::npos) return false;
        // The part of the parent below the target ("" for the target itself, whose path ends there).
        const std::wstring_view below =
            parent.size() < target_.size() ? std::wstring_view() : std::wstring_view(parent).substr(target_.size());
        const std::wstring_view reachedFolder = std::wstring_view(reached).substr(0, cut + 1);
        std::wstring expected = finalTarget_;
        expected.append(below);
        if (!below.empty()) expected += L'\\';
        return SameTextIgnoringCase(reachedFolder, expected);
    }

    // Inflate errors, a CRC mismatch and a short stream all count as failure.
    bool Inflate(const unz_file_info64& info, ReplacingFile& file) {
        if (unzOpenCurrentFile(zip_) != UNZ_OK) return false;
        bool sound = true;
        ZPOS64_T total = 0;
        for (;;) {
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
        return sound && total == info.uncompressed_size;
    }

    unzFile zip_;
    const std::wstring target_;
    const std::wstring finalTarget_;
    ContainedFolders folders_;
    std::string name_;
    std::vector<char> buffer_;
    bool entryInUse_ = false;
};

// The run once the archive is open (or known to be missing or unreadable).
int ExtractFrom(ArchiveFile& file, const ProgressEvent& progress, const std::string& folder, ExtractReport& report) {
    if (file.GetState() == ArchiveFile::State::Missing) {
        progress.Raise(0);
        return kExtractNotStarted;
    }
    const std::wstring target = FullFolderPath(toolkit::AnsiToWide(folder));
    if (file.GetState() != ArchiveFile::State::Open || target.empty() || !CreateFolderTree(target) ||
        !file.StartsWithLocalHeader()) {
        progress.Raise(0);
        return kExtractFailed;
    }
    const std::wstring finalTarget = FinalFolderPath(target);
    zlib_filefunc64_def functions = file.Functions();
    const ZipPtr zip(unzOpen2_64("", &functions));
    unz_global_info64 global{};
    if (finalTarget.empty() || !zip || unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) {
        progress.Raise(0);
        return kExtractFailed;
    }
    const std::uint64_t count = global.number_entry;
    if (count == 0) {
        progress.Raise(0);
        return kExtractDone;
    }

    Extraction extraction(zip.get(), target, finalTarget);
    bool failed = false;
    int position = unzGoToFirstFile(zip.get());
    for (std::uint64_t i = 0; i < count; ++i) {
        if (position != UNZ_OK) {
            // The directory cannot be walked any further: the remaining entries are lost.
            failed = true;
            break;
        }
        if (!extraction.ExtractCurrentEntry()) failed = true;
        report.entryInUse = extraction.EntryInUse();
        if (!progress.Raise(static_cast<int>(i * 100 / count))) return failed ? kExtractFailed : kExtractDone;
        if (i + 1 < count) position = unzGoToNextFile(zip.get());
    }
    progress.Raise(100);
    return failed ? kExtractFailed : kExtractDone;
}

}  // namespace

int ExtractZip(const ZipComponent& component, const std::string& archive, const std::string& folder) {
    if (archive.empty() || folder.empty()) return kExtractNotStarted;
    const ProgressEvent progress(component);
    const std::wstring archivePath = toolkit::AnsiToWide(archive);
    if (archivePath.empty()) {
        progress.Raise(0);
        return kExtractNotStarted;
    }
    // Opened once for the whole run, writes denied: what is checked is what gets extracted.
    ArchiveFile file(archivePath);
    ExtractReport report;
    return ExtractFrom(file, progress, folder, report);
}

int ExtractZip(const ZipComponent& component, const HeldFile& archive, const std::string& folder,
               ExtractReport& report) {
    report = {};
    if (archive.Path().empty() || folder.empty()) return kExtractNotStarted;
    const ProgressEvent progress(component);
    ArchiveFile file(archive.Handle());
    return ExtractFrom(file, progress, folder, report);
}

}  // namespace runtime
