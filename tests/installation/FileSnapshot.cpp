#include "tests/installation/FileSnapshot.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "toolkit/base/TextConversion.h"

namespace installation {
namespace {

std::uint64_t Join(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

void Walk(const std::wstring& folder, FileSnapshot& snapshot) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + name;
        // A link to a folder could lead back above itself; what it points at is walked where it lies.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            Walk(path + L"\\", snapshot);
        } else {
            snapshot[path] = {Join(found.nFileSizeHigh, found.nFileSizeLow),
                              Join(found.ftLastWriteTime.dwHighDateTime, found.ftLastWriteTime.dwLowDateTime)};
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A 32-bit program on a 64-bit system sees the system folder's name lead into SysWOW64, so the
// 64-bit system folder would go unseen and SysWOW64 would be listed twice. The walk turns that
// redirection off for itself (nothing in it loads a library); for a 64-bit program the calls fail
// and change nothing.
class FileSystemRedirectionOff {
public:
    FileSystemRedirectionOff() : off_(Wow64DisableWow64FsRedirection(&previous_) != FALSE) {}
    ~FileSystemRedirectionOff() {
        if (off_) Wow64RevertWow64FsRedirection(previous_);
    }
    FileSystemRedirectionOff(const FileSystemRedirectionOff&) = delete;
    FileSystemRedirectionOff& operator=(const FileSystemRedirectionOff&) = delete;

private:
    void* previous_ = nullptr;
    bool off_;
};

}  // namespace

FileSnapshot TakeFileSnapshot(const std::wstring& root) {
    FileSnapshot snapshot;
    const FileSystemRedirectionOff realLayout;
    Walk(root.empty() || root.back() == L'\\' ? root : root + L"\\", snapshot);
    return snapshot;
}

bool SaveFileSnapshot(const FileSnapshot& snapshot, const std::wstring& path) {
    std::ofstream file(path.c_str(), std::ios::binary | std::ios::trunc);
    for (const auto& [name, stamp] : snapshot)
        file << stamp.size << ' ' << stamp.writeTime << ' ' << toolkit::WideToAnsi(name, CP_UTF8) << '\n';
    return static_cast<bool>(file.flush());
}

bool LoadFileSnapshot(const std::wstring& path, FileSnapshot& snapshot) {
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file) return false;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        FileStamp stamp;
        if (!(fields >> stamp.size >> stamp.writeTime) || fields.get() != ' ') return false;
        std::string name;
        std::getline(fields, name);
        if (name.empty()) return false;
        snapshot[toolkit::AnsiToWide(name, CP_UTF8)] = stamp;
    }
    return true;
}

std::vector<std::wstring> WrittenFiles(const FileSnapshot& before, const FileSnapshot& after) {
    std::vector<std::wstring> written;
    for (const auto& [name, stamp] : after) {
        const auto earlier = before.find(name);
        if (earlier == before.end() || !(earlier->second == stamp)) written.push_back(name);
    }
    return written;
}

}  // namespace installation
