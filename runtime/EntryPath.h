#pragma once
// Where an archive entry may be written. Entry names come from the archive, which may be hostile:
// a name must never reach a file outside the target folder or a device.
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Paths compare as the file system compares names: ordinal, case ignored.
bool SameTextIgnoringCase(std::wstring_view a, std::wstring_view b);

// An entry name as stored (UTF-8 when its flag says so, else the ANSI code page) decoded to
// UTF-16 with forward slashes turned into backslashes; nothing when a byte is invalid in its code
// page or the name holds a zero.
std::optional<std::wstring> DecodeEntryName(std::string_view bytes, bool utf8);

// The full path of an entry below the folder (a full path ending in a backslash), or nothing when
// the name is absolute, carries a drive or stream colon, climbs with "..", names a device, or would
// otherwise resolve outside the folder. A name such as "./" that resolves to the folder itself
// gives the folder. The name uses backslashes; a trailing one marks a folder.
std::optional<std::wstring> EntryDestination(const std::wstring& folder, const std::wstring& name);

}  // namespace runtime
