#include "toolkit/base/Image.h"

#include <cstring>
#include <utility>

#include "toolkit/base/WinOwners.h"

namespace toolkit {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Copies the bytes (after the PNG signature when asked) into new global memory and opens a
// stream on it that leaves the memory to its owner. On failure nothing is left allocated.
bool OpenImageStream(std::span<const std::uint8_t> bytes, bool addPngSignature, GlobalMemory& memory,
                     ComPtr<IStream>& stream) {
    const size_t prefix = addPngSignature ? sizeof kPngSignature : 0;
    GlobalMemory copy(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() + prefix));
    if (!copy) return false;
    {
        const GlobalLockScope lock(copy.Get());
        auto* target = static_cast<std::uint8_t*>(lock.Data());
        if (!target) return false;
        if (prefix) std::memcpy(target, kPngSignature, prefix);
        std::memcpy(target + prefix, bytes.data(), bytes.size());
    }
    ComPtr<IStream> opened;
    if (FAILED(CreateStreamOnHGlobal(copy.Get(), FALSE, opened.Receive())) || !opened) return false;
    memory = std::move(copy);
    stream = std::move(opened);
    return true;
}

GpImage* LoadFromStream(IStream* stream) {
    GpImage* image = nullptr;
    if (gdip::GdipLoadImageFromStream(stream, &image) != Gdiplus::Ok) return nullptr;
    return image;
}

// Draws a loaded picture into a new 32-bit ARGB bitmap of its size; nullptr when the copy cannot be
// drawn (a blank bitmap is no picture).
GpImage* DrawnCopy(GpImage* loaded) {
    const int width = ImageWidth(loaded);
    const int height = ImageHeight(loaded);
    ArgbCanvas copy = MakeArgbCanvas(width, height);
    if (!copy.graphics ||
        gdip::GdipDrawImageRectI(copy.graphics.get(), loaded, 0, 0, width, height) != Gdiplus::Ok)
        return nullptr;
    return copy.bitmap.release();
}

// Copies a decoded bitmap's pixels into a new 32-bit ARGB bitmap of its size that owns its memory
// (a clone may go on reading from the stream). The pixels are those a draw gives, and a draw costs
// as much as the decoding. nullptr when the pixels cannot be read or written.
GpImage* CopiedPixels(GpImage* loaded) {
    const int width = ImageWidth(loaded);
    const int height = ImageHeight(loaded);
    GpBitmap* created = nullptr;
    if (width <= 0 || height <= 0 ||
        gdip::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &created) != Gdiplus::Ok)
        return nullptr;
    ImagePtr copy(created);
    const Gdiplus::GpRect whole{0, 0, width, height};
    auto* source = static_cast<GpBitmap*>(loaded);
    Gdiplus::BitmapData from{}, to{};
    if (gdip::GdipBitmapLockBits(source, &whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &from) !=
        Gdiplus::Ok)
        return nullptr;
    const bool writable = gdip::GdipBitmapLockBits(created, &whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB,
                                                   &to) == Gdiplus::Ok;
    if (writable) {
        const auto* sourceRow = static_cast<const std::uint8_t*>(from.Scan0);
        auto* targetRow = static_cast<std::uint8_t*>(to.Scan0);
        for (int y = 0; y < height; ++y, sourceRow += from.Stride, targetRow += to.Stride)
            std::memcpy(targetRow, sourceRow, static_cast<size_t>(width) * 4);
        gdip::GdipBitmapUnlockBits(created, &to);
    }
    gdip::GdipBitmapUnlockBits(source, &from);
    return writable ? copy.release() : nullptr;
}

// The loaded picture as an independent bitmap that no longer needs its stream: a metafile has no
// pixels to copy and is drawn.
GpImage* DetachedCopy(GpImage* loaded) {
    Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
    gdip::GdipGetImageType(loaded, &type);
    return type == Gdiplus::ImageTypeBitmap ? CopiedPixels(loaded) : DrawnCopy(loaded);
}

}  // namespace

GpImage* ImageFromBytes(std::span<const std::uint8_t> bytes, bool addPngSignature) {
    if (bytes.empty()) return nullptr;
    // Declared in the order of need, so each is let go before what it reads from.
    GlobalMemory memory;
    ComPtr<IStream> stream;
    if (!OpenImageStream(bytes, addPngSignature, memory, stream)) return nullptr;
    const ImagePtr loaded(LoadFromStream(stream.Get()));
    return loaded ? DetachedCopy(loaded.get()) : nullptr;
}

bool ImageFromBytesKept(std::span<const std::uint8_t> bytes, bool addPngSignature, KeptImage& kept) {
    ReleaseImage(kept);  // a slot used again must not leak what it held
    if (bytes.empty()) return false;
    GlobalMemory memory;
    ComPtr<IStream> stream;
    if (!OpenImageStream(bytes, addPngSignature, memory, stream)) return false;
    ImagePtr image(LoadFromStream(stream.Get()));
    if (!image) return false;
    kept.image = image.release();
    kept.stream = stream.Release();
    kept.memory = memory.Release();
    return true;
}

void ReleaseImage(KeptImage& kept) {
    ReleaseImage(kept.image);
    // Adopted here and let go in reverse order: the stream before the memory it reads.
    const GlobalMemory memory(std::exchange(kept.memory, nullptr));
    const ComPtr<IStream> stream(std::exchange(kept.stream, nullptr));
}

void ReleaseImage(GpImage*& image) {
    if (image) gdip::GdipDisposeImage(image);
    image = nullptr;
}

void DrawImagePart(GpGraphics* graphics, GpImage* image, const RectF& destination, const RectF* source,
                   GpImageAttributes* attributes) {
    if (!graphics || !image) return;
    const RectF whole{0, 0, static_cast<float>(ImageWidth(image)), static_cast<float>(ImageHeight(image))};
    const RectF& from = source ? *source : whole;
    gdip::GdipDrawImageRectRect(graphics, image, destination.x, destination.y, destination.width,
                                destination.height, from.x, from.y, from.width, from.height, Gdiplus::UnitPixel,
                                attributes, nullptr, nullptr);
}

ArgbCanvas MakeArgbCanvas(int width, int height) {
    ArgbCanvas canvas;
    GpBitmap* bitmap = nullptr;
    if (width <= 0 || height <= 0 ||
        gdip::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Gdiplus::Ok)
        return canvas;
    canvas.bitmap.reset(bitmap);
    GpGraphics* graphics = nullptr;
    if (gdip::GdipGetImageGraphicsContext(bitmap, &graphics) == Gdiplus::Ok) canvas.graphics.reset(graphics);
    return canvas;
}

ImageAttributesPtr MakeOpacityAttributes(int alpha) {
    GpImageAttributes* created = nullptr;
    if (gdip::GdipCreateImageAttributes(&created) != Gdiplus::Ok) return nullptr;
    ImageAttributesPtr attributes(created);
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1;
    matrix.m[3][3] = static_cast<float>(alpha) / 255;
    // Attributes without the matrix would draw the picture fully opaque.
    if (gdip::GdipSetImageAttributesColorMatrix(created, Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix, nullptr,
                                                Gdiplus::ColorMatrixFlagsDefault) != Gdiplus::Ok)
        return nullptr;
    return attributes;
}

int ImageWidth(GpImage* image) {
    UINT width = 0;
    if (image) gdip::GdipGetImageWidth(image, &width);
    return static_cast<int>(width);
}

int ImageHeight(GpImage* image) {
    UINT height = 0;
    if (image) gdip::GdipGetImageHeight(image, &height);
    return static_cast<int>(height);
}

}  // namespace toolkit
