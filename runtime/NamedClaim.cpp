#include "runtime/NamedClaim.h"

#include <windows.h>

#include "toolkit/base/TextConversion.h"

namespace runtime {

std::shared_ptr<NamedClaim> ClaimName(const std::string& name) {
    if (name.empty() || name.find('\\') != std::string::npos) return nullptr;
    // The global namespace, so that a copy started in another session meets it too. The object's
    // existence is the claim: it lives while any handle to it is open.
    const std::wstring global = L"Global\\" + toolkit::AnsiToWide(name);
    toolkit::KernelHandle object(CreateMutexW(nullptr, FALSE, global.c_str()));
    // Refused outright (the object exists and its maker shut others out) or found: held elsewhere.
    if (!object || GetLastError() == ERROR_ALREADY_EXISTS) return nullptr;
    return std::make_shared<NamedClaim>(std::move(object));
}

}  // namespace runtime
