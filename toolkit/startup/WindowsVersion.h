#pragma once

namespace toolkit {

// The running Windows' own major version, as the kernel reports it (not the version that the
// compatibility layer reports to programs without a manifest entry); 0 when it cannot be read.
int ReadWindowsMajorVersion();

}  // namespace toolkit
