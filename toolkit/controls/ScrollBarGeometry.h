#pragma once
// The arithmetic of a scroll bar: where its arrows, track and thumb lie, how long the thumb is,
// which position a point along the bar stands for, and how the range limits the position. The
// scroll-bar element keeps these values and calls these functions; nothing here draws.
#include "toolkit/base/RectF.h"

namespace toolkit {

// The bar is this thick whatever the element's height (horizontal) or width (vertical).
inline constexpr int kScrollBarThickness = 10;
// Shortest thumb, even on a track shorter than that.
inline constexpr int kMinimumThumbLength = 30;

struct ScrollBarValues {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    int orientation = 1;  // 1 horizontal, anything else vertical
    int thumbLength = 0;  // 0: no thumb
    // In the element's own coordinates.
    RectF track;
    RectF firstArrow;   // left or top
    RectF secondArrow;  // right or bottom
};

inline bool IsHorizontal(const ScrollBarValues& bar) { return bar.orientation == 1; }

// Places the arrows and the track for an element of this size and sets the thumb length.
void LayoutParts(ScrollBarValues& bar, float width, float height);

// The thumb length for the track and the maximum: the track's share of track + maximum, at least
// kMinimumThumbLength; 0 (no thumb) when the maximum is 0 or less.
int ThumbLength(const ScrollBarValues& bar);

// Coordinate along the bar where the thumb starts. The thumb stays at the track's start when the
// range is empty or the thumb leaves no room to move.
int ThumbOffset(const ScrollBarValues& bar);

// The position for a pointer coordinate along the bar; the minimum when the range is empty or the
// thumb leaves no room to move.
int ValueFromPoint(const ScrollBarValues& bar, float coordinate);

// The range's limits on the position. SetPosition stores the limited value and tells whether the
// position changed (the bar repaints only then). SetMinimum raises a position below it. SetMaximum
// lowers a position above it, then raises one below the minimum, and recomputes the thumb.
bool SetPosition(ScrollBarValues& bar, int value);
void SetMinimum(ScrollBarValues& bar, int value);
void SetMaximum(ScrollBarValues& bar, int value);

}  // namespace toolkit
