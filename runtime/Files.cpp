#include "runtime/Files.h"

#include <windows.h>

#include "runtime/FolderTree.h"
#include "runtime/ReplacingFile.h"
#include "toolkit/base/TextConversion.h"

namespace runtime {

bool WriteBytesToFile(const std::string& path, const void* bytes, std::size_t size) {
    if ((!bytes && size != 0) || path.empty()) return false;
    // A failed write must not leave a truncated file where the old one was.
    ReplacingFile file(FullPath(toolkit::AnsiToWide(path)));
    return file.Write(bytes, size) && file.Commit(ReplacingFile::ReadOnlyDestination::Refuse);
}

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }

bool MakeDirectory(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != FALSE; }

bool MakeFolders(const std::string& path, std::vector<std::wstring>& made) {
    if (path.empty()) return false;
    const std::wstring folder = FullPath(toolkit::AnsiToWide(path));
    return !folder.empty() && CreateFolderTree(folder, &made);
}

bool RemoveEmptyFolder(const std::wstring& path) { return RemoveDirectoryW(path.c_str()) != FALSE; }

bool MakeFolderForFiles(const std::string& path) {
    if (path.empty()) return false;
    std::wstring folder = FullPath(toolkit::AnsiToWide(path));
    if (folder.empty() || !CreateFolderTree(folder)) return false;
    if (folder.back() != L'\\') folder += L'\\';
    // A new file of a fresh name that goes again when it is closed: nothing of it stays.
    const ReplacingFile probe(folder + L"probe");
    return probe.IsOpen();
}

bool HeldFolderTakesFiles(const OpenedFolder& folder) {
    // A new file of a fresh name that goes again when it is closed: nothing of it stays.
    const ReplacingFile probe(folder.handle.Get(), folder.finalPath, L"probe");
    return probe.IsOpen();
}

}  // namespace runtime
