/*
 * Tests decoding of encoded bytes into GDI+ images with ImageFromBytes and ImageFromBytesKept, the
 * size queries, ReleaseImage and DrawImagePart. Source images come from EncodeSolidImage, and
 * pixels are read back through GdipBitmapGetPixel or a DibCanvas. Normal mode gives an image
 * independent of its bytes, while kept mode holds the memory and stream in a KeptImage until it is
 * released.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/DibCanvas.h"
#include "tests/support/EncodedImage.h"
#include "toolkit/base/Image.h"

namespace toolkit {
namespace {

using testing_support::DibCanvas;
using testing_support::EncodeSolidImage;
using testing_support::ImageFormat;

// The status is ignored, so a pixel that cannot be read reads as 0.
std::uint32_t PixelOf(GpImage* image, int x, int y) {
    Gdiplus::ARGB argb = 0;
    gdip::GdipBitmapGetPixel(static_cast<GpBitmap*>(image), x, y, &argb);
    return argb;
}

TEST(ImageFromBytes, EmptyBytesGiveNoImage) {
    EXPECT_EQ(ImageFromBytes({}), nullptr);
    KeptImage kept;
    // A failed call leaves every slot of the KeptImage empty.
    EXPECT_FALSE(ImageFromBytesKept({}, false, kept));
    EXPECT_EQ(kept.memory, nullptr);
    EXPECT_EQ(kept.stream, nullptr);
}

TEST(ImageFromBytes, UndecodableBytesGiveNoImageAndHoldNothing) {
    const std::vector<std::uint8_t> junk(64, 0x5A);
    EXPECT_EQ(ImageFromBytes(junk), nullptr);
    KeptImage kept;
    EXPECT_FALSE(ImageFromBytesKept(junk, false, kept));
    EXPECT_EQ(kept.image, nullptr);
    EXPECT_EQ(kept.memory, nullptr);
    EXPECT_EQ(kept.stream, nullptr);
}

// The first 8 bytes are the PNG signature; without them the data decodes only when the second
// argument is true.
TEST(ImageFromBytes, PngWithoutSignatureLoadsOnlyWithTheOption) {
    const std::vector<std::uint8_t> png = EncodeSolidImage(12, 5, 0xFF00FF00);
    ASSERT_GT(png.size(), 8u);
    const std::vector<std::uint8_t> stripped(png.begin() + 8, png.end());
    EXPECT_EQ(ImageFromBytes(stripped), nullptr);
    GpImage* image = ImageFromBytes(stripped, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImageWidth(image), 12);
    EXPECT_EQ(ImageHeight(image), 5);
    ReleaseImage(image);
    // ReleaseImage takes the pointer by reference and sets it to null.
    EXPECT_EQ(image, nullptr);
}

// An enhanced metafile of the size (in pixels of the screen) filled with one colour.
std::vector<std::uint8_t> SolidMetafile(int width, int height, COLORREF colour) {
    const HDC screen = GetDC(nullptr);
    const int mmX = GetDeviceCaps(screen, HORZSIZE), mmY = GetDeviceCaps(screen, VERTSIZE);
    const int pxX = GetDeviceCaps(screen, HORZRES), pxY = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    // The frame is in hundredths of a millimetre.
    const RECT frame{0, 0, width * mmX * 100 / pxX, height * mmY * 100 / pxY};
    const HDC recording = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    const HBRUSH brush = CreateSolidBrush(colour);
    const RECT area{0, 0, width, height};
    FillRect(recording, &area, brush);
    DeleteObject(brush);
    const HENHMETAFILE metafile = CloseEnhMetaFile(recording);
    // The first call, with size 0, returns the byte count needed, and the second call fills the
    // buffer.
    std::vector<std::uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(metafile);
    return bytes;
}

// A metafile has no pixels of its own to copy out of its stream: it is drawn into the picture.
TEST(ImageFromBytes, AMetafileBecomesAPictureOfItsDrawing) {
    const std::vector<std::uint8_t> bytes = SolidMetafile(40, 30, RGB(0, 0, 255));
    ASSERT_FALSE(bytes.empty());
    GpImage* image = ImageFromBytes(bytes);
    ASSERT_NE(image, nullptr);
    const int width = ImageWidth(image), height = ImageHeight(image);
    // Checked above 2 so that the centre sample lies inside the picture, away from its edges.
    ASSERT_GT(width, 2);
    ASSERT_GT(height, 2);
    // RGB(0,0,255) is blue, and the centre pixel is expected to be opaque blue in ARGB.
    EXPECT_EQ(PixelOf(image, width / 2, height / 2), 0xFF0000FFu);
    ReleaseImage(image);
}

TEST(ImageFromBytes, NormalModeImageOutlivesItsBytes) {
    auto bytes = std::make_unique<std::vector<std::uint8_t>>(EncodeSolidImage(8, 8, 0xFFFF0000));
    GpImage* image = ImageFromBytes(*bytes);
    ASSERT_NE(image, nullptr);
    // The bytes are zeroed and freed before any pixel is read, so the image must carry its own
    // 32-bit ARGB copy.
    std::fill(bytes->begin(), bytes->end(), 0);
    bytes.reset();
    Gdiplus::PixelFormat format = 0;
    gdip::GdipGetImagePixelFormat(image, &format);
    EXPECT_EQ(format, PixelFormat32bppARGB);
    EXPECT_EQ(PixelOf(image, 3, 3), 0xFFFF0000u);
    ReleaseImage(image);
}

// A JPEG in kept mode fills all three slots, and releasing the KeptImage clears all three.
TEST(ImageFromBytes, KeepModeHoldsStreamAndMemoryUntilReleased) {
    const std::vector<std::uint8_t> jpeg = EncodeSolidImage(20, 10, 0xFF0000FF, ImageFormat::Jpeg);
    KeptImage kept;
    ASSERT_TRUE(ImageFromBytesKept(jpeg, false, kept));
    EXPECT_NE(kept.image, nullptr);
    EXPECT_NE(kept.memory, nullptr);
    EXPECT_NE(kept.stream, nullptr);
    EXPECT_EQ(ImageWidth(kept.image), 20);
    ReleaseImage(kept);
    EXPECT_EQ(kept.image, nullptr);
    EXPECT_EQ(kept.memory, nullptr);
    EXPECT_EQ(kept.stream, nullptr);
}

TEST(ImageSize, NoImageIsZeroBySize) {
    EXPECT_EQ(ImageWidth(nullptr), 0);
    EXPECT_EQ(ImageHeight(nullptr), 0);
}

TEST(DrawImagePart, WithoutSourceDrawsTheWholeImageIntoTheDestination) {
    GpImage* image = ImageFromBytes(EncodeSolidImage(4, 4, 0xFFFF0000));
    ASSERT_NE(image, nullptr);
    DibCanvas canvas(40, 40);
    // Nearest-neighbour sampling with half-pixel offset makes the 4x4 image cover exactly pixels
    // 10 to 29 of the 20x20 destination, so pixels 9 and 30 stay untouched.
    gdip::GdipSetInterpolationMode(canvas.Graphics(), Gdiplus::InterpolationModeNearestNeighbor);
    gdip::GdipSetPixelOffsetMode(canvas.Graphics(), Gdiplus::PixelOffsetModeHalf);
    DrawImagePart(canvas.Graphics(), image, RectF{10, 10, 20, 20});
    EXPECT_EQ(canvas.Pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(canvas.Pixel(29, 29), 0xFFFF0000u);
    EXPECT_EQ(canvas.Pixel(9, 9), 0u);
    EXPECT_EQ(canvas.Pixel(30, 30), 0u);
    ReleaseImage(image);
}

TEST(DrawImagePart, MissingImageOrGraphicsDrawsNothing) {
    DibCanvas canvas(8, 8);
    DrawImagePart(canvas.Graphics(), nullptr, RectF{0, 0, 8, 8});
    // A null image, and a null graphics object, each draw nothing and do not fail.
    DrawImagePart(nullptr, nullptr, RectF{0, 0, 8, 8});
    EXPECT_EQ(canvas.Pixel(4, 4), 0u);
}

}  // namespace
}  // namespace toolkit
