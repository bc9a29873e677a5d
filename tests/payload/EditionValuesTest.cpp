// Each edition's build values and the pictures both editions show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EditionTable.h"
#include "toolkit/base/Image.h"

namespace {

// Each side is turned into std::string so EXPECT_EQ compares the texts rather than the two
// pointers.
TEST(EditionValues, EqualTheProductTable) {
    for (const ExpectedEdition& expected : kExpectedEditions) {
        const payload::EditionValues& values = expected.edition().values;
        SCOPED_TRACE(expected.values.version);
        EXPECT_EQ(std::string(values.applicationExecutable), expected.values.applicationExecutable);
        EXPECT_EQ(std::string(values.shortcutName), expected.values.shortcutName);
        EXPECT_EQ(std::string(values.windowTitle), expected.values.windowTitle);
        EXPECT_EQ(std::string(values.version), expected.values.version);
        EXPECT_EQ(std::string(values.fileDescription), expected.values.fileDescription);
        EXPECT_EQ(std::string(values.comments), expected.values.comments);
        EXPECT_EQ(std::string(values.productName), expected.values.productName);
        EXPECT_EQ(std::string(values.companyName), expected.values.companyName);
        EXPECT_EQ(values.dependsOnCommonControls6, expected.values.dependsOnCommonControls6);
    }
}

TEST(EditionValues, TextsAreGbk) {
    // "安装程序" in GBK: the texts are the program's ANSI texts, not UTF-8.
    const std::string title = payload::Edition14_5_0_1().values.windowTitle;
    // A byte-for-byte comparison, so any other encoding of the same title fails.
    EXPECT_EQ(title, "ZRL\xB0\xB2\xD7\xB0\xB3\xCC\xD0\xF2");
}

struct PictureCase {
    const char* name;
    payload::Bytes (*bytes)();
    int width, height;
};

// The first two bytes must be the JPEG start-of-image marker. Decoding then shows the decoder
// accepts the file, and the sizes must equal the listed ones.
TEST(PayloadPictures, DecodeToTheirPixelSizes) {
    const PictureCase cases[] = {
        {"window background", payload::WindowBackground, 665, 420},
        {"banner", payload::Banner, 1440, 545},
        {"installing banner", payload::InstallingBanner, 1440, 545},
    };
    for (const PictureCase& picture : cases) {
        SCOPED_TRACE(picture.name);
        const payload::Bytes bytes = picture.bytes();
        ASSERT_GT(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], 0xFF);  // a JPEG file
        EXPECT_EQ(bytes[1], 0xD8);
        toolkit::ImagePtr image(toolkit::ImageFromBytes(bytes));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(toolkit::ImageWidth(image.get()), picture.width);
        EXPECT_EQ(toolkit::ImageHeight(image.get()), picture.height);
    }
}

// The installing banner replaces the banner mid-way, so a user must see the change: the two
// differ by a clear mean colour distance over a grid of points, not by a few bytes.
TEST(PayloadPictures, TheTwoBannersLookDifferent) {
    toolkit::ImagePtr banner(toolkit::ImageFromBytes(payload::Banner()));
    toolkit::ImagePtr installing(toolkit::ImageFromBytes(payload::InstallingBanner()));
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(installing, nullptr);
    // The flat GDI+ call takes the bitmap pointer, so the ImagePtr's pointer is cast to GpBitmap.
    auto* first = reinterpret_cast<toolkit::GpBitmap*>(banner.get());
    auto* second = reinterpret_cast<toolkit::GpBitmap*>(installing.get());
    double distance = 0;
    int samples = 0;
    // Rows at y = 10, 60, …, 510 and columns at x = 10, 100, …, 1360 give 11 × 16 = 176 samples.
    // All lie inside 1440 × 545, and a failed read stops the test.
    for (int y = 10; y < 545; y += 50) {
        for (int x = 10; x < 1440; x += 90) {
            Gdiplus::ARGB a = 0, b = 0;
            ASSERT_EQ(toolkit::gdip::GdipBitmapGetPixel(first, x, y, &a), Gdiplus::Ok);
            ASSERT_EQ(toolkit::gdip::GdipBitmapGetPixel(second, x, y, &b), Gdiplus::Ok);
            // Shifts 0, 8 and 16 take the blue, green and red bytes, and alpha is left out (>>
            // binds tighter than &). Each sample adds up to 765, so a mean above 40 needs a
            // visible difference across the grid.
            for (int shift : {0, 8, 16}) distance += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
            ++samples;
        }
    }
    EXPECT_GT(distance / samples, 40.0);
}

}  // namespace
