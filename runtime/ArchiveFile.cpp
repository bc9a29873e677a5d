/*
 * Opens a ZIP archive for reading with writers shut out, and adapts it to minizip's 64-bit
 * file-function table. The object itself is the opaque pointer that every callback turns back
 * into. It is also the stream. One file position, one read buffer and a failure flag are therefore
 * shared by all callbacks. The state must be Open when minizip opens the stream, or the open
 * fails.
 */
#include "runtime/ArchiveFile.h"

#include <algorithm>
#include <cstring>

namespace runtime {
namespace {

// As large as minizip's own read (UNZ_BUFSIZE), so its reads of entry data go straight to its
// buffer while headers and names come from this one.
constexpr std::size_t kBufferSize = 256 * 1024;

ArchiveFile& Of(voidpf opaque) { return *static_cast<ArchiveFile*>(opaque); }

}  // namespace

// A path that does not exist, or that names a folder, is Missing. Any other open failure, such as
// a sharing conflict with a writer, is Unreadable.
ArchiveFile::ArchiveFile(const std::wstring& path) {
    file_.Reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file_) {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(path.c_str());
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                             (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
        state_ = missing ? State::Missing : State::Unreadable;
        return;
    }
    TakeSize();
}

// A null or invalid handle, or one that cannot be duplicated, is treated as Missing.
ArchiveFile::ArchiveFile(HANDLE held) {
    HANDLE duplicate = nullptr;
    if (!held || held == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), held, GetCurrentProcess(), &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        state_ = State::Missing;
        return;
    }
    file_.Reset(duplicate);
    TakeSize();
}

void ArchiveFile::TakeSize() {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file_.Get(), &size)) {
        state_ = State::Unreadable;
        return;
    }
    size_ = static_cast<std::uint64_t>(size.QuadPart);
    // The buffer is allocated only once the size is known, so a failed open holds no memory.
    buffer_.resize(kBufferSize);
    state_ = State::Open;
}

bool ArchiveFile::StartsWithLocalHeader() {
    unsigned char signature[4] = {};
    return state_ == State::Open && ReadAt(0, signature, sizeof signature) == sizeof signature &&
           signature[0] == 'P' && signature[1] == 'K' && signature[2] == 3 && signature[3] == 4;
}

zlib_filefunc64_def ArchiveFile::Functions() {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = &OpenStream;
    functions.zread_file = &ReadStream;
    functions.zwrite_file = &WriteStream;
    functions.ztell64_file = &TellStream;
    functions.zseek64_file = &SeekStream;
    functions.zclose_file = &CloseStream;
    functions.zerror_file = &ErrorStream;
    functions.opaque = this;
    return functions;
}

DWORD ArchiveFile::ReadAt(std::uint64_t position, void* out, DWORD size) {
    // An offset in the request reads at that position in one call, with no seek of its own.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD read = 0;
    // Reaching the end of the file is no failure. Any other error sets failed_, which stays set
    // and is what ErrorStream reports.
    if (!ReadFile(file_.Get(), out, size, &read, &at) && GetLastError() != ERROR_HANDLE_EOF) {
        failed_ = true;
        return 0;
    }
    return read;
}

uLong ArchiveFile::Read(void* out, uLong size) {
    auto* next = static_cast<unsigned char*>(out);
    uLong done = 0;
    // Take the 256 KiB buffer while it is still empty. A 100-byte read at offset 1000 first fills
    // the buffer from offset 1000, then copies 100 bytes on the next pass. A 300 KiB read goes
    // straight into the caller's memory. Reading stops at the end of the file or when a read
    // returns zero bytes.
    while (done < size && position_ < size_) {
        const uLong wanted = size - done;
        if (position_ >= bufferStart_ && position_ < bufferStart_ + bufferLength_) {
            const std::size_t offset = static_cast<std::size_t>(position_ - bufferStart_);
            const uLong take = static_cast<uLong>(std::min<std::size_t>(wanted, bufferLength_ - offset));
            std::memcpy(next + done, buffer_.data() + offset, take);
            done += take;
            position_ += take;
        } else if (wanted >= buffer_.size()) {
            const DWORD got = ReadAt(position_, next + done, static_cast<DWORD>(wanted));
            if (got == 0) break;
            done += got;
            position_ += got;
        } else {
            bufferStart_ = position_;
            bufferLength_ = ReadAt(position_, buffer_.data(), static_cast<DWORD>(buffer_.size()));
            if (bufferLength_ == 0) break;
        }
    }
    return done;
}

voidpf ArchiveFile::OpenStream(voidpf opaque, const void*, int mode) {
    ArchiveFile& archive = Of(opaque);
    const bool readOnly = (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ;
    // Only a read-only open succeeds, and the stream it returns is this object again.
    return archive.state_ == State::Open && readOnly ? opaque : nullptr;
}

uLong ArchiveFile::ReadStream(voidpf opaque, voidpf, void* buffer, uLong size) { return Of(opaque).Read(buffer, size); }

uLong ArchiveFile::WriteStream(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ArchiveFile::TellStream(voidpf opaque, voidpf) { return Of(opaque).position_; }

long ArchiveFile::SeekStream(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
    ArchiveFile& archive = Of(opaque);
    std::uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = archive.position_; break;
        case ZLIB_FILEFUNC_SEEK_END: base = archive.size_; break;
        default: return -1;
    }
    // The position is not held within the file. Past the end, Read returns nothing.
    archive.position_ = base + offset;
    return 0;
}

// The handle stays open until the object is destroyed.
int ArchiveFile::CloseStream(voidpf, voidpf) { return 0; }

int ArchiveFile::ErrorStream(voidpf opaque, voidpf) { return Of(opaque).failed_ ? 1 : 0; }

}  // namespace runtime
