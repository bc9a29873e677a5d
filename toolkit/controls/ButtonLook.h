#pragma once
// What a push button draws for each state, and which key its text makes its access key.
//
// A button's look is not derived from one button colour: each state has a fixed row of grey,
// white and black tones drawn over a gradient in the host's own background colour, so that every
// button blends with the picture behind it.
#include <cstdint>
#include <string>

#include "toolkit/base/Colour.h"

namespace toolkit {

enum ButtonState : int {
    kButtonFaint = -1,  // a further, washed-out look some callers ask for
    kButtonNormal = 0,
    kButtonHot = 1,  // the mouse is over it
    kButtonPressed = 2,
    kButtonFocused = 3,
};

// One state's tones: colours as ARGB, the gradient as the alphas of the host's background colour
// at its top and at its bottom.
struct ButtonLookRow {
    Argb base;
    int gradientTopAlpha;
    int gradientBottomAlpha;
    Argb outerBorder;
    Argb innerBorder;
    Argb bottomLine;
};

// The row of a state; a state outside kButtonFaint..kButtonFocused gets the normal row.
const ButtonLookRow& ButtonLookFor(int state);

// The access key of a button text in the ANSI code page: the byte after its first "&" as a
// signed value (bytes above 127 give negative codes), 0 when there is no "&" or it ends the text.
// "&&" is not an escape: it makes "&" the key. A "&" inside a double-byte character does not count.
int AccessKeyOf(const std::string& ansiText);

}  // namespace toolkit
