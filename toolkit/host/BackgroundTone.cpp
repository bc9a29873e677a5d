/*
 * Decides whether a host's background behind a rectangle is mostly dark, by sampling nine points
 * of its background picture, or by testing its background colour when it has none.
 */
#include "toolkit/host/BackgroundTone.h"

#include "toolkit/base/Colour.h"
#include "toolkit/base/ColourTests.h"
#include "toolkit/base/Image.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {

namespace {

// A point the picture does not have (outside it, or unreadable) tells nothing about its tone.
bool IsSpotDark(GpImage* picture, int x, int y) {
    if (x < 0 || y < 0 || x >= ImageWidth(picture) || y >= ImageHeight(picture)) return false;
    Gdiplus::ARGB argb = 0;
    if (gdip::GdipBitmapGetPixel(static_cast<GpBitmap*>(picture), x, y, &argb) != Gdiplus::Ok) return false;
    return IsColourDark(argb);
}

}  // namespace

bool IsBackgroundDark(HWND window, const RectF& rect) {
    const HostWindow* host = FindHostWindow(window);
    if (!host) return false;
    GpImage* const picture = host->BackImage();
    if (!picture) return IsColourDark(ColourToArgb(host->HP_BACKCOLOUR));
    constexpr float kSpots[] = {0.2f, 0.5f, 0.8f};
    int dark = 0;
    for (const float fy : kSpots)
        for (const float fx : kSpots)
            if (IsSpotDark(picture, Trunc(rect.x + fx * rect.width), Trunc(rect.y + fy * rect.height))) ++dark;
    // Nine samples make more than four a majority: five dark spots give true, four give false.
    return dark > 4;
}

}  // namespace toolkit
