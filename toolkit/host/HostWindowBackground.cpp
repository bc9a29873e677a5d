// The bottom layer of a host window: colour, picture, frame, shadow or shape, the owner's
// painting; saved for partial repaints, with the elements composed over it.
#include <algorithm>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Image.h"
#include "toolkit/base/WinOwners.h"
#include "toolkit/draw/Border.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/draw/NineGrid.h"
#include "toolkit/draw/PathsAndRegions.h"
#include "toolkit/draw/RoundRect.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/BackgroundDrawing.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/host/WindowShape.h"

namespace toolkit {
namespace {

constexpr int kFrameInset = 5;         // the inner rectangle: the frame's transparent margin
constexpr int kBackgroundInset = 6;    // clip of colour, picture and paint callback
constexpr int kBackgroundEllipse = 4;
constexpr int kWindowRegionEllipse = 5;
constexpr int kElementInset = 7;       // clip of element painting
constexpr int kElementEllipse = 3;
constexpr int kBlurEllipse = 6;
constexpr UINT kFadeIntervalMs = 50;
constexpr int kFadeStep = 51;

constexpr Argb kOuterFrameLine = ColourToArgb(0x606060, 204);
constexpr Argb kInnerFrameLine = ColourToArgb(0xFFFFFF, 102);

RegionPtr RoundRectClip(HWND window, SIZE size, int inset, int ellipse, int enabled) {
    const GdiRegion region(RoundRectRegion(window, size.cx, size.cy, inset, ellipse, enabled));
    return RegionFromHrgn(region.Get());
}

}  // namespace

bool HostWindow::RenderBackground(std::optional<std::span<const std::uint8_t>> image,
                                  std::optional<std::int32_t> colour, std::optional<int> presentMode,
                                  std::optional<int> quiet) {
    // The back buffer, the clip region and the fade timer belong to the window's thread, which
    // paints from them between messages.
    return RunOnWindowThread(HP_WINDOW, [&] { return RenderBackgroundHere(image, colour, presentMode, quiet); });
}

bool HostWindow::RenderBackgroundHere(std::optional<std::span<const std::uint8_t>> image,
                                      std::optional<std::int32_t> colour, std::optional<int> presentMode,
                                      std::optional<int> quiet) {
    // A host that let go of its window (or never had one) has no buffers to draw into.
    if (!attached_) return false;
    const OnStack onStack(*this);  // the paint callback
    const int mode = presentMode.value_or(kPresentAtOnce);
    const int width = HP_SIZE.cx, height = HP_SIZE.cy;
    const bool layered = HP_BACKALPHA != -1;
    const bool framed = HP_CORNERRADIUS != kFrameNone;
    // A render inside a busy phase (an animation's pause) leaves that phase busy: the window must
    // not be presented whole between its frames.
    const int outerBusy = HP_BUSY;
    HP_BUSY = 1;

    const HostWindow* lender = Lender();
    TakeBackImage(lender, image);
    if (lender) HP_BACKCOLOUR = lender->HP_BACKCOLOUR;
    else if (colour && *colour != -1) HP_BACKCOLOUR = static_cast<std::uint32_t>(*colour);

    if (mode == kPresentFadeIn && layered) {
        FlushGraphics(HP_GRAPHICS);
        CreateDibSurface(HP_WINDOW, nullptr, width, height, HP_FADEDC, HP_FADEDIB, HP_FADEOLDBITMAP);
        BitBlt(HP_FADEDC, 0, 0, width, height, HP_MEMDC, 0, 0, SRCCOPY);
    }

    gdip::GdipGraphicsClear(HP_GRAPHICS, 0);
    if (!framed) {
        if (HP_BACKIMAGE) {
            const RectF window{0, 0, static_cast<float>(width), static_cast<float>(height)};
            if (IsRectEmpty(&HP_NINEGRID))
                DrawImageAt(HP_GRAPHICS, HP_BACKIMAGE, window);
            else
                DrawNineGrid(HP_GRAPHICS, HP_BACKIMAGE, window,
                             NineGridRect(HP_NINEGRID.left, HP_NINEGRID.top, HP_NINEGRID.right, HP_NINEGRID.bottom));
        }
        CallRoutine(HP_PAINTCALLBACK, HP_WINDOW, HP_GRAPHICS, width, height);
    } else {
        const RegionPtr clip = RoundRectClip(HP_WINDOW, HP_SIZE, kBackgroundInset, kBackgroundEllipse, HP_CORNERRADIUS);
        ClipToRegion(HP_GRAPHICS, clip.get(), Gdiplus::CombineModeReplace);
        DrawFramedBackground();
        CallRoutine(HP_PAINTCALLBACK, HP_WINDOW, HP_GRAPHICS, width, height);

        RectF line{kFrameInset + 1.0f, kFrameInset + 1.0f, width - 2.0f * (kFrameInset + 1),
                   height - 2.0f * (kFrameInset + 1)};
        if (HP_CORNERRADIUS == kFrameSquare) {
            DrawBorder(HP_GRAPHICS, line, kOuterFrameLine);
            AdjustRectF(1, 1, -2, -2, line);
            DrawBorder(HP_GRAPHICS, line, kInnerFrameLine);
        } else {
            DrawRoundRect(HP_GRAPHICS, line, 7, kOuterFrameLine);
            AdjustRectF(1, 1, -2, -2, line);
            DrawRoundRect(HP_GRAPHICS, line, 6, kInnerFrameLine);
        }
        ClearClip(HP_GRAPHICS);
        if (!layered) {
            SetWindowRoundRegion(HP_WINDOW, width, height, kBackgroundInset, kWindowRegionEllipse, HP_CORNERRADIUS);
        } else if (HP_CAPTIONFLAGS & kCaptionShadow) {
            const RectF inner{float(kFrameInset), float(kFrameInset), float(width - 2 * kFrameInset),
                              float(height - 2 * kFrameInset)};
            const std::uint32_t shadow = HP_SHADOWCOLOUR == -1 ? 0 : static_cast<std::uint32_t>(HP_SHADOWCOLOUR);
            DrawWindowShadow(HP_GRAPHICS, inner, HP_CORNERRADIUS, shadow);
        }
    }

    FlushGraphics(HP_GRAPHICS);
    BitBlt(HP_BACKDC, 0, 0, width, height, HP_MEMDC, 0, 0, SRCCOPY);
    AddUnpresented(RECT{0, 0, width, height});

    if (framed)
        SetElementClip(RoundRectRegion(HP_WINDOW, width, height, kElementInset, kElementEllipse, HP_CORNERRADIUS));
    HP_REDRAWQUEUE.Init(HP_WINDOW, HP_HANDLE, HP_GRAPHICS);
    LayoutCaption();
    ComposeElements(HP_FIRSTCHILD, HP_GRAPHICS, quiet.value_or(0) == 0);
    HP_BUSY = outerBusy;

    if (HP_BLURBEHIND && layered)
        EnableBlurBehind(HP_WINDOW, kBackgroundInset, kBackgroundInset, width - kFrameInset, height - kFrameInset,
                         kBlurEllipse, HP_CORNERRADIUS, 0);

    if (mode == kPresentAtOnce) {
        PresentArea(HP_WINDOW, *this, RectF{0, 0, static_cast<float>(width), static_cast<float>(height)});
    } else if (mode == kPresentFadeIn) {
        HP_BUSY = 1;
        HP_FADEALPHA = 0;
        fading_ = true;
        SetTimer(HP_WINDOW, HP_HANDLE, kFadeIntervalMs, &HostWindow::FadeTimerProc);
    }
    return true;
}

const HostWindow* HostWindow::Lender() const {
    return HP_SHAREDBACKWINDOW && IsWindow(HP_SHAREDBACKWINDOW) ? FindHostWindow(HP_SHAREDBACKWINDOW) : nullptr;
}

GpImage* HostWindow::BackImage() const {
    if (!backImageBorrowed_) return HP_BACKIMAGE;
    const HostWindow* lender = Lender();
    return lender && lender != this ? lender->HP_BACKIMAGE : nullptr;
}

// The picture of this render: the lender's current one, else new bytes when given (their average
// colour with them), else the one held. A lender that is gone took its picture with it.
void HostWindow::TakeBackImage(const HostWindow* lender, std::optional<std::span<const std::uint8_t>> image) {
    if (lender == this) return;
    if (lender) {
        if (!backImageBorrowed_) DropBackImage();
        HP_BACKIMAGE = lender->HP_BACKIMAGE;
        backImageBorrowed_ = true;
        return;
    }
    if (backImageBorrowed_) DropBackImage();
    if (!image) return;
    DropBackImage();
    HP_BACKIMAGE = ImageFromBytes(*image);
    HP_BACKCOLOUR = AverageImageColour(HP_BACKIMAGE);
}

void HostWindow::SetElementClip(HRGN region) {
    if (HP_CLIPREGION) gdip::GdipDeleteRegion(HP_CLIPREGION);
    if (elementClipRgn_) DeleteObject(elementClipRgn_);
    HP_CLIPREGION = region ? RegionFromHrgn(region).release() : nullptr;
    elementClipRgn_ = region;
}

void HostWindow::DropBackImage() {
    if (backImageBorrowed_) HP_BACKIMAGE = nullptr;
    else ReleaseImage(HP_BACKIMAGE);
    backImageBorrowed_ = false;
}

// Colour and picture inside the frame's clip. A layered window gets them as one layer of the
// background alpha.
void HostWindow::DrawFramedBackground() {
    const int width = HP_SIZE.cx, height = HP_SIZE.cy;
    const bool layered = HP_BACKALPHA != -1;
    if (!HP_BACKIMAGE) {
        gdip::GdipGraphicsClear(HP_GRAPHICS, ColourToArgb(HP_BACKCOLOUR, layered ? HP_BACKALPHA : 255));
        return;
    }
    gdip::GdipGraphicsClear(HP_GRAPHICS, ColourToArgb(HP_BACKCOLOUR, 255));
    const float pw = static_cast<float>(ImageWidth(HP_BACKIMAGE));
    const float ph = static_cast<float>(ImageHeight(HP_BACKIMAGE));
    switch (HP_IMAGEMODE) {
    case 0:
        gdip::GdipDrawImageRect(HP_GRAPHICS, HP_BACKIMAGE, kFrameInset, kFrameInset, pw, ph);
        if (HP_EDGEFADE) FadeImageEdges(HP_GRAPHICS, {0, 0, pw, ph}, HP_BACKCOLOUR, std::nullopt, false, false, true, true);
        break;
    case 1:
        gdip::GdipDrawImageRect(HP_GRAPHICS, HP_BACKIMAGE, kFrameInset, kFrameInset, float(width - 2 * kFrameInset),
                                float(height - 2 * kFrameInset));
        break;
    case 2: {
        RectF centred{(width - pw) / 2, (height - ph) / 2, pw, ph};
        DrawImageAt(HP_GRAPHICS, HP_BACKIMAGE, centred, 1);
        if (HP_EDGEFADE) {
            AdjustRectF(-1, -1, 1, 1, centred);
            FadeImageEdges(HP_GRAPHICS, centred, HP_BACKCOLOUR, std::nullopt, true, true, true, true);
        }
        break;
    }
    default:
        break;
    }
    if (!layered) return;
    FlushGraphics(HP_GRAPHICS);
    GpBitmap* layer = nullptr;
    if (gdip::GdipCreateBitmapFromHBITMAP(HP_DIB, nullptr, &layer) != Gdiplus::Ok) return;
    const ImagePtr owned(layer);
    gdip::GdipGraphicsClear(HP_GRAPHICS, 0);
    DrawElementBitmap(HP_GRAPHICS, layer, RectF{0, 0, float(width), float(height)}, HP_BACKALPHA);
}

void CALLBACK HostWindow::FadeTimerProc(HWND window, UINT, UINT_PTR identifier, DWORD) {
    HostWindow* host = FindHostWindow(window);
    // Only the fade of the host attached to this window, started under its own handle.
    if (!host || host->HP_HANDLE != identifier || !host->IsAttached()) return;
    // The last step composes the elements, whose handlers must not destroy the host under it.
    const OnStack onStack(*host);
    host->FadeStep();
}

void HostWindow::FadeStep() {
    // The animation's frames show the window meanwhile; the fade goes on after its last one.
    if (animating_) return;
    const int width = HP_SIZE.cx, height = HP_SIZE.cy;
    const bool layered = HP_BACKALPHA != -1;
    HDC target = layered ? HP_FADEDC : HP_WINDOWDC;
    if (layered) PresentLayeredWindow(HP_WINDOW, HP_FADEDC, HP_SIZE);
    HP_FADEALPHA = std::min(HP_FADEALPHA + kFadeStep, 255);
    FlushGraphics(HP_GRAPHICS);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(HP_FADEALPHA), 0};
    GdiAlphaBlend(target, 0, 0, width, height, HP_MEMDC, 0, 0, width, height, blend);
    if (HP_FADEALPHA != 255) return;
    KillTimer(HP_WINDOW, HP_HANDLE);
    FreeDibSurface(HP_WINDOW, HP_FADEDC, HP_FADEDIB, HP_FADEOLDBITMAP);
    fading_ = false;
    HP_BUSY = 0;
    // Element paints, moves and transition frames made during the fade were held back: the busy
    // phase ends with the whole window composed and presented.
    PaintElementArea(HP_WINDOW, RectF{0, 0, static_cast<float>(width), static_cast<float>(height)}, *this,
                     HP_GRAPHICS, 1);
}

}  // namespace toolkit
