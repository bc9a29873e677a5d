#pragma once
// The names an archive in memory holds, read from its central directory without extracting it:
// what a target folder must leave room for.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace runtime {

// The length, in UTF-16 characters, of the longest entry name (decoded as the extraction decodes
// it); nothing when the bytes hold no readable ZIP directory.
std::optional<std::size_t> LongestEntryName(std::span<const std::uint8_t> archive);

}  // namespace runtime
