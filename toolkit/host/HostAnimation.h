#pragma once
// The opening and closing animations of a host window.
//
// Both run to their end inside the call, on the window's thread: every frame is built on a
// temporary 32-bit surface from the host's back buffer (which already holds the complete look of
// the window) with constant-alpha blends only, presented with per-pixel alpha, and followed by a
// short pause in which the thread's pending messages are handled. While an animation runs the
// host is busy (HP_BUSY 1), so what those messages paint is not presented before it ends.
//
// The frames of an animation are plain data (AnimationFrame), worked out by OpeningFrames and
// ClosingFrames apart from any window; ShowAnimation and CloseAnimation draw and present them.
// A window destroyed during a pause ends the animation that runs on it at once.
#include <windows.h>

#include <vector>

#include "toolkit/host/MessageSkip.h"

namespace toolkit {

// Animation effects, the same numbers for opening and closing. Any value not listed acts as the
// bottom wipe (closing: the wipe toward the top).
enum AnimationEffect : int {
    kEffectNone = 0,
    kEffectFade = 1,
    kEffectBottom = 2,  // opening: wipe in from the bottom; closing: swell, then shrink and fade
    kEffectLeft = 3,    // opening: wipe in from the left; closing: wipe out toward the right
    kEffectRight = 4,
    kEffectTop = 5,
    kEffectZoom = 7,
};

// One blend of the back buffer onto the frame: the source rectangle stretched into the destination
// with a constant alpha (no per-pixel source alpha).
struct FrameBlend {
    RECT destination;  // left, top, right, bottom
    RECT source;
    int alpha;
};

// One presented frame: the surface cleared, the blends drawn in order, presented, then a pause.
struct AnimationFrame {
    std::vector<FrameBlend> blends;
    int pauseMs = -1;      // -1: no pause after the frame
    bool clearBlack = false;  // cleared to transparent black (opening wipes), else transparent white
    bool moveBlur = false;    // the blur region moves to `blur` before the frame (closing wipes)
    RECT blur{};
};

// The frames of an opening animation of a window of the size, with the final full frame last.
std::vector<AnimationFrame> OpeningFrames(int effect, SIZE size, int durationMs);
// The frames of a closing animation, with the final transparent frame last; none for effect 0.
std::vector<AnimationFrame> ClosingFrames(int effect, SIZE size);

// A reveal frame of an opening wipe: the revealed strip at the alpha, then a soft edge of 100
// one-pixel lines fading to a hundredth of it. Lines off the window are left out.
std::vector<FrameBlend> RevealFrame(SIZE size, int alpha, int extent, int effect);
// A frame of a closing wipe: the part not yet gone, line by line, at the alpha, fading over its
// last 100 lines toward the moving edge.
std::vector<FrameBlend> CloseWipeFrame(SIZE size, int alpha, int extent, int effect);
// Where the blur behind follows a closing wipe.
RECT CloseWipeBlurRegion(SIZE size, int extent, int effect);

// What an animation hands to the system. Tests put recorders here, so that they see the frames and
// pauses without depending on time; the pending messages are handled after every pause anyway.
struct AnimationSeams {
    void (*present)(HWND window, HDC surface, SIZE size, const AnimationFrame& frame);
    void (*sleep)(DWORD milliseconds);
};
AnimationSeams DefaultAnimationSeams();

// Handles the thread's pending window messages until the queue is empty or WM_QUIT is next (which
// stays in the queue). Those that `skip` names for the window are taken and dropped.
void HandlePendingMessages(MessageSkip skip = nullptr, HWND window = nullptr);

// The opening animation of the window's host (found through its window property): the window is
// shown fully transparent, animated in from the source DC (the back buffer) and left showing it in
// full. A host that is not layered (alpha -1) is layered for the time of the animation only.
void ShowAnimation(HWND window, HDC source, int alpha, int effect, int blur, int cornerRadius, int durationMs);
// The closing animation; the window is fully transparent at its end and stays layered.
void CloseAnimation(HWND window, HDC source, int alpha, int effect, int blur, int cornerRadius);

}  // namespace toolkit
