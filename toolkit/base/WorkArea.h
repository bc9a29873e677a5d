#pragma once
// The part of the screen that windows may cover: the desktop without the task bar, of the primary
// monitor or of the monitor a window is shown on.
#include <windows.h>

namespace toolkit {

// The screen's work area as left, top, width, height.
struct WorkArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// Fills the primary monitor's work area from the system; leaves it unchanged when the query fails.
void GetWorkArea(WorkArea& area);

// The work area of the monitor nearest to the rectangle (screen coordinates), or the primary
// monitor's for none; all zero when the system cannot tell. Asked of the work-area source.
WorkArea WorkAreaNear(const RECT* rect);

// What WorkAreaNear asks: the system, unless a test has put a source of its own in its place (the
// monitors of a machine it does not run on). Gives the source replaced; nullptr puts the system's
// back. UI thread only.
using WorkAreaSource = WorkArea (*)(const RECT* rect);
WorkAreaSource SetWorkAreaSource(WorkAreaSource source);

}  // namespace toolkit
