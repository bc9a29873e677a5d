#include "runtime/HeldFile.h"

#include <ntsecapi.h>

#include <optional>

#include "runtime/AdministratorsOnly.h"
#include "runtime/EntryPath.h"
#include "runtime/FinalPath.h"
#include "runtime/FolderTree.h"
#include "runtime/RelativeOpen.h"
#include "toolkit/base/TextConversion.h"

namespace runtime {
namespace {

// A name of 128 random bits is never taken by chance: one that is was put there on purpose, and
// another name is tried, never the one that was there.
constexpr int kNameAttempts = 4;
constexpr ULONG kRandomBytes = 16;

bool SetDeleteOnClose(HANDLE handle, bool deleteOnClose) {
    FILE_DISPOSITION_INFO disposition{deleteOnClose};
    return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

// The prefix and 32 hex digits from the system's random source; empty when it gives none.
std::wstring UnpredictableName(const std::wstring& prefix) {
    unsigned char random[kRandomBytes];
    if (!RtlGenRandom(random, sizeof random)) return {};
    static constexpr wchar_t kHex[] = L"0123456789abcdef";
    std::wstring name = prefix;
    for (const unsigned char byte : random) {
        name += kHex[byte >> 4];
        name += kHex[byte & 0x0F];
    }
    return name;
}

// The folder of that name, made by this call with the descriptor (the administrators' alone; its
// ownerless form where the administrators may not be made its owner, which then becomes the one
// used) and opened so that nobody can rename or remove it while the handle lives. Null when it
// could not be made (taken: the name exists), or when what the name leads to by the time it is
// opened is no plain folder (the parent's owner swapped it for a link in between): that is left
// alone.
struct FreshFolder {
    toolkit::KernelHandle handle;
    bool taken = false;
};

FreshFolder MakeFreshFolder(const std::wstring& path, AdministratorsOnly& security) {
    SECURITY_ATTRIBUTES attributes = security.Attributes();
    BOOL made = CreateDirectoryW(path.c_str(), &attributes);
    if (!made && GetLastError() == ERROR_INVALID_OWNER) {
        std::optional<AdministratorsOnly> ownerless = AdministratorsOnly::Build(DescriptorOwner::kAsTheSystemGives);
        if (!ownerless) return {};
        security = std::move(*ownerless);
        attributes = security.Attributes();
        made = CreateDirectoryW(path.c_str(), &attributes);
    }
    if (!made) return {.handle = {}, .taken = GetLastError() == ERROR_ALREADY_EXISTS};
    // No delete sharing: renaming or removing the folder needs delete access to it.
    toolkit::KernelHandle folder(CreateFileW(
        path.c_str(), DELETE | FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!folder || !IsPlainFolder(folder.Get())) return {};
    return {.handle = std::move(folder)};
}

}  // namespace

HeldFile::HeldFile(std::string parent, std::string folderPrefix, std::string name)
    : parent_(std::move(parent)), folderPrefix_(std::move(folderPrefix)), name_(std::move(name)) {}

bool HeldFile::Write(const void* bytes, std::size_t size) {
    if (IsHeld() || folder_ || parent_.empty() || name_.empty() || (!bytes && size != 0)) return false;
    std::wstring parent = FullPath(toolkit::AnsiToWide(parent_));
    if (parent.empty()) return false;
    if (parent.back() != L'\\') parent += L'\\';
    const std::wstring name = toolkit::AnsiToWide(name_);
    // No folder is made without it: the temp folder's rights are its user's.
    std::optional<AdministratorsOnly> security = AdministratorsOnly::Build(DescriptorOwner::kAdministrators);
    if (!security) return false;
    std::wstring folderPath;
    for (int attempt = 0; attempt < kNameAttempts && !folder_; ++attempt) {
        folderPath = parent + UnpredictableName(toolkit::AnsiToWide(folderPrefix_));
        if (folderPath.size() == parent.size() || folderPath.size() > kMaxFolderPath ||
            folderPath.size() + 1 + name.size() > kMaxFilePath) {
            return false;
        }
        FreshFolder made = MakeFreshFolder(folderPath, *security);
        if (!made.handle && !made.taken) return false;
        folder_ = std::move(made.handle);
    }
    if (!folder_) return false;
    // From here on a failure removes what was made through the handles (Remove), never by name.
    const std::wstring path = folderPath + L"\\" + name;
    // Sharing reads only: nobody else can write, rename (which needs delete access) or delete it.
    // CREATE_NEW takes no name that exists, a link included. The folder's descriptor is given, not
    // only inherited, so that the file's owner is the folder's too: an owner may always change the
    // entries, and then the attributes, and a read-only file would outlast its delete on close.
    SECURITY_ATTRIBUTES attributes = security->Attributes();
    file_.Reset(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, &attributes,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    // Until every byte is written the file goes with its handle, so a failure leaves nothing.
    if (!file_ || !SetDeleteOnClose(file_.Get(), true)) {
        Remove();
        return false;
    }
    // The parent's owner may have linked the way to the folder elsewhere since it was opened.
    const std::wstring folderReached = FinalPath(folder_.Get());
    if (folderReached.empty() || !SameTextIgnoringCase(FinalPath(file_.Get()), folderReached + L"\\" + name)) {
        Remove();
        return false;
    }
    const auto* next = static_cast<const unsigned char*>(bytes);
    std::size_t left = size;
    while (left > 0) {
        const DWORD chunk = static_cast<DWORD>(left < 0x10000000 ? left : 0x10000000);
        DWORD written = 0;
        if (!WriteFile(file_.Get(), next, chunk, &written, nullptr) || written != chunk) {
            Remove();
            return false;
        }
        next += chunk;
        left -= chunk;
    }
    if (!FlushFileBuffers(file_.Get()) || !SetDeleteOnClose(file_.Get(), false)) {
        Remove();
        return false;
    }
    path_ = toolkit::WideToAnsi(path);
    return true;
}

void HeldFile::Remove() {
    if (file_) {
        SetDeleteOnClose(file_.Get(), true);
        file_.Reset();
    }
    // Refused while the folder holds anything: what someone else put there stays with it.
    if (folder_) {
        SetDeleteOnClose(folder_.Get(), true);
        folder_.Reset();
    }
    path_.clear();
}

std::shared_ptr<HeldFile> WriteHeldFile(const std::string& parent, const std::string& folderPrefix,
                                        const std::string& name, const void* bytes, std::size_t size) {
    auto file = std::make_shared<HeldFile>(parent, folderPrefix, name);
    if (file->Write(bytes, size)) return file;
    return nullptr;
}

}  // namespace runtime
