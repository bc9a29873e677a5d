#pragma once
// Transitions: a cross-fade or a slide from an element's previous look (its snapshot) to its new
// one (its bitmap), composed frame by frame by the element's transition timer.
#include <windows.h>

#include <cstdint>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/RectF.h"

namespace toolkit {

class Element;

// What the composition knows about one element while it draws it.
struct CompositionRecord {
    HDC memDc = nullptr;
    GpGraphics* graphics = nullptr;  // on the back buffer
    HDC scratchDc = nullptr;         // the shared scratch surface
    GpGraphics* scratchGraphics = nullptr;
    // The GDI+ sides of the new look and of the previous look (or none), for a class that draws
    // the frame itself; the toolkit blends the element's surfaces.
    GpBitmap* bitmap = nullptr;
    GpBitmap* snapshot = nullptr;
    RectF rect;        // the element's rectangle
    RectF clipBounds;  // the composition's clip at that moment, in whole pixels
    int frame = 0;
    int frames = 0;
    HRGN clipRegion = nullptr;  // selected into the back buffer's DC, or none
};

// The lParam of EM_PAINTTRANSITION: lets a class draw a transition frame itself.
struct TransitionPaintBlock {
    HDC memDc;
    GpGraphics* graphics;
    HDC scratchDc;
    GpGraphics* scratchGraphics;
    GpBitmap* bitmap;
    GpBitmap* snapshot;
    RectF rect;
    float clipLeft;
    float clipTop;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(TransitionPaintBlock) == 48, "the transition paint block is 48 bytes on 32-bit Windows");
#endif

TransitionPaintBlock MakeTransitionPaintBlock(const CompositionRecord& record);

// Draws frame `record.frame` of `record.frames` of the element's transition effect.
void PaintTransitionFrame(Element& element, const CompositionRecord& record);

}  // namespace toolkit
