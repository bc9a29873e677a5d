#include "toolkit/host/HostAnimation.h"

#include <algorithm>

#include "toolkit/base/Colour.h"
#include "toolkit/base/RectF.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/host/WindowShape.h"
#include "toolkit/host/WindowStyles.h"

namespace toolkit {
namespace {

constexpr int kOpeningFrames = 10;
constexpr int kClosingFrames = 15;
constexpr int kSwellFrames = 20;
constexpr int kOpeningAlphaStep = 255 / kOpeningFrames;  // 25
constexpr int kClosingAlphaStep = 255 / kClosingFrames;  // 17
constexpr int kSwellAlphaStep = 12;
constexpr int kSoftEdgeLines = 100;
constexpr int kClosingFadePauseMs = 10;
constexpr int kClosingWipePauseMs = 8;
constexpr double kZoomShare = 0.1;  // the zoom starts (or ends) a tenth of the size smaller

// The window's normal blur region and its shape while it is not layered.
constexpr int kBlurInset = 6;
constexpr int kBlurOuterInset = 5;
constexpr int kBlurEllipse = 6;
constexpr int kRegionInset = 6;
constexpr int kRegionEllipse = 5;

RECT Box(int x, int y, int width, int height) { return RECT{x, y, x + width, y + height}; }

bool IsHorizontalWipe(int effect) { return effect == kEffectLeft || effect == kEffectRight; }

FrameBlend Whole(SIZE size, int alpha) {
    const RECT all = Box(0, 0, size.cx, size.cy);
    return {all, all, alpha};
}

// The same place of the source and the target, left out when it lies off the window.
void AddInPlace(std::vector<FrameBlend>& blends, SIZE size, RECT place, int alpha) {
    RECT window = Box(0, 0, size.cx, size.cy), clipped;
    if (!IntersectRect(&clipped, &place, &window)) return;
    blends.push_back({clipped, clipped, alpha});
}

// A one-pixel column at x or row at y, across the whole window.
RECT Line(SIZE size, bool column, int at) { return column ? Box(at, 0, 1, size.cy) : Box(0, at, size.cx, 1); }

int ZoomStep(int length, int frames) { return Trunc(length * kZoomShare / frames); }

RECT Shrunk(SIZE size, int x0, int y0) { return Box(x0, y0, size.cx - 2 * x0, size.cy - 2 * y0); }

std::vector<FrameBlend> Stretched(SIZE size, RECT destination, int alpha) {
    return {FrameBlend{destination, Box(0, 0, size.cx, size.cy), alpha}};
}

// ---- Drawing and presenting.

class TemporarySurface {
public:
    TemporarySurface(HWND window, SIZE size) : window_(window) {
        RebuildBackBuffer(window, nullptr, size.cx, size.cy, dc, graphics, dib_, old_);
    }
    ~TemporarySurface() { FreeBackBuffer(window_, dc, graphics, dib_, old_); }
    TemporarySurface(const TemporarySurface&) = delete;
    TemporarySurface& operator=(const TemporarySurface&) = delete;

