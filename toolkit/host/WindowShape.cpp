#include "toolkit/host/WindowShape.h"

#include <dwmapi.h>

#include "toolkit/base/SystemLibrary.h"
#include "toolkit/base/WinOwners.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace toolkit {
namespace {

using IsCompositionEnabledRoutine = HRESULT(WINAPI*)(BOOL* enabled);
using EnableBlurBehindRoutine = HRESULT(WINAPI*)(HWND window, const DWM_BLURBEHIND* blur);

// The compositor's library exists only from Windows major version 6 on; linking it by name would
// keep the program from starting on earlier systems. It is taken from the system folder alone: a
// file of its name beside the program (a downloads folder) would otherwise run with the program's
// rights.
struct Compositor {
    IsCompositionEnabledRoutine isCompositionEnabled = nullptr;
    EnableBlurBehindRoutine enableBlurBehind = nullptr;
};

const Compositor& GetCompositor() {
    static const Compositor compositor = [] {
        Compositor found;
        if (HMODULE library = LoadSystemLibrary(L"dwmapi.dll")) {
            found.isCompositionEnabled = reinterpret_cast<IsCompositionEnabledRoutine>(
                reinterpret_cast<void*>(GetProcAddress(library, "DwmIsCompositionEnabled")));
            found.enableBlurBehind = reinterpret_cast<EnableBlurBehindRoutine>(
                reinterpret_cast<void*>(GetProcAddress(library, "DwmEnableBlurBehindWindow")));
        }
        return found;
    }();
    return compositor;
}

}  // namespace

HRGN RoundRectRegion(HWND, int width, int height, int inset, int ellipse, int enabled) {
    const int e = enabled != 0 ? ellipse : 0;
    return CreateRoundRectRgn(inset, inset, width - inset + 1, height - inset + 1, e, e);
}

void SetWindowRoundRegion(HWND window, int width, int height, int inset, int ellipse, int enabled) {
    if (IsZoomed(window)) --inset;
    GdiRegion region(RoundRectRegion(window, width, height, inset, ellipse, enabled));
    // A region the window took is the system's to free.
    if (region && SetWindowRgn(window, region.Get(), TRUE) != 0) (void)region.Release();
}

bool EnableBlurBehind(HWND window, int left, int top, int right, int bottom, int ellipse, int cornerRadius,
                      int alpha) {
    if (WindowsMajorVersion() != 6 || cornerRadius == 1 || alpha == -1) return false;
    const Compositor& compositor = GetCompositor();
    if (!compositor.isCompositionEnabled || !compositor.enableBlurBehind) return false;
    BOOL enabled = FALSE;
    if (FAILED(compositor.isCompositionEnabled(&enabled)) || !enabled) return false;
    const GdiRegion region(CreateRoundRectRgn(left, top, right, bottom, ellipse, ellipse));
    DWM_BLURBEHIND blur{};
    blur.dwFlags = DWM_BB_ENABLE | DWM_BB_BLURREGION;
    blur.fEnable = TRUE;
    blur.hRgnBlur = region.Get();
    compositor.enableBlurBehind(window, &blur);
    return true;
}

}  // namespace toolkit
