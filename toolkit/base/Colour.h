#pragma once
// Colours are 0x00BBGGRR values (red in the low byte, high byte ignored) with an alpha beside
// them; GDI+ receives 0xAARRGGBB. Full opacity is 254, never 255: the layered window's
// compositing relies on every toolkit colour staying just below opaque, so an alpha above 255
// also gives 254 and one below 0 gives 0.
#include <cstdint>
#include <optional>

namespace toolkit {

using Argb = std::uint32_t;

constexpr Argb ColourToArgb(std::uint32_t colour, std::optional<int> alpha = std::nullopt) {
    const std::uint32_t a = (!alpha || *alpha >= 255) ? 254u : *alpha < 0 ? 0u : static_cast<std::uint32_t>(*alpha);
    const std::uint32_t red = colour & 0xFFu;
    const std::uint32_t green = (colour >> 8) & 0xFFu;
    const std::uint32_t blue = (colour >> 16) & 0xFFu;
    return a << 24 | red << 16 | green << 8 | blue;
}

// The colour of an 0xAARRGGBB value without its alpha: 0x00BBGGRR.
constexpr std::uint32_t ArgbToColour(Argb argb) {
    return (argb & 0xFFu) << 16 | (argb & 0xFF00u) | (argb >> 16 & 0xFFu);
}

struct ArgbParts {
    int alpha, red, green, blue;
};

constexpr ArgbParts SplitArgb(Argb argb) {
    return {static_cast<int>(argb >> 24 & 0xFF), static_cast<int>(argb >> 16 & 0xFF),
            static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF)};
}

}  // namespace toolkit
