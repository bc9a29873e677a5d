#pragma once
// Where an archive entry may be written. Entry names come from the archive, which may be hostile:
// a name must never reach a file outside the target folder or a device.
#include <optional>
#include <string>

namespace runtime {

// The full path of an entry below the folder (a full path ending in a backslash), or nothing when
// the name is absolute, carries a drive or stream colon, climbs with "..", names a device, or would
// otherwise resolve outside the folder. The name uses backslashes; a trailing one marks a folder.
std::optional<std::wstring> EntryDestination(const std::wstring& folder, const std::wstring& name);

}  // namespace runtime