    HDC dc = nullptr;
    GpGraphics* graphics = nullptr;

private:
    HWND window_;
    HBITMAP dib_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

void DrawFrame(TemporarySurface& surface, HDC source, const AnimationFrame& frame) {
    if (surface.graphics)
        gdip::GdipGraphicsClear(surface.graphics, frame.clearBlack ? ColourToArgb(0, 0) : ColourToArgb(0xFFFFFF, 0));
    FlushGraphics(surface.graphics);
    for (const FrameBlend& blend : frame.blends) {
        const RECT& d = blend.destination;
        const RECT& s = blend.source;
        const BLENDFUNCTION function{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(blend.alpha, 0, 255)), 0};
        GdiAlphaBlend(surface.dc, d.left, d.top, d.right - d.left, d.bottom - d.top, source, s.left, s.top,
                      s.right - s.left, s.bottom - s.top, function);
    }
    GdiFlush();
}

// Sleep itself has the system's calling convention, which the seam does not take on 32-bit Windows.
void SleepFor(DWORD milliseconds) { Sleep(milliseconds); }

void PresentFrame(HWND window, HDC surface, SIZE size, const AnimationFrame&) {
    PresentLayeredWindow(window, surface, size);
}

// The animation goes on only while the window and the host it started with are still there, with
// the same back buffer: a message handled in a pause may have destroyed the window or resized it.
bool StillThere(HWND window, const HostWindow* host, HDC source) {
    return IsWindow(window) && FindHostWindow(window) == host && host->IsAttached() && host->HP_MEMDC == source;
}

// Plays the frames; false when the window went (or lost its back buffer) on the way.
bool PlayFrames(HWND window, const HostWindow* host, HDC source, SIZE size, TemporarySurface& surface,
                const std::vector<AnimationFrame>& frames, const AnimationSeams& seams, MessageSkip pauseSkip,
                int blur, int cornerRadius, int alpha) {
    for (const AnimationFrame& frame : frames) {
        if (!StillThere(window, host, source)) return false;
        if (frame.moveBlur && blur)
            EnableBlurBehind(window, frame.blur.left, frame.blur.top, frame.blur.right, frame.blur.bottom, kBlurEllipse,
                             cornerRadius, alpha);
        DrawFrame(surface, source, frame);
        seams.present(window, surface.dc, size, frame);
        if (frame.pauseMs < 0) continue;
        seams.sleep(static_cast<DWORD>(frame.pauseMs));
        // The pauses keep the window's modal filter: input its loop would drop is dropped here too.
        HandlePendingMessages(pauseSkip, window);
    }
    return StillThere(window, host, source);
}

}  // namespace

// ---- The frames.

std::vector<FrameBlend> RevealFrame(SIZE size, int alpha, int extent, int effect) {
    const int w = size.cx, h = size.cy;
    std::vector<FrameBlend> blends;
    RECT strip;
    switch (effect) {
    case kEffectLeft: strip = Box(0, 0, extent, h); break;
    case kEffectRight: strip = Box(w - extent, 0, extent, h); break;
    case kEffectTop: strip = Box(0, 0, w, extent); break;
    default: strip = Box(0, h - extent, w, extent); break;
    }
    AddInPlace(blends, size, strip, alpha);
    for (int i = 1; i <= kSoftEdgeLines; ++i) {
        const int c = extent + i - 1;
        const int lineAlpha = Trunc(alpha / 100.0 * (kSoftEdgeLines + 1 - i));
        switch (effect) {
        case kEffectLeft: AddInPlace(blends, size, Line(size, true, c), lineAlpha); break;
        case kEffectRight: AddInPlace(blends, size, Line(size, true, w - c), lineAlpha); break;
        case kEffectTop: AddInPlace(blends, size, Line(size, false, c), lineAlpha); break;
        default: AddInPlace(blends, size, Line(size, false, h - c), lineAlpha); break;
        }
    }
    return blends;
}

std::vector<FrameBlend> CloseWipeFrame(SIZE size, int alpha, int extent, int effect) {
    const int w = size.cx, h = size.cy;
    const int count = (IsHorizontalWipe(effect) ? w : h) - extent;
    std::vector<FrameBlend> blends;
    for (int i = 1; i <= count; ++i) {
        const int lineAlpha = i < count - kSoftEdgeLines ? alpha : Trunc(alpha / 100.0 * (count - i));
        switch (effect) {
        case kEffectLeft: AddInPlace(blends, size, Line(size, true, w - i), lineAlpha); break;
        case kEffectRight: AddInPlace(blends, size, Line(size, true, i), lineAlpha); break;
        case kEffectTop: AddInPlace(blends, size, Line(size, false, h - i), lineAlpha); break;
        default: AddInPlace(blends, size, Line(size, false, i), lineAlpha); break;
        }
    }
    return blends;
}

RECT CloseWipeBlurRegion(SIZE size, int extent, int effect) {
    const int w = size.cx, h = size.cy;
    const int right = w - kBlurOuterInset, bottom = h - kBlurOuterInset;
    switch (effect) {
    case kEffectLeft: return {std::min(extent + kSoftEdgeLines, right), kBlurInset, right, bottom};
    case kEffectRight: return {kBlurInset, kBlurInset, std::max(w - extent - kSoftEdgeLines, kBlurInset), bottom};
    case kEffectTop: return {kBlurInset, extent + kSoftEdgeLines, right, bottom};
    default: return {kBlurInset, kBlurInset, right, std::max(h - extent - kSoftEdgeLines, kBlurInset)};
    }
}

std::vector<AnimationFrame> OpeningFrames(int effect, SIZE size, int durationMs) {
    std::vector<AnimationFrame> frames;
    const int pause = durationMs / kOpeningFrames;
    const int dx = ZoomStep(size.cx, kOpeningFrames), dy = ZoomStep(size.cy, kOpeningFrames);
    const int step = (IsHorizontalWipe(effect) ? size.cx : size.cy) / kOpeningFrames;
    for (int n = 1; n <= kOpeningFrames; ++n) {
        const int alpha = (n - 1) * kOpeningAlphaStep;
        AnimationFrame frame;
        if (effect == kEffectFade) {
            frame.blends = {Whole(size, alpha)};
            frame.pauseMs = pause;
        } else if (effect == kEffectZoom) {
            frame.blends = Stretched(size, Shrunk(size, dx * (kOpeningFrames - n), dy * (kOpeningFrames - n)), alpha);
            frame.pauseMs = std::min(kOpeningFrames + 1 - n, 10);  // 10, 9, ..., 1; the duration plays no part
        } else {
            frame.blends = RevealFrame(size, alpha, (n - 1) * step, effect);
            frame.clearBlack = true;
            frame.pauseMs = pause;
        }
        frames.push_back(std::move(frame));
    }
    AnimationFrame last;
    last.blends = {Whole(size, 255)};
    frames.push_back(std::move(last));
    return frames;
}

std::vector<AnimationFrame> ClosingFrames(int effect, SIZE size) {
    std::vector<AnimationFrame> frames;
    if (effect == kEffectNone) return frames;
    const int w = size.cx, h = size.cy;
    if (effect == kEffectBottom) {
        int k = 0;
        for (int n = 1; n <= kSwellFrames; ++n) {
            const double s = n * 1.5;
            RECT destination;
            if (s > 5) {
                k += 2;
                const int p = k / 2 - 5;
                destination = Box(p, p, w + 10 - k, h + 10 - k);
            } else {
                destination = Box(Trunc(-s / 2), Trunc(-s / 2), Trunc(w + s), Trunc(h + s));
            }
            AnimationFrame frame;
            frame.blends = Stretched(size, destination, 255 - n * kSwellAlphaStep);
            frame.pauseMs = std::max(16 - n, 10);
            frames.push_back(std::move(frame));
        }
    } else {
        const int dx = ZoomStep(w, kClosingFrames), dy = ZoomStep(h, kClosingFrames);
        const int step = (IsHorizontalWipe(effect) ? w : h) / kClosingFrames;
        for (int n = 1; n <= kClosingFrames; ++n) {
            const int alpha = 255 - n * kClosingAlphaStep;
            AnimationFrame frame;
            if (effect == kEffectFade) {
                frame.blends = {Whole(size, alpha)};
                frame.pauseMs = kClosingFadePauseMs;
            } else if (effect == kEffectZoom) {
                frame.blends = Stretched(size, Shrunk(size, dx * (n - 1), dy * (n - 1)), alpha);
                frame.pauseMs = 13 - n > 0 ? 13 - n : 1;  // 12, 11, ..., 1, then 1, 1, 1
            } else {
                frame.blends = CloseWipeFrame(size, alpha, n * step, effect);
                frame.moveBlur = true;
                frame.blur = CloseWipeBlurRegion(size, n * step, effect);
                frame.pauseMs = kClosingWipePauseMs;
            }
            frames.push_back(std::move(frame));
        }
    }
    frames.push_back(AnimationFrame{});  // fully transparent when the window is hidden
    return frames;
}

// ---- Playing them.

AnimationSeams DefaultAnimationSeams() { return {&PresentFrame, &SleepFor}; }

void HandlePendingMessages(MessageSkip skip, HWND window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message != WM_QUIT) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) break;
        if (message.message == WM_QUIT) {  // arrived between the two looks: it stays for the loop
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (skip && skip(message, window)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void ShowAnimation(HWND window, HDC source, int alpha, int effect, int blur, int cornerRadius, int durationMs) {
    HostWindow* host = FindHostWindow(window);
    if (!host) return;
    const AnimationSeams seams = host->animationSeams;
    const SIZE size = GetOuterSize(window);
    const bool notLayered = alpha == -1;
    if (notLayered) {
        AddWindowStyle(window, WS_EX_LAYERED, true);
        SetWindowRoundRegion(window, size.cx, size.cy, kRegionInset, kRegionEllipse, cornerRadius);
    }
    host->BeginAnimationPhase();
    bool there = false;
    {
        TemporarySurface surface(window, size);
        const AnimationFrame transparent;
        DrawFrame(surface, source, transparent);
        seams.present(window, surface.dc, size, transparent);
        ShowWindow(window, SW_SHOWNORMAL);
        if (blur) EnableBlurBehind(window, 0, 0, 0, 0, 0, 0, alpha);  // no blur while the window animates
        there = PlayFrames(window, host, source, size, surface, OpeningFrames(effect, size, durationMs), seams,
                           host->pauseSkip_, blur, cornerRadius, alpha);
        if (there && blur)
            EnableBlurBehind(window, kBlurInset, kBlurInset, size.cx - kBlurOuterInset, size.cy - kBlurOuterInset,
                             kBlurEllipse, cornerRadius, alpha);
    }
    // A window still there that lost its back buffer to a new size shows that buffer itself.
    if (FindHostWindow(window) != host) return;
    if (notLayered) RemoveWindowStyle(window, WS_EX_LAYERED, true);  // the window's own painting takes over
    host->EndAnimationPhase();
}

void CloseAnimation(HWND window, HDC source, int alpha, int effect, int blur, int cornerRadius) {
    if (effect == kEffectNone) return;
    HostWindow* host = FindHostWindow(window);
    if (!host) return;
    const AnimationSeams seams = host->animationSeams;
    const SIZE size = GetOuterSize(window);
    const std::vector<AnimationFrame> frames = ClosingFrames(effect, size);
    {
        TemporarySurface surface(window, size);
        AnimationFrame current;
        current.blends = {Whole(size, 255)};
        DrawFrame(surface, source, current);
        if (alpha == -1) AddWindowStyle(window, WS_EX_LAYERED, true);  // not removed: the window is about to go
        seams.present(window, surface.dc, size, current);
        host->BeginAnimationPhase();
        // The wipes move the blur region with them; the other effects turn it off once.
        if (blur && !frames.front().moveBlur) EnableBlurBehind(window, 0, 0, 0, 0, kBlurEllipse, cornerRadius, alpha);
        PlayFrames(window, host, source, size, surface, frames, seams, host->pauseSkip_, blur, cornerRadius, alpha);
    }
    if (FindHostWindow(window) == host) host->EndAnimationPhase();
}

// ---- The host's operations.

int HostWindow::Show(int effect, std::optional<int> durationMs) {
    return RunOnWindowThread(HP_WINDOW, [&] {
        // The pauses handle the thread's messages: what they run must not release the host.
        const OnStack onStack(*this);
        HandlePendingMessages(pauseSkip_, HP_WINDOW);
        if (!IsAttached()) return 0;  // a pending message closed the window
        const HWND window = HP_WINDOW;
        if (effect == kEffectNone) {
            if (HP_BLURBEHIND)
                EnableBlurBehind(window, kBlurInset, kBlurInset, HP_SIZE.cx - kBlurOuterInset,
                                 HP_SIZE.cy - kBlurOuterInset, kBlurEllipse, HP_CORNERRADIUS, HP_BACKALPHA);
            return static_cast<int>(ShowWindow(window, SW_SHOWNORMAL));
        }
        ShowAnimation(window, HP_MEMDC, HP_BACKALPHA, effect, HP_BLURBEHIND, HP_CORNERRADIUS, durationMs.value_or(200));
        if (FindHostWindow(window) != this) return 0;
        // What the pauses painted was held back while the host was busy: the opening ends with
        // the whole window composed and presented.
        PaintElementArea(window, RectF{0, 0, static_cast<float>(HP_SIZE.cx), static_cast<float>(HP_SIZE.cy)}, *this,
                         HP_GRAPHICS, 1);
        return static_cast<int>(
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW));
    });
}

int HostWindow::SetCloseEffect(int effect) { return HP_CLOSEEFFECT = effect; }

// One close at a time: a WM_CLOSE handled in a pause of the closing animation would otherwise play
// a second animation and destroy the window under the first. It is answered here and goes no
// further; the close in progress destroys the window.
LRESULT HostWindow::OnClose(WPARAM wParam, LPARAM lParam) {
    if (closing_) return 0;
    closing_ = true;
    const HWND window = HP_WINDOW;
    CloseAnimation(window, HP_MEMDC, HP_BACKALPHA, HP_CLOSEEFFECT, HP_BLURBEHIND, HP_CORNERRADIUS);
    LRESULT answer = 0;
    if (FindHostWindow(window) == this) {
        ShowWindow(window, SW_HIDE);
        answer = PassOn(WM_CLOSE, wParam, lParam);
    }
    closing_ = false;
    return answer;
}

}  // namespace toolkit
