#pragma once
// The names an archive in memory holds, read from its central directory without extracting it:
// what a target folder must leave room for.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace runtime {

// Lengths in UTF-16 characters of the entry names, decoded as the extraction decodes them.
struct EntryNameLengths {
    std::size_t longestName = 0;
    // The longest folder part of a name: up to and including its last separator ("sub/" of
    // "sub/a.txt", all of the folder entry "sub/"); 0 when every entry lies straight in the target.
    std::size_t longestFolder = 0;
};

// Nothing when the bytes hold no readable ZIP directory.
std::optional<EntryNameLengths> EntryNameLengthsOf(std::span<const std::uint8_t> archive);

}  // namespace runtime
