#pragma once
// GDI+ images made from image files held in memory.
#include <cstdint>
#include <span>

#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// An image read in keep mode stays tied to the stream and the global memory it was read from
// (frames of an animated picture are decoded on demand); its owner releases all three together.
struct KeptImage {
    GpImage* image = nullptr;
    HGLOBAL memory = nullptr;
    IStream* stream = nullptr;
};

// Normal mode: an independent 32-bit ARGB bitmap that owns no stream or memory; nullptr for empty
// bytes, data GDI+ cannot decode, or a picture that cannot be copied. With addPngSignature the bytes are taken as a PNG file stored
// without its first eight bytes.
GpImage* ImageFromBytes(std::span<const std::uint8_t> bytes, bool addPngSignature = false);

// Keep mode: what `kept` held is released first; on success it holds the image with its stream and
// memory; on failure it is left all empty and nothing is held.
bool ImageFromBytesKept(std::span<const std::uint8_t> bytes, bool addPngSignature, KeptImage& kept);

// Disposes of the image, releases the stream and frees the memory, clearing each slot.
void ReleaseImage(KeptImage& kept);
void ReleaseImage(GpImage*& image);

// Draws the source part of an image (absent: the whole image) into the destination, in pixels.
// A source with a negative height takes its rows upward from its y, mirrored.
void DrawImagePart(GpGraphics* graphics, GpImage* image, const RectF& destination,
                   const RectF* source = nullptr, GpImageAttributes* attributes = nullptr);

// A new 32-bit ARGB bitmap of the size with a graphics on it. Both empty for a size that is not
// positive or when GDI+ refuses the bitmap; the graphics alone empty when it cannot be made.
struct ArgbCanvas {
    ImagePtr bitmap;
    GraphicsPtr graphics;
    GpBitmap* Bitmap() const { return static_cast<GpBitmap*>(bitmap.get()); }
};
ArgbCanvas MakeArgbCanvas(int width, int height);

// Image attributes that scale a picture's opacity by alpha / 255 (the value is not clamped);
// empty when GDI+ cannot make them or refuses the matrix: callers then draw nothing.
ImageAttributesPtr MakeOpacityAttributes(int alpha);

// Size in pixels; 0 for no image.
int ImageWidth(GpImage* image);
int ImageHeight(GpImage* image);

}  // namespace toolkit
