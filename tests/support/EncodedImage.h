#pragma once
// Image files made in memory by GDI+'s own encoders, for tests that load pictures from bytes.
#include <cstdint>
#include <vector>

namespace testing_support {

enum class ImageFormat { Png, Jpeg, Bmp };

// A width x height picture filled with one ARGB colour, encoded as a complete file.
std::vector<std::uint8_t> EncodeSolidImage(int width, int height, std::uint32_t argb,
                                           ImageFormat format = ImageFormat::Png);

}  // namespace testing_support
