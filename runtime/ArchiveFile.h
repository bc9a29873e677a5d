#pragma once
// The archive of an extraction, opened once and shared for reading only, so that nobody can change
// it between the check of its signature and the last entry. minizip reads it through Functions(),
// which serve its many small seeks and reads (entry headers, names) from one large buffer.
// One thread uses an object; the handle is closed when the object goes.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ioapi.h"
#include "toolkit/base/WinOwners.h"

namespace runtime {

class ArchiveFile {
public:
    enum class State { Open, Missing, Unreadable };

    explicit ArchiveFile(const std::wstring& path);
    // Reads through a file this program holds open for reading (a duplicate of the handle, so the
    // holder's hold is neither taken nor shortened).
    explicit ArchiveFile(HANDLE held);
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    // Missing: no such file (or a folder of that name); Unreadable: it exists but cannot be opened
    // for reading with writes denied.
    State GetState() const { return state_; }

    // True when the file begins with the ZIP local-file-header signature.
    bool StartsWithLocalHeader();

    // For unzOpen2_64: its file name argument is not used, and closing leaves the handle open.
    zlib_filefunc64_def Functions();

private:
    static voidpf OpenStream(voidpf opaque, const void* name, int mode);
    static uLong ReadStream(voidpf opaque, voidpf stream, void* buffer, uLong size);
    static uLong WriteStream(voidpf opaque, voidpf stream, const void* buffer, uLong size);
    static ZPOS64_T TellStream(voidpf opaque, voidpf stream);
    static long SeekStream(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin);
    static int CloseStream(voidpf opaque, voidpf stream);
    static int ErrorStream(voidpf opaque, voidpf stream);

    void TakeSize();
    uLong Read(void* out, uLong size);
    // Reads at the position into the caller's memory; the bytes read.
    DWORD ReadAt(std::uint64_t position, void* out, DWORD size);

    toolkit::KernelHandle file_;
    State state_ = State::Missing;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    std::vector<unsigned char> buffer_;
    std::uint64_t bufferStart_ = 0;
    std::size_t bufferLength_ = 0;
    bool failed_ = false;
};

}  // namespace runtime
