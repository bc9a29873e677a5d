#pragma once
// A file the program writes and later reads back (the archive it extracts), in a folder of its own
// that it makes anew under a folder someone else owns (the user's temporary folder, which the user
// may have turned into a link or filled with links). The new folder has a name no one can predict
// and must not exist yet, so nothing that was there before is ever removed or written through; the
// file is created new in it without following a link, and where it really landed is checked
// against the folder before a byte is written. Both carry a descriptor of their own (runtime/
// AdministratorsOnly.h): only administrators and the system may reach them, not the user who owns
// the folder above.
// From its writing until the object goes both are held: no other process can write, rename or
// delete the file, or rename or remove its folder, though any may read the file. Then the file and
// its folder are removed through their own handles, never by name; a folder that someone else
// filled meanwhile stays, with what they put in it.
// One thread uses an object.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

#include "toolkit/base/WinOwners.h"

namespace runtime {

class HeldFile {
public:
    // Names the place: the folder to make the new one in (an ANSI path), the start of the new
    // folder's name (the rest is random) and the file's name. Nothing is made yet.
    HeldFile(std::string parent, std::string folderPrefix, std::string name);
    ~HeldFile() { Remove(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Makes the folder and the file with the bytes and holds both; false when any of it fails, and
    // then nothing this object made is left.
    bool Write(const void* bytes, std::size_t size);

    // The file's path (ANSI) while it is held; empty before and after.
    const std::string& Path() const { return path_; }
    const std::string& Name() const { return name_; }
    bool IsHeld() const { return static_cast<bool>(file_); }
    // Open for reading (and writing, by this object alone); null when not held.
    HANDLE Handle() const { return file_.Get(); }
    // The file's folder, open to read its descriptor and attributes; null when not held.
    HANDLE FolderHandle() const { return file_ ? folder_.Get() : nullptr; }

    // Removes the file and then its folder, through their handles; nothing when not held.
    void Remove();

private:
    std::string parent_;
    std::string folderPrefix_;
    std::string name_;
    std::string path_;
    toolkit::KernelHandle folder_;
    toolkit::KernelHandle file_;
};

// The bytes written into a new held file in a new folder under the parent; nullptr when it cannot
// be.
std::shared_ptr<HeldFile> WriteHeldFile(const std::string& parent, const std::string& folderPrefix,
                                        const std::string& name, const void* bytes, std::size_t size);

}  // namespace runtime
