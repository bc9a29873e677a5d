#pragma once
// The meeting point of a gated installer (GatedInstaller.cpp) and the installation run: at its
// gate the installer sets the first event and waits until the run sets the second. The gate is
// where the installer holds its written archive, before the extraction, or, started with
// kAfterExtraction, where the extraction has ended and the archive has gone, before the first
// finishing step (the first registration), or, started with kMidExtraction, where the first entry
// of the archive is written and the others are not. Meanwhile the run
// tries the archive from other processes or starts a second copy of the installer. Both events
// are the installer's (it lives through the whole run; the driver's commands do not): the driver
// only opens them.
#include <windows.h>

namespace installation {

inline constexpr wchar_t kGateReachedEvent[] = L"ZrlGatedInstaller.GateReached";
inline constexpr wchar_t kGoOnEvent[] = L"ZrlGatedInstaller.GoOn";

// The gated installer's command line that moves its gate past the extraction.
inline constexpr char kAfterExtraction[] = "--after-extraction";
// The one that moves it into the extraction: after the first entry, before the second.
inline constexpr char kMidExtraction[] = "--mid-extraction";

// Bounds the installer's wait, so that a run that never lets it go on still ends.
inline constexpr DWORD kGateWaitMs = 600000;

}  // namespace installation
