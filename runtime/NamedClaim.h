#pragma once
// A claim on a name across the whole machine, every session and every program included: while one
// claim on a name lives, nobody else gets one. It keeps work that must not run twice at once (an
// installation, by either edition of the installer) to one process at a time. A claim goes with its
// object and, however the process ends, with the process.
#include <memory>
#include <string>

#include "toolkit/base/WinOwners.h"

namespace runtime {

class NamedClaim {
public:
    explicit NamedClaim(toolkit::KernelHandle object) : object_(std::move(object)) {}
    NamedClaim(const NamedClaim&) = delete;
    NamedClaim& operator=(const NamedClaim&) = delete;

private:
    toolkit::KernelHandle object_;
};

// The claim on the name (ASCII, no backslash); nullptr when someone holds it already or it cannot
// be made.
std::shared_ptr<NamedClaim> ClaimName(const std::string& name);

}  // namespace runtime
