#include "runtime/AdministratorsOnly.h"

#include <utility>

namespace runtime {
namespace {

// What is made in the folder, files and folders alike, takes the same two entries.
constexpr BYTE kPassedOn = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;

// A well-known SID in room for the longest SID there is.
class WellKnownSid {
public:
    explicit WellKnownSid(WELL_KNOWN_SID_TYPE type) {
        DWORD size = sizeof bytes_;
        made_ = CreateWellKnownSid(type, nullptr, bytes_, &size) != FALSE;
    }

    bool Made() const { return made_; }
    PSID Get() { return bytes_; }
    DWORD Length() { return GetLengthSid(bytes_); }

private:
    alignas(DWORD) BYTE bytes_[SECURITY_MAX_SID_SIZE];
    bool made_ = false;
};

}  // namespace

std::optional<AdministratorsOnly> AdministratorsOnly::Build(DescriptorOwner owner) {
    WellKnownSid administrators(WinBuiltinAdministratorsSid);
    WellKnownSid system(WinLocalSystemSid);
    if (!administrators.Made() || !system.Made()) return std::nullopt;
    // Each entry's SID takes the place of its SidStart field.
    const DWORD entrySize = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
    const DWORD aclSize = sizeof(ACL) + 2 * entrySize + administrators.Length() + system.Length();
    // An ACL starts on a DWORD boundary.
    std::vector<DWORD> aclWords((aclSize + sizeof(DWORD) - 1) / sizeof(DWORD));
    const PACL acl = reinterpret_cast<PACL>(aclWords.data());
    // The absolute form points into the SIDs and the ACL above; the self-relative copy owns them.
    SECURITY_DESCRIPTOR absolute;
    if (!InitializeAcl(acl, aclSize, ACL_REVISION) ||
        !AddAccessAllowedAceEx(acl, ACL_REVISION, kPassedOn, FILE_ALL_ACCESS, administrators.Get()) ||
        !AddAccessAllowedAceEx(acl, ACL_REVISION, kPassedOn, FILE_ALL_ACCESS, system.Get()) ||
        !InitializeSecurityDescriptor(&absolute, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&absolute, TRUE, acl, FALSE) ||
        !SetSecurityDescriptorControl(&absolute, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
        return std::nullopt;
    }
    if (owner == DescriptorOwner::kAdministrators &&
        !SetSecurityDescriptorOwner(&absolute, administrators.Get(), FALSE)) {
        return std::nullopt;
    }
    DWORD size = 0;
    MakeSelfRelativeSD(&absolute, nullptr, &size);
    if (size == 0) return std::nullopt;
    std::vector<BYTE> bytes(size);
    if (!MakeSelfRelativeSD(&absolute, bytes.data(), &size)) return std::nullopt;
    return AdministratorsOnly(std::move(bytes));
}

}  // namespace runtime
