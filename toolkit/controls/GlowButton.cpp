/*
 * Draws a push button from a sprite of three cells, each stretched over the element as a
 * nine-grid. While the button has focus, a glow spot runs clockwise around a thin rounded ring
 * inside its edge. Gaining focus starts an element timer. Each tick steps the spot's track and
 * repaints, and the background hook fills the spot clipped to the band between two rounded
 * regions. A fade stops the timer while it runs, steps the glow on its own frames and restarts the
 * timer when it ends.
 */
#include "toolkit/controls/GlowButton.h"

#include <cmath>

#include "toolkit/base/Image.h"
#include "toolkit/base/WinOwners.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/draw/GlowSpot.h"
#include "toolkit/draw/LayoutIconAndText.h"
#include "toolkit/draw/NineGrid.h"
#include "toolkit/draw/PathsAndRegions.h"
#include "toolkit/draw/Pixels.h"
#include "toolkit/element/ElementLookup.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/ElementTimer.h"
#include "toolkit/pictures/BuiltinPictures.h"

namespace toolkit {
namespace {

constexpr UINT kGlowStepMs = 100;
constexpr float kGlowStep = 6;
constexpr float kGlowStartX = 6;

// The sprite's cells: 13 x 28, 14 pixels apart; the centre cell of each nine-grid is 3 x 15 at (5, 5).
constexpr float kCellWidth = 13;
constexpr float kCellHeight = 28;
constexpr float kNormalCellX = 0;
constexpr float kHotCellX = 14;
constexpr float kPressedCellX = 28;
constexpr RectF kCellCentre{5, 5, 3, 15};
constexpr int kRingCorner = 5;

// Made by the first glow button and kept for the life of the program.
GpImage* Sprite() {
    // The static is set on the first call only, so the sprite is decoded once and never released.
    static GpImage* const sprite = ImageFromBytes(GlowButtonSprite());
    return sprite;
}

// A focused button draws with the hot cell; any state not listed uses the normal cell at x 0.
float CellX(int paintState) {
    switch (paintState) {
    case kButtonHot:
    case kButtonFocused: return kHotCellX;
    case kButtonPressed: return kPressedCellX;
    default: return kNormalCellX;
    }
}

// The GDI rounded-rectangle region of the rectangle, as a GDI+ region.
RegionPtr RoundedRegion(const RectF& rect) {
    // Right and bottom are the truncated x + width and y + height, with 5-pixel corner ellipses; a
    // failed GDI call gives an empty region, and the caller then skips the glow.
    const GdiRegion gdi(CreateRoundRectRgn(Trunc(rect.x), Trunc(rect.y), Trunc(rect.x + rect.width),
                                           Trunc(rect.y + rect.height), kRingCorner, kRingCorner));
    if (!gdi) return {};
    return RegionFromHrgn(gdi.Get());
}

// Reached within the float tolerance.
bool AtOrPast(float value, float limit) { return value > limit || std::fabs(value - limit) < kFloatTolerance; }

}  // namespace

void StepGlowTrack(GlowTrack& track, int width, int height) {
    // The track runs from (0, 0) to (width - 2, height - 4) in steps of 6, snapping to each corner
    // and turning there.
    const float across = static_cast<float>(width - 2);
    const float down = static_cast<float>(height - 4);
    switch (track.side) {
    case kGlowTop:
        track.x += kGlowStep;
        // For width 40, across is 38: from x 36 the step gives 42, which is past 38, so x becomes
        // 38 and the side becomes right.
        if (AtOrPast(track.x, across)) {
            track.x = across;
            track.side = kGlowRight;
        }
        break;
    case kGlowRight:
        track.y += kGlowStep;
        if (AtOrPast(track.y, down)) {
            track.y = down;
            track.side = kGlowBottom;
        }
        break;
    case kGlowBottom:
        track.x -= kGlowStep;
        // The returning sides test with the arguments swapped, so they stop once the coordinate is
        // at or below 0.
        if (AtOrPast(0, track.x)) {
            track.x = 0;
            track.side = kGlowLeft;
        }
        break;
    case kGlowLeft:
        track.y -= kGlowStep;
        if (AtOrPast(0, track.y)) {
            track.y = 0;
            track.side = kGlowTop;
        }
        break;
    // A side outside the four restarts on the top without moving.
    default:
        track.side = kGlowTop;
        break;
    }
}

GlowButton::~GlowButton() {
    // The glow timer ends on the window's thread (WM_DESTROY).
    DestroyOnRelease();
}

// The track uses the element's current truncated size, so the corners follow a resized button.
void GlowButton::StepGlow() { StepGlowTrack(glow, Trunc(EP_RECT.width), Trunc(EP_RECT.height)); }

void GlowButton::StopGlowTimer() {
    // Self() is the timer id, the same one StartElementTimer is given; with no window there is no
    // timer to kill.
    if (EP_WINDOW) KillTimer(EP_WINDOW, Self());
}

int GlowButton::PaintBackgroundHook(PaintContext& context, int paintState) {
    GpGraphics* graphics = context.graphics;
    const float w = EP_RECT.width, h = EP_RECT.height;
    if (const ImagePtr cell = CloneImageArea(Sprite(), {CellX(paintState), 0, kCellWidth, kCellHeight}))
        DrawNineGrid(graphics, cell.get(), {0, 0, w, h}, kCellCentre);
    if (glowing != 0) {
        // The ring starts 1 pixel from the left and ends 3 short of the bottom. The inner
        // rectangle is shifted by 1 and made 2 smaller, so excluding it leaves a 1-pixel band for
        // the spot.
        RectF ring{1, 0, w - 1, h - 3};
        const RegionPtr outer = RoundedRegion(ring);
        AdjustRectF(1, 1, -2, -2, ring);
        const RegionPtr inner = RoundedRegion(ring);
        if (outer && inner) {
            ClipToRegion(graphics, outer.get(), Gdiplus::CombineModeReplace);
            ClipToRegion(graphics, inner.get(), Gdiplus::CombineModeExclude);
            FillGlowSpot(graphics, glow.x, glow.y);
            // Clearing the clip keeps later drawing in this graphics from being confined to the
            // band.
            ClearClip(graphics);
        }
    }
    return 1;
}

int GlowButton::PaintContentHook(PaintContext&, int, RectF& textRect, RectF& iconRect) {
    struct Shift {
        int textX, textY, iconX, iconY;
    };
    Shift shift{0, 0, 0, 0};
    // Each placement moves the text and icon rectangles by fixed pixel offsets. For example,
    // icon-above-text moves the text 1 left and 2 up and the icon 4 up; other placements leave
    // both as they are.
    switch (iconPlacement) {
    case kIconLeftOfText: shift = {-2, -2, -2, -2}; break;
    case kIconAtLeftEdge: shift = {4, -2, 4, -2}; break;
    case kIconAboveText: shift = {-1, -2, 0, -4}; break;
    case kIconAtTop: shift = {-1, 4, 0, 2}; break;
    default: break;
    }
    AdjustRectF(shift.textX, shift.textY, 0, 0, textRect);
    AdjustRectF(shift.iconX, shift.iconY, 0, 0, iconRect);
    return 1;
}

LRESULT GlowButton::OnMessageHook(UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_CREATE:
        // The sprite is made at creation, before the first paint needs it.
        Sprite();
        EP_KIND = kKindGlowButton;
        glow.side = kGlowTop;
        return -1;
    case WM_DESTROY:
        glowing = 0;
        StopGlowTimer();
        return -1;
    case EM_SETFOCUS:
        glowing = 1;
        StartElementTimer(EP_WINDOW, Self(), kGlowStepMs);
        // Every new focus restarts the spot on the top side at x 6.
        glow = {kGlowTop, kGlowStartX, 0};
        return 0;  // the focus shows as the glow alone
    case EM_KILLFOCUS:
        glowing = 0;
        StopGlowTimer();
        Repaint();
        return 0;
    case WM_TIMER:
        // A tick arriving after the glow stopped kills the timer, but still steps and repaints
        // once.
        if (glowing == 0) StopGlowTimer();
        StepGlow();
        Repaint();
        return -1;
    case EM_PAINTTRANSITION:
        // Each frame of a fade redraws the button with the glow one step on.
        if (glowing != 0) {
            // The element's graphics is cleared to transparent ARGB 0 before the frame repaints.
            if (GpGraphics* graphics = GetElementGraphics(Self())) gdip::GdipGraphicsClear(graphics, 0);
            StepGlow();
            Paint(std::nullopt, 0);
        }
        return -1;
    case EM_TRANSITIONSTART:
        if (glowing != 0) StopGlowTimer();
        return -1;
    case EM_TRANSITIONEND:
        if (glowing != 0) StartElementTimer(EP_WINDOW, Self(), kGlowStepMs);
        return -1;
    default:
        return -1;
    }
}

}  // namespace toolkit
