#pragma once
// The message box's arithmetic apart from its window: the buttons a kind has and what each gives,
// where the box, its text, its icon and its buttons go, how the box grows to its measured text,
// how a text too high for the screen is cut, and where its panel bands lie. Pure functions of
// their arguments (the cut measures through the measurer it is given), callable from any thread.
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/base/RectF.h"
#include "toolkit/base/TextMeasurer.h"

namespace toolkit {

// One button of a box: its text (ANSI) and the result code it gives.
struct MessageBoxButtonSpec {
    std::string text;
    int code;
};

// The kind a box is built with: a kind outside the known ones is the single OK button's kind.
int MessageBoxKindOrDefault(std::optional<int> kind);

// The buttons of the kind, first = rightmost. Given texts replace the kind's texts position by
// position and their number is the number of buttons, but never more than the kind has codes.
std::vector<MessageBoxButtonSpec> MessageBoxButtons(int kind, const std::optional<std::vector<std::string>>& texts);

// The 1-based index of the button that takes the focus: the one asked for when it is one of the
// `count` buttons, else the first.
int MessageBoxDefaultButton(std::optional<int> requested, int count);

// The x of the icon's 40 x 40 cell in the icon strip for an MB_ICON value.
int MessageBoxIconCellX(int icon);

// The rectangle a box is centred on: a window's or the work area, as left, top, width, height.
struct MessageBoxReference {
    float left = 0, top = 0, width = 0, height = 0;
};

// The box in screen coordinates and its text area in box coordinates.
struct MessageBoxGeometry {
    RectF box;
    RectF text;
};

// A 320 x 150 box centred on the reference, with the text area of a box with or without an icon.
MessageBoxGeometry InitialMessageBoxGeometry(bool hasIcon, const MessageBoxReference& reference);

// The margins a box keeps around its text: what it grows by beyond the measured text.
float MessageBoxMarginWidth(const MessageBoxGeometry& geometry);
float MessageBoxMarginHeight(const MessageBoxGeometry& geometry);

// The widest text a box can carry within `screenWidth` (the work area's width) and keep its
// margins; nothing when the screen's width is unknown or too narrow for any text.
std::optional<float> MessageBoxTextLimit(const MessageBoxGeometry& geometry, int screenWidth);

// Grows the box to the measured size of its text and centres it again on the reference along
// each dimension that grew; a text of less than one line's height moves down a little.
void GrowMessageBoxToText(MessageBoxGeometry& geometry, const RectF& measured, const MessageBoxReference& reference);

// Keeps the grown box on the work area (left, top, width, height): a box higher than the area
// takes the area's height, its text area what the margins leave of it, and a box reaching past an
// edge of the area is moved onto it (one wider than the area to its left edge). An unknown area
// (all zero) leaves the box as it is. True when the text area was cut short.
bool FitMessageBoxToWorkArea(MessageBoxGeometry& geometry, const MessageBoxReference& area);

// The message as a text area of the width and height shows it: the whole message when it fits
// wrapped at the width (an empty one always); else as many of its lines as fit, as the measurer
// wraps the whole message at the width, with an ellipsis line "…" below them (a line break ending
// them is dropped). Just the ellipsis when no line of text fits above it; the whole message when
// the measurer cannot measure it or tell where its lines end.
std::wstring CutMessageToHeight(const TextMeasurer& measurer, const std::wstring& message, float width, float height);

// Button `index` (1-based) of a box of the size, as created; a glow button is taller.
RectF MessageBoxButtonRect(int index, int boxWidth, int boxHeight, bool glow);
// Where button `index` goes when the box takes a new size.
POINT MessageBoxRelaidButtonPlace(int index, int boxWidth, int boxHeight);

// One band of the panel: column 0 of the panel picture, rows `source`, stretched over
// `destination`; a negative source height takes rows upward, mirrored.
struct MessageBoxPanelBand {
    RectF destination;
    RectF source;
};
// The top, middle and bottom bands of a box of the size.
std::array<MessageBoxPanelBand, 3> MessageBoxPanelBands(int boxWidth, int boxHeight);

// Where the icon is drawn in the box.
inline constexpr RectF kMessageBoxIconRect{30, 40, 40, 40};

}  // namespace toolkit
