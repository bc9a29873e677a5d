// Whether this is the first start of a rig program in its working folder: the first start makes
// the marker file there, atomically, so every later start (the wrapper's start again) sees it. The
// rig's checks of the retry rule run each such program in a new folder.
#pragma once

#include <windows.h>

inline bool IsFirstStart() {
    const HANDLE marker = CreateFileW(L"first-start.marker", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE) return false;
    CloseHandle(marker);
    return true;
}
