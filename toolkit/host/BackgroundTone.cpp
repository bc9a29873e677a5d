#include "toolkit/host/BackgroundTone.h"

#include "toolkit/base/Colour.h"
#include "toolkit/base/ColourTests.h"
#include "toolkit/draw/Pixels.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {

bool IsBackgroundDark(HWND window, const RectF& rect) {
    const HostWindow* host = FindHostWindow(window);
    if (!host) return false;
    if (!host->HP_BACKIMAGE) return IsColourDark(ColourToArgb(host->HP_BACKCOLOUR));
    constexpr float kSpots[] = {0.2f, 0.5f, 0.8f};
    int dark = 0;
    for (const float fy : kSpots)
        for (const float fx : kSpots)
            if (IsColourDark(GetPixelArgb(static_cast<GpBitmap*>(host->HP_BACKIMAGE), Trunc(rect.x + fx * rect.width),
                                          Trunc(rect.y + fy * rect.height))))
                ++dark;
    return dark > 4;
}

}  // namespace toolkit
