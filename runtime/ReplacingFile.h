#pragma once
// A file written under a temporary name in its destination's folder and put in place by one
// rename once it is complete; one that replaces an existing file is flushed first. A failure at any point (a write refused, the disk full,
// the destination locked, the process killed) leaves the old file as it was and no temporary file
// behind: until the rename the temporary file is marked to be deleted when its handle closes.
// Either by full path, or by a bare name in a folder this program holds: then the temporary file
// is made, and the destination replaced, relative to that folder's handle, never through a name of
// the folder, and the temporary file must be a plain file of that folder before a byte goes in.
// One thread uses an object; the destructor deletes the temporary file unless it was committed.
#include <windows.h>

#include <cstddef>
#include <string>

#include "toolkit/base/WinOwners.h"

namespace runtime {

class ReplacingFile {
public:
    // destination: a full path. The temporary file is created new (never an existing file) with
    // normal attributes, opened for this object alone.
    explicit ReplacingFile(std::wstring destination);
    // folder: a held folder (it outlives this object) and its final path, ending in a backslash;
    // name: the destination's bare name in it.
    ReplacingFile(HANDLE folder, std::wstring folderFinalPath, std::wstring name);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool IsOpen() const { return static_cast<bool>(file_); }
    HANDLE Handle() const { return file_.Get(); }

    // False when any of it could not be written.
    bool Write(const void* bytes, std::size_t size);

    // Whether Commit may clear the read-only attribute of the file it replaces.
    enum class ReadOnlyDestination { Refuse, Replace };

    // Renames the temporary file to the destination through its own handle, flushing the data first
    // only when an existing file is to be replaced; true when it is in place. A destination that is a folder, a link or open without delete
    // sharing is not replaced, and keeps its attributes.
    bool Commit(ReadOnlyDestination readOnly);

    // After a Commit that failed: true when the destination exists and another program holds it
    // (open without delete sharing, or a running program's file), so it could not be replaced.
    bool DestinationInUse() const { return destinationInUse_; }

private:
    bool SetDeleteOnClose(bool deleteOnClose);
    void Discard();
    bool Rename(bool replace, DWORD* error);
    // The destination itself, never what a link there leads to, open to read and set attributes.
    toolkit::KernelHandle OpenDestinationAttributes() const;

    std::wstring destination_;  // the full path, or the bare name in folder_
    HANDLE folder_ = nullptr;
    toolkit::KernelHandle file_;
    bool destinationInUse_ = false;
};

}  // namespace runtime
