#include "toolkit/controls/ScrollBarGeometry.h"

#include <algorithm>
#include <cstdint>

namespace toolkit {
namespace {

// Start and length of the track along the bar, as whole pixels.
struct TrackSpan {
    int start;
    int length;
};

TrackSpan AlongBar(const ScrollBarValues& bar) {
    if (IsHorizontal(bar)) return {Trunc(bar.track.x), Trunc(bar.track.width)};
    return {Trunc(bar.track.y), Trunc(bar.track.height)};
}

// Room the thumb has to move in, and the width of the range; positions map onto the room only when
// both are above 0, so nothing divides by zero or by a negative length.
bool CanMove(const ScrollBarValues& bar, const TrackSpan& span) {
    return span.length - bar.thumbLength > 0 && static_cast<std::int64_t>(bar.maximum) - bar.minimum > 0;
}

}  // namespace

void LayoutParts(ScrollBarValues& bar, float width, float height) {
    const float arrow = static_cast<float>(kScrollBarThickness - 1);
    const float thickness = static_cast<float>(kScrollBarThickness);
    if (IsHorizontal(bar)) {
        bar.firstArrow = {0, 0, arrow, thickness};
        bar.secondArrow = {static_cast<float>(Trunc(width - arrow)), 0, arrow, thickness};
        bar.track = {10, 1, static_cast<float>(Trunc(width - 20)), 8};
    } else {
        bar.firstArrow = {0, 0, thickness, arrow};
        bar.secondArrow = {0, static_cast<float>(Trunc(height - arrow)), thickness, arrow};
        bar.track = {1, 10, 8, static_cast<float>(Trunc(height - 20))};
    }
    bar.thumbLength = ThumbLength(bar);
}

int ThumbLength(const ScrollBarValues& bar) {
    if (bar.maximum <= 0) return 0;
    // A track too short to exist still gets the shortest thumb, never a share of a negative length.
    const double track = std::max(AlongBar(bar).length, 0);
    const int share = Trunc(track * (track / (bar.maximum + track)));
    return std::max(share, kMinimumThumbLength);
}

int ThumbOffset(const ScrollBarValues& bar) {
    const TrackSpan span = AlongBar(bar);
    if (!CanMove(bar, span)) return span.start;
    const std::int64_t range = static_cast<std::int64_t>(bar.maximum) - bar.minimum;
    const std::int64_t travelled = static_cast<std::int64_t>(bar.position) - bar.minimum;
    return span.start + static_cast<int>(travelled * (span.length - bar.thumbLength) / range);
}

int ValueFromPoint(const ScrollBarValues& bar, float coordinate) {
    const TrackSpan span = AlongBar(bar);
    if (!CanMove(bar, span)) return bar.minimum;
    const int room = span.length - bar.thumbLength;
    if (coordinate <= static_cast<float>(span.start)) return bar.minimum;
    if (static_cast<double>(coordinate) - (span.start + room) >= -kFloatTolerance) return bar.maximum;
    const double range = static_cast<double>(bar.maximum) - bar.minimum;
    return Trunc(bar.minimum + (static_cast<double>(coordinate) - span.start) * range / room);
}

bool SetPosition(ScrollBarValues& bar, int value) {
    const int limited = std::max(std::min(value, bar.maximum), bar.minimum);
    if (limited == bar.position) return false;
    bar.position = limited;
    return true;
}

void SetMinimum(ScrollBarValues& bar, int value) {
    bar.minimum = value;
    if (bar.position < bar.minimum) bar.position = bar.minimum;
}

void SetMaximum(ScrollBarValues& bar, int value) {
    bar.maximum = value;
    if (bar.position > bar.maximum) bar.position = bar.maximum;
    if (bar.position < bar.minimum) bar.position = bar.minimum;
    bar.thumbLength = ThumbLength(bar);
}

}  // namespace toolkit
