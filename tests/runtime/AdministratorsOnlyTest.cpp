// The descriptor of the folder made for the administrator alone: administrators and the system
// with full control, no one else, nothing inherited; a user without administrator rights gets
// nothing from it; and the held archive's folder and file carry it.
#include <gtest/gtest.h>
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "runtime/AdministratorsOnly.h"
#include "runtime/HeldFile.h"
#include "tests/support/TempFolder.h"
#include "toolkit/base/WinOwners.h"

namespace {

using runtime::AdministratorsOnly;
using runtime::DescriptorOwner;

// What GetSecurityInfo and the SDDL conversion hand out for the caller to free.
using LocalMemory = toolkit::UniqueResource<toolkit::ZeroIsEmpty<HLOCAL, &LocalFree>>;

constexpr BYTE kPassedOn = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;

// The descriptor in SDDL, for the failure messages.
std::string Sddl(PSECURITY_DESCRIPTOR descriptor) {
    LPSTR text = nullptr;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorA(
            descriptor, SDDL_REVISION_1,
            OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &text, nullptr)) {
        return "<no text>";
    }
    const LocalMemory owned(text);
    return text;
}

// A SID by the name the SDDL gives the well-known ones ("BA", "SY", "WD", ...), else its S-1-... text.
std::string SidName(PSID sid) {
    if (!sid) return "";
    static const std::pair<WELL_KNOWN_SID_TYPE, const char*> kKnown[] = {
        {WinBuiltinAdministratorsSid, "BA"}, {WinLocalSystemSid, "SY"},       {WinWorldSid, "WD"},
        {WinBuiltinUsersSid, "BU"},          {WinAuthenticatedUserSid, "AU"}, {WinInteractiveSid, "IU"},
        {WinCreatorOwnerSid, "CO"},          {WinCreatorGroupSid, "CG"},
    };
    for (const auto& [type, name] : kKnown) {
        if (IsWellKnownSid(sid, type)) return name;
    }
    LPSTR text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text)) return "<no SID text>";
    const LocalMemory owned(text);
    return text;
}

struct Entry {
    std::string who;
    BYTE type;
    BYTE flags;
    ACCESS_MASK rights;
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& entry, std::ostream* out) {
    *out << "{" << entry.who << " type " << int(entry.type) << " flags " << int(entry.flags) << " rights " << std::hex
         << entry.rights << std::dec << "}";
}

// What a descriptor says: its owner and its DACL's entries, in order, and whether that DACL is
// there and protected from what the folder above would pass on.
struct Facts {
    std::string owner;
    bool hasDacl = false;
    bool isProtected = false;
    std::vector<Entry> entries;
};

Facts FactsOf(PSECURITY_DESCRIPTOR descriptor) {
    Facts facts;
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (GetSecurityDescriptorOwner(descriptor, &owner, &defaulted)) facts.owner = SidName(owner);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    facts.isProtected = (control & SE_DACL_PROTECTED) != 0;
    BOOL present = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || !dacl) return facts;
    facts.hasDacl = true;
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void* ace = nullptr;
        if (!GetAce(dacl, index, &ace)) break;
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        // Allowed and denied entries share the layout of the allowed one.
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        facts.entries.push_back({.who = SidName(reinterpret_cast<PSID>(&allowed->SidStart)),
                                 .type = header->AceType,
                                 .flags = header->AceFlags,
                                 .rights = allowed->Mask});
    }
    return facts;
}

// This process's user as they are without administrator rights: its token with the
// administrators' group kept for denying only, as an impersonation token for AccessCheck.
toolkit::KernelHandle PlainUserToken() {
    toolkit::KernelHandle process;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, process.Receive())) return {};
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size)) return {};
    SID_AND_ATTRIBUTES disabled{administrators, 0};
    toolkit::KernelHandle restricted;
    if (!CreateRestrictedToken(process.Get(), 0, 1, &disabled, 0, nullptr, 0, nullptr, restricted.Receive())) {
        return {};
    }
    toolkit::KernelHandle impersonation;
    if (!DuplicateToken(restricted.Get(), SecurityImpersonation, impersonation.Receive())) return {};
    return impersonation;
}

toolkit::KernelHandle AdministratorToken() {
    toolkit::KernelHandle process;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, process.Receive())) return {};
    toolkit::KernelHandle impersonation;
    if (!DuplicateToken(process.Get(), SecurityImpersonation, impersonation.Receive())) return {};
    return impersonation;
}

