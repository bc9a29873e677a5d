#pragma once
// The part of the screen that windows may cover: the desktop without the task bar.

namespace toolkit {

// The screen's work area as left, top, width, height.
struct WorkArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// Fills the work area from the system; leaves it unchanged when the query fails.
void GetWorkArea(WorkArea& area);

}  // namespace toolkit
