/*
 * Answers work-area queries through a replaceable function pointer whose default asks for the
 * monitor nearest a rectangle and falls back to the primary monitor.
 */
#include "toolkit/base/WorkArea.h"

namespace toolkit {
namespace {

WorkArea FromRect(const RECT& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

WorkArea SystemWorkArea(const RECT* rect) {
    WorkArea area;
    if (rect) {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &info)) return FromRect(info.rcWork);
    }
    // Reached for a null rectangle or a failed monitor query; the area stays all zero when
    // SPI_GETWORKAREA fails too.
    GetWorkArea(area);
    return area;
}

WorkAreaSource g_source = &SystemWorkArea;

}  // namespace

void GetWorkArea(WorkArea& area) {
    RECT rect{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0)) return;
    area = FromRect(rect);
}

WorkArea WorkAreaNear(const RECT* rect) { return g_source(rect); }

WorkAreaSource SetWorkAreaSource(WorkAreaSource source) {
    const WorkAreaSource old = g_source;
    g_source = source ? source : &SystemWorkArea;
    return old;
}

}  // namespace toolkit
