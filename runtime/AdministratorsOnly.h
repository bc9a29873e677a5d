#pragma once
// The security descriptor of a folder the program makes for the administrator alone under a folder
// its user owns (the temporary archive's folder in the user's temp folder): administrators and the
// system have full control, no one else has any entry, and nothing is inherited from the folder
// above (a protected DACL), so the user who owns that folder can neither replace nor fill nor
// change the new one or what is made in it; its entries pass on to what is made in it. Without a
// descriptor of its own a new folder would take the user's full control from the folder above.
// The owner is the administrators' group where the creating token may give that owner; where it may
// not, the ownerless form leaves the owner to the system.
// A value: it owns its self-relative bytes (no LocalAlloc), and a copy or a move stays valid.
#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

namespace runtime {

enum class DescriptorOwner {
    kAdministrators,
    kAsTheSystemGives,
};

class AdministratorsOnly {
public:
    // Nullopt when the system cannot build it (no such SID, no room): nothing is then to be made
    // without it.
    static std::optional<AdministratorsOnly> Build(DescriptorOwner owner);

    PSECURITY_DESCRIPTOR Descriptor() { return bytes_.data(); }
    // For a call that creates a file or a folder; no child process inherits the handle.
    SECURITY_ATTRIBUTES Attributes() { return {sizeof(SECURITY_ATTRIBUTES), Descriptor(), FALSE}; }

private:
    explicit AdministratorsOnly(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {}

    std::vector<BYTE> bytes_;
};

}  // namespace runtime
