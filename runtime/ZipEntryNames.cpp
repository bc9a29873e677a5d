/*
 * Finds a ZIP archive's end-of-central-directory record by scanning back from the end, then walks
 * the central directory entries it points to. Each name is decoded with DecodeEntryName, and the
 * longest name and longest folder prefix are kept. Every read is bounds-checked first, and any
 * malformed entry or undecodable name makes the whole result empty.
 */
#include "runtime/ZipEntryNames.h"

#include <string_view>

#include "runtime/EntryPath.h"

namespace runtime {
namespace {

constexpr std::uint32_t kEndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr std::size_t kEndOfDirectorySize = 22;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::uint16_t kUtf8NameFlag = 0x0800;

// Reads width bytes starting at at, least significant first: bytes 0x34 0x12 with width 2 give
// 0x1234.
std::uint32_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

std::optional<EntryNameLengths> EntryNameLengthsOf(std::span<const std::uint8_t> archive) {
    if (archive.size() < kEndOfDirectorySize) return std::nullopt;
    // The end record sits before a comment of at most 64 KB, so it is looked for from the back.
    std::optional<std::size_t> end;
    const std::size_t last = archive.size() - kEndOfDirectorySize;
    // The first candidate is last, the latest start at which a whole record fits. The search stops
    // once more than 65535 bytes of comment would lie past the candidate, or after offset 0. A
    // 22-byte archive tests only offset 0.
    for (std::size_t at = last + 1; at-- > 0 && last - at <= kLongestComment;) {
        if (Little(archive, at, 4) == kEndOfDirectorySignature) {
            end = at;
            break;
        }
    }
    if (!end) return std::nullopt;
    const std::size_t count = Little(archive, *end + 10, 2);
    std::size_t at = Little(archive, *end + 16, 4);
    EntryNameLengths lengths;
    for (std::size_t i = 0; i < count; ++i) {
        // at is compared to the size before subtracting, so a directory offset past the end cannot
        // wrap the unsigned difference.
        if (at > archive.size() || archive.size() - at < kDirectoryEntrySize ||
            Little(archive, at, 4) != kDirectoryEntrySignature) {
            return std::nullopt;
        }
        const bool utf8 = (Little(archive, at + 8, 2) & kUtf8NameFlag) != 0;
        const std::size_t nameLength = Little(archive, at + 28, 2);
        const std::size_t extraLength = Little(archive, at + 30, 2);
        const std::size_t commentLength = Little(archive, at + 32, 2);
        if (archive.size() - at - kDirectoryEntrySize < nameLength) return std::nullopt;
        const std::string_view name(reinterpret_cast<const char*>(archive.data() + at + kDirectoryEntrySize), nameLength);
        const std::optional<std::wstring> decoded = DecodeEntryName(name, utf8);
        if (!decoded) return std::nullopt;
        if (decoded->size() > lengths.longestName) lengths.longestName = decoded->size();
        const std::size_t folderEnd = decoded->rfind(L'\\');
        if (folderEnd != std::wstring::npos && folderEnd + 1 > lengths.longestFolder) {
            lengths.longestFolder = folderEnd + 1;
        }
        at += kDirectoryEntrySize + nameLength + extraLength + commentLength;
    }
    return lengths;
}

}  // namespace runtime
