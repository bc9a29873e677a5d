#pragma once
// Bytes that the build placed in the program's read-only data between two labels.
#include <cstddef>

#include "payload/Edition.h"

namespace payload {

inline Bytes BytesBetween(const std::uint8_t* begin, const std::uint8_t* end) {
    return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace payload
