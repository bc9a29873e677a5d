/*
 * Builds a width x height 32bpp ARGB bitmap, clears it to one colour through a GDI+ graphics
 * context, and encodes it into an in-memory stream whose bytes are copied out into the returned
 * vector. A failed bitmap creation, stream creation or save gives an empty vector.
 */
#include "tests/support/EncodedImage.h"

#include "toolkit/base/Gdiplus.h"

namespace testing_support {

using namespace toolkit;

std::vector<std::uint8_t> EncodeSolidImage(int width, int height, std::uint32_t argb, ImageFormat format) {
    static const CLSID kPng = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    static const CLSID kJpeg = {0x557cf401, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    static const CLSID kBmp = {0x557cf400, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    // Any format other than Png and Jpeg falls through to the Bmp encoder.
    const CLSID& encoder = format == ImageFormat::Png ? kPng : format == ImageFormat::Jpeg ? kJpeg : kBmp;

    std::vector<std::uint8_t> bytes;
    GpBitmap* bitmap = nullptr;
    if (gdip::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Gdiplus::Ok)
        return bytes;
    ImagePtr owner(bitmap);
    GpGraphics* graphics = nullptr;
    gdip::GdipGetImageGraphicsContext(bitmap, &graphics);
    gdip::GdipGraphicsClear(graphics, argb);
    gdip::GdipDeleteGraphics(graphics);

    IStream* stream = nullptr;
    // TRUE makes the stream own its HGLOBAL and free it on release, so the single Release at the
    // end frees both.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return bytes;
    if (gdip::GdipSaveImageToStream(bitmap, stream, &encoder, nullptr) == Gdiplus::Ok) {
        HGLOBAL memory = nullptr;
        GetHGlobalFromStream(stream, &memory);
        STATSTG stat{};
        // The HGLOBAL block may be larger than what was written, so the length is taken from the
        // stream's size rather than the block; STATFLAG_NONAME skips allocating a name.
        stream->Stat(&stat, STATFLAG_NONAME);
        const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
        bytes.assign(data, data + stat.cbSize.QuadPart);
        GlobalUnlock(memory);
    }
    stream->Release();
    return bytes;
}

}  // namespace testing_support