// The rights the descriptor gives the token, asked for as everything it may have; ~0 when the
// check itself failed. AccessCheck needs a group, which the built descriptor leaves to the system:
// the owner stands in for it.
ACCESS_MASK Granted(PSECURITY_DESCRIPTOR built, HANDLE token) {
    PSID owner = nullptr;
    PACL dacl = nullptr;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    SECURITY_DESCRIPTOR checked;
    if (!GetSecurityDescriptorOwner(built, &owner, &defaulted) || !owner ||
        !GetSecurityDescriptorDacl(built, &present, &dacl, &defaulted) ||
        !GetSecurityDescriptorControl(built, &control, &revision) ||
        !InitializeSecurityDescriptor(&checked, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorOwner(&checked, owner, FALSE) || !SetSecurityDescriptorGroup(&checked, owner, FALSE) ||
        !SetSecurityDescriptorDacl(&checked, present, dacl, FALSE) ||
        !SetSecurityDescriptorControl(&checked, SE_DACL_PROTECTED, control & SE_DACL_PROTECTED)) {
        return ~ACCESS_MASK{0};
    }
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    ACCESS_MASK granted = 0;
    BOOL allowed = FALSE;
    if (!AccessCheck(&checked, token, MAXIMUM_ALLOWED, &mapping, &privileges, &privilegesSize, &granted, &allowed)) {
        return ~ACCESS_MASK{0};
    }
    return allowed ? granted : 0;
}

const std::vector<Entry> kAdministratorsAndSystem = {
    {.who = "BA", .type = ACCESS_ALLOWED_ACE_TYPE, .flags = kPassedOn, .rights = FILE_ALL_ACCESS},
    {.who = "SY", .type = ACCESS_ALLOWED_ACE_TYPE, .flags = kPassedOn, .rights = FILE_ALL_ACCESS},
};

struct OwnerCase {
    const char* name;
    DescriptorOwner owner;
    const char* expectedOwner;  // "" when the system is to give it
};

class AdministratorsOnlyForm : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(AdministratorsOnlyForm, GivesAdministratorsAndTheSystemAloneAndInheritsNothing) {
    std::optional<AdministratorsOnly> built = AdministratorsOnly::Build(GetParam().owner);
    ASSERT_TRUE(built);
    ASSERT_TRUE(IsValidSecurityDescriptor(built->Descriptor()));
    const Facts facts = FactsOf(built->Descriptor());
    EXPECT_EQ(facts.owner, GetParam().expectedOwner) << Sddl(built->Descriptor());
    EXPECT_TRUE(facts.hasDacl) << Sddl(built->Descriptor());
    EXPECT_TRUE(facts.isProtected) << Sddl(built->Descriptor());
    EXPECT_EQ(facts.entries, kAdministratorsAndSystem) << Sddl(built->Descriptor());
    const SECURITY_ATTRIBUTES attributes = built->Attributes();
    EXPECT_EQ(attributes.lpSecurityDescriptor, built->Descriptor());
    EXPECT_FALSE(attributes.bInheritHandle);
}

INSTANTIATE_TEST_SUITE_P(Owners, AdministratorsOnlyForm,
                         ::testing::Values(OwnerCase{"Administrators", DescriptorOwner::kAdministrators, "BA"},
                                           OwnerCase{"AsTheSystemGives", DescriptorOwner::kAsTheSystemGives, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user who owns the temp folder, without administrator rights, may neither delete, write,
// add to, change the attributes of, nor take or change the rights of what carries it; the
// installer, an administrator, may do everything.
TEST(AdministratorsOnly, GivesAUserWithoutAdministratorRightsNothing) {
    std::optional<AdministratorsOnly> built = AdministratorsOnly::Build(DescriptorOwner::kAdministrators);
    ASSERT_TRUE(built);
    const toolkit::KernelHandle plainUser = PlainUserToken();
    const toolkit::KernelHandle administrator = AdministratorToken();
    ASSERT_TRUE(plainUser && administrator);
    EXPECT_EQ(Granted(built->Descriptor(), plainUser.Get()), 0u) << Sddl(built->Descriptor());
    EXPECT_EQ(Granted(built->Descriptor(), administrator.Get()), static_cast<ACCESS_MASK>(FILE_ALL_ACCESS))
        << Sddl(built->Descriptor());
}

// Read back through the held handles. A file system that keeps descriptors gives back the built
// one; Wine's keeps none and makes one up from the file's mode, which names only its owner, the
// system and, for a mode that lets others in, everyone: there no one but the owner may be named.
TEST(AdministratorsOnly, TheHeldFolderAndItsFileCarryIt) {
    const testing_support::TempFolder temp("admin-only");
    const std::string content = "what the installer wrote";
    const auto held = runtime::WriteHeldFile(temp.Path(), "ZRL-test-", "temp.tmp", content.data(), content.size());
    ASSERT_TRUE(held && held->FolderHandle());
    const toolkit::KernelHandle plainUser = PlainUserToken();
    ASSERT_TRUE(plainUser);
    for (const auto& [what, handle] : {std::pair{"folder", held->FolderHandle()}, std::pair{"file", held->Handle()}}) {
        SCOPED_TRACE(what);
        PSID owner = nullptr;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_EQ(GetSecurityInfo(handle, SE_FILE_OBJECT,
                                  OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                  &owner, nullptr, nullptr, nullptr, &descriptor),
                  static_cast<DWORD>(ERROR_SUCCESS));
        const LocalMemory owned(descriptor);
        const Facts facts = FactsOf(descriptor);
        ASSERT_TRUE(facts.hasDacl) << Sddl(descriptor);
        if (facts.isProtected) {
            EXPECT_EQ(facts.owner, "BA") << Sddl(descriptor);
            for (const Entry& entry : facts.entries) {
                EXPECT_TRUE(entry.who == "BA" || entry.who == "SY") << Sddl(descriptor);
            }
            EXPECT_EQ(Granted(descriptor, plainUser.Get()), 0u) << Sddl(descriptor);
        } else {
            for (const Entry& entry : facts.entries) {
                EXPECT_TRUE(entry.who == "BA" || entry.who == "SY" || entry.who == facts.owner) << Sddl(descriptor);
            }
        }
    }
}

}  // namespace
