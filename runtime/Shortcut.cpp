/*
 * Builds shell link objects through COM for an ANSI target, then either saves one straight to a
 * path through IPersistFile or serializes it into memory through IPersistStream.
 * SaveShortcutInFolder writes those bytes through a ReplacingFile bound to a held folder. Each
 * public call opens its own ComScope and fails when COM cannot be used there.
 */
#include "runtime/Shortcut.h"

#include <objbase.h>
#include <shlobj.h>

#include "runtime/AnsiPath.h"
#include "runtime/ComScope.h"
#include "runtime/ReplacingFile.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

namespace runtime {
namespace {

// Only the part after the last backslash is searched: C:\My.Dir\Setup has no dot in Setup and
// becomes C:\My.Dir\Setup.lnk, while a\b.txt is kept as is.
std::string WithLinkExtension(const std::string& path) {
    const std::size_t cut = FindLastBackslash(path);
    const std::size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
    // '.' is never a trail byte of a double-byte character, so a byte search is exact here.
    return path.find('.', nameStart) == std::string::npos ? path + ".lnk" : path;
}

// The shell's link object for the target, shown normally; null without COM or when it refuses.
toolkit::ComPtr<IShellLinkW> LinkTo(const std::string& target) {
    toolkit::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.ReceiveVoid())) ||
        FAILED(link->SetPath(toolkit::AnsiToWide(target).c_str())) || FAILED(link->SetShowCmd(SW_SHOW))) {
        return {};
    }
    return link;
}

}  // namespace

bool CreateShortcut(const std::string& linkPath, const std::string& target) {
    if (linkPath.empty()) return false;
    const ComScope com;
    if (!com.Usable()) return false;
    const toolkit::ComPtr<IShellLinkW> link = LinkTo(target);
    toolkit::ComPtr<IPersistFile> file;
    if (!link || FAILED(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid()))) return false;
    return SUCCEEDED(file->Save(toolkit::AnsiToWide(WithLinkExtension(linkPath)).c_str(), TRUE));
}

std::optional<std::vector<unsigned char>> ShortcutBytes(const std::string& target) {
    const ComScope com;
    if (!com.Usable()) return std::nullopt;
    const toolkit::ComPtr<IShellLinkW> link = LinkTo(target);
    toolkit::ComPtr<IPersistStream> persist;
    toolkit::ComPtr<IStream> stream;
    // Passing no memory handle makes the stream allocate its own, and TRUE frees it when the
    // stream is released.
    if (!link || FAILED(link->QueryInterface(IID_IPersistStream, persist.ReceiveVoid())) ||
        FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive())) || FAILED(persist->Save(stream.Get(), TRUE))) {
        return std::nullopt;
    }
    // The stream's memory may be larger than what was saved: its position says how much that is.
    ULARGE_INTEGER size{};
    HGLOBAL memory = nullptr;
    // Seeking by zero from the current position yields where Save stopped, which is the byte
    // count; a zero size or one beyond the block is refused so the copy stays inside the locked
    // memory.
    if (FAILED(stream->Seek({}, STREAM_SEEK_CUR, &size)) || FAILED(GetHGlobalFromStream(stream.Get(), &memory)) ||
        size.QuadPart == 0 || size.QuadPart > GlobalSize(memory)) {
        return std::nullopt;
    }
    const void* const bytes = GlobalLock(memory);
    if (!bytes) return std::nullopt;
    const auto* const first = static_cast<const unsigned char*>(bytes);
    // Copied out before unlocking, since the block goes with the stream when this returns.
    std::vector<unsigned char> saved(first, first + size.QuadPart);
    GlobalUnlock(memory);
    return saved;
}

bool SaveShortcutInFolder(HANDLE folder, const std::wstring& folderFinalPath, const std::wstring& name,
                          const std::string& target) {
    const std::optional<std::vector<unsigned char>> bytes = ShortcutBytes(target);
    if (!bytes) return false;
    ReplacingFile file(folder, folderFinalPath, name);
    return file.Write(bytes->data(), bytes->size()) && file.Commit(ReplacingFile::ReadOnlyDestination::Refuse);
}

}  // namespace runtime
