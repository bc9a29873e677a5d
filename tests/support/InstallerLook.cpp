/*
 * Option sets for the installer's directory label and its two buttons, built with designated
 * initialisers so that every field not named keeps its default; colours go through ColourToArgb.
 */
#include "tests/support/InstallerLook.h"

namespace testing_support {

using toolkit::ColourToArgb;

toolkit::LabelOptions DirectoryLabelOptions() {
    return {.textColour = ColourToArgb(0xFFFFFF, 200), .autoContrast = 1, .fontName = "微软雅黑", .fontSize = 14,
            .fontStyle = 1, .alignment = 1, .trimming = 3, .textEffect = 3};
}

toolkit::ButtonOptions StartButtonOptions() {
    return {.textColour = ColourToArgb(0x60C0), .fontName = "微软雅黑", .fontSize = 14, .fontStyle = 1,
            .textEffect = 3, .cornerRadius = 7};
}

toolkit::ButtonOptions BrowseButtonOptions() {
    return {.textColour = ColourToArgb(0x808000), .fontName = "微软雅黑", .textEffect = 3, .cornerRadius = 7};
}

}  // namespace testing_support
