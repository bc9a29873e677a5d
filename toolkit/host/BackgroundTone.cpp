#include "toolkit/host/BackgroundTone.h"

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

// Luminance below 192 is dark; alpha plays no part.
bool IsDark(Argb argb) {
    const ArgbParts parts = SplitArgb(argb);
    return 0.299 * parts.red + 0.587 * parts.green + 0.114 * parts.blue - 192 < -0.0000001;
}

// 0 for a point the picture does not have.
Argb PixelOf(GpImage* image, int x, int y) {
    Gdiplus::ARGB argb = 0;
    if (gdip::GdipBitmapGetPixel(static_cast<GpBitmap*>(image), x, y, &argb) != Gdiplus::Ok) return 0;
    return argb;
}

}  // namespace

bool IsBackgroundDark(HWND window, const RectF& rect) {
    const HostWindow* host = HostOfWindow(window);
    if (!host) return false;
    if (!host->HP_BACKIMAGE) return IsDark(ColourToArgb(host->HP_BACKCOLOUR));
    constexpr float kSpots[] = {0.2f, 0.5f, 0.8f};
    int dark = 0;
    for (const float fy : kSpots)
        for (const float fx : kSpots)
            if (IsDark(PixelOf(host->HP_BACKIMAGE, Trunc(rect.x + fx * rect.width), Trunc(rect.y + fy * rect.height))))
                ++dark;
    return dark > 4;
}

}  // namespace toolkit
