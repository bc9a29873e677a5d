#pragma once
// The meeting point of a gated installer (GatedInstaller.cpp) and the installation run: once the
// installer has written and holds its archive it sets the first event and waits, before the
// extraction, until the run sets the second. Meanwhile the run tries the archive from other
// processes and starts a second copy of the installer. Both events are the installer's (it lives
// through the whole run; the driver's commands do not): the driver only opens them.
#include <windows.h>

namespace installation {

inline constexpr wchar_t kArchiveHeldEvent[] = L"ZrlGatedInstaller.ArchiveHeld";
inline constexpr wchar_t kGoOnEvent[] = L"ZrlGatedInstaller.GoOn";

// Bounds the installer's wait, so that a run that never lets it go on still ends.
inline constexpr DWORD kGateWaitMs = 600000;

}  // namespace installation
