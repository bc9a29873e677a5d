#pragma once
// Every file of a drive with its size and last write time, so that a later look tells which files
// were written in between. Saved as UTF-8 lines "<size> <write time> <path>".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace installation {

struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;  // FILETIME as one number
    bool operator==(const FileStamp&) const = default;
};

// Path (as found, e.g. "C:\windows\win.ini") to its stamp.
using FileSnapshot = std::map<std::wstring, FileStamp>;

// Walks the folder (e.g. L"C:\\") and everything below it as the disk holds it: in a 32-bit
// program too, the system folder is the 64-bit one and SysWOW64 is itself.
FileSnapshot TakeFileSnapshot(const std::wstring& root);

bool SaveFileSnapshot(const FileSnapshot& snapshot, const std::wstring& path);
// False when the file cannot be read or holds a line that is not a snapshot's.
bool LoadFileSnapshot(const std::wstring& path, FileSnapshot& snapshot);

// The files of after that are new or changed against before.
std::vector<std::wstring> WrittenFiles(const FileSnapshot& before, const FileSnapshot& after);

}  // namespace installation
