#include "toolkit/controls/ButtonLook.h"

#include <windows.h>

#include <array>

namespace toolkit {
namespace {

constexpr Argb kLightGrey = 0xECECEC;
constexpr Argb kBlack = 0x000000;
constexpr Argb kWhite = 0xFFFFFF;

// Indexed by state + 1.
constexpr std::array<ButtonLookRow, 5> kLookTable{{
    {ColourToArgb(kWhite, 51), 51, 51, ColourToArgb(kBlack, 35), ColourToArgb(kWhite, 30), ColourToArgb(kBlack, 0)},
    {ColourToArgb(kLightGrey, 204), 0, 102, ColourToArgb(kBlack, 80), ColourToArgb(kWhite, 51),
     ColourToArgb(kBlack, 25)},
    {ColourToArgb(kLightGrey, 204), 21, 153, ColourToArgb(kBlack, 70), ColourToArgb(kWhite, 51),
     ColourToArgb(kBlack, 30)},
    {ColourToArgb(kLightGrey, 204), 153, 21, ColourToArgb(kBlack, 70), ColourToArgb(kWhite, 51),
     ColourToArgb(kBlack, 10)},
    {ColourToArgb(kLightGrey, 204), 51, 153, ColourToArgb(kBlack, 80), ColourToArgb(kWhite, 61),
     ColourToArgb(kBlack, 25)},
}};

}  // namespace

const ButtonLookRow& ButtonLookFor(int state) {
    // A state the table does not hold must never index past it.
    if (state < kButtonFaint || state > kButtonFocused) state = kButtonNormal;
    return kLookTable[static_cast<std::size_t>(state + 1)];
}

int AccessKeyOf(const std::string& ansiText) {
    const char* text = ansiText.c_str();
    for (const char* p = text; *p != '\0'; p = CharNextExA(CP_ACP, p, 0)) {
        if (*p != '&') continue;
        // The lead byte of a double-byte character is the key, as the host matches one byte.
        return static_cast<signed char>(p[1]);
    }
    return 0;
}

}  // namespace toolkit
