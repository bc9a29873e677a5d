/*
 * Tests GetPixelArgb and CloneImageArea on small bitmaps made by the shared test helpers. It
 * covers reads inside and outside the picture, and copies of an area that either keep size, pixel
 * format and content or fail when the area leaves the picture.
 */
#include <gtest/gtest.h>

#include "tests/support/DrawTestSupport.h"
#include "toolkit/base/Image.h"
#include "toolkit/draw/Pixels.h"

namespace toolkit {
namespace {

using testing_support::MakeBitmap;
using testing_support::PaintBitmapArea;

TEST(GetPixelArgb, ReadsInsideAndGivesZeroOutside) {
    const ImagePtr picture = MakeBitmap(4, 3, 0xFF112233);
    PaintBitmapArea(picture.get(), 3, 2, 1, 1, 0x80445566);
    // The image pointer is cast because GetPixelArgb takes a GpBitmap.
    auto* bitmap = static_cast<GpBitmap*>(picture.get());
    EXPECT_EQ(GetPixelArgb(bitmap, 0, 0), 0xFF112233u);
    EXPECT_EQ(GetPixelArgb(bitmap, 3, 2), 0x80445566u);
    // Any coordinate at or past the width or height, or any negative one, reads as zero.
    for (const auto& [x, y] : {std::pair{4, 0}, {0, 3}, {-1, 0}, {0, -1}}) EXPECT_EQ(GetPixelArgb(bitmap, x, y), 0u);
    EXPECT_EQ(GetPixelArgb(nullptr, 0, 0), 0u);
}

TEST(CloneImageArea, CopiesTheAreaInThePicturesOwnFormat) {
    const ImagePtr picture = MakeBitmap(10, 8, 0xFFFF0000, PixelFormat24bppRGB);
    PaintBitmapArea(picture.get(), 6, 0, 4, 8, 0xFF0000FF);
    const ImagePtr clone = CloneImageArea(picture.get(), {5, 2, 5, 6});
    ASSERT_TRUE(clone);
    EXPECT_EQ(ImageWidth(clone.get()), 5);
    EXPECT_EQ(ImageHeight(clone.get()), 6);
    Gdiplus::PixelFormat format = 0;
    gdip::GdipGetImagePixelFormat(clone.get(), &format);
    EXPECT_EQ(format, PixelFormat24bppRGB);
    EXPECT_EQ(GetPixelArgb(static_cast<GpBitmap*>(clone.get()), 0, 0), 0xFFFF0000u);
    // Clone pixel (0, 0) comes from source (5, 2), which is still red, and (1, 5) from (6, 7), in
    // the first column painted blue.
    EXPECT_EQ(GetPixelArgb(static_cast<GpBitmap*>(clone.get()), 1, 5), 0xFF0000FFu);
}

TEST(CloneImageArea, AreaOutsideThePictureGivesNothing) {
    const ImagePtr picture = MakeBitmap(10, 8, 0xFFFF0000);
    // The area at (8, 6) asks for 5 x 5, but only 2 x 2 remain, so nothing is cloned.
    EXPECT_FALSE(CloneImageArea(picture.get(), {8, 6, 5, 5}));
    EXPECT_FALSE(CloneImageArea(nullptr, {0, 0, 1, 1}));
}

}  // namespace
}  // namespace toolkit
