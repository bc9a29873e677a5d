#pragma once
// A file the program writes and later reads back (the archive it extracts), held from its writing
// until the object goes: no other process can write, rename or delete it meanwhile, though any may
// read it. It is created anew: a file or link of its name that was there before is removed first,
// never written through, so a name planted as a hard link to another file leaves that file as it
// was. While one object holds the file, a second one of the same name cannot be written.
// One thread uses an object; the file stays on disk when the object goes (Release closes it early).
#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

#include "toolkit/base/WinOwners.h"

namespace runtime {

class HeldFile {
public:
    // Names the file (an ANSI path); nothing is written or held yet.
    explicit HeldFile(std::string path) : path_(std::move(path)) {}
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Creates the file with the bytes and holds it; false when any of it fails, and then nothing of
    // this object is left under the name.
    bool Write(const void* bytes, std::size_t size);
    // After a failed Write: the name could not be taken because another program holds a file of
    // that name open (another copy of this program holding its own).
    bool HeldElsewhere() const { return heldElsewhere_; }

    const std::string& Path() const { return path_; }
    bool IsHeld() const { return static_cast<bool>(file_); }
    // Open for reading (and writing, by this object alone); null when not held.
    HANDLE Handle() const { return file_.Get(); }

    // Lets others at the file again.
    void Release() { file_.Reset(); }

private:
    std::string path_;
    toolkit::KernelHandle file_;
    bool heldElsewhere_ = false;
};

// Why a held file could not be written.
struct HeldFileReport {
    bool heldElsewhere = false;  // see HeldFile::HeldElsewhere
};

// The bytes written into a new held file at the path; nullptr when it cannot be, and then the
// report says why.
std::shared_ptr<HeldFile> WriteHeldFile(const std::string& path, const void* bytes, std::size_t size,
                                        HeldFileReport& report);

}  // namespace runtime
