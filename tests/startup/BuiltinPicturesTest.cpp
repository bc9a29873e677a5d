// The toolkit's own pictures decode to their sizes and keep the layouts their painters rely on.
#include <gtest/gtest.h>

#include "toolkit/base/Image.h"
#include "toolkit/pictures/BuiltinPictures.h"

namespace {

using namespace toolkit;

// Decoded owns one decoded picture and reads its pixels: At gets one 0xAARRGGBB value through
// GdipBitmapGetPixel, and Alpha takes the top byte, 0..255. The return code of GdipBitmapGetPixel
// is ignored, so a failed read leaves 0 and looks like a fully clear pixel.
struct Decoded {
    ImagePtr image;
    Gdiplus::ARGB At(int x, int y) const {
        Gdiplus::ARGB value = 0;
        gdip::GdipBitmapGetPixel(reinterpret_cast<GpBitmap*>(image.get()), x, y, &value);
        return value;
    }
    int Alpha(int x, int y) const { return static_cast<int>(At(x, y) >> 24); }
};

// addPngSignature is passed straight to ImageFromBytes. The glyph strip decodes only with it set,
// as the second test checks.
Decoded Decode(PictureBytes bytes, bool addPngSignature = false) {
    return {ImagePtr(ImageFromBytes(bytes, addPngSignature))};
}

TEST(BuiltinPictures, DecodeToTheirPixelSizes) {
    struct Case {
        const char* name;
        PictureBytes (*bytes)();
        // Only the glyph strip sets this, so Decode is asked to add the signature before decoding
        // it.
        bool storedWithoutSignature;
        int width, height;
    };
    const Case cases[] = {
        {"caption glyph strip", CaptionGlyphStrip, true, 729, 20},
        {"glow button sprite", GlowButtonSprite, false, 55, 28},
        {"menu tick", MenuTickPicture, false, 20, 20},
        {"message box panel", MessageBoxPanelImage, false, 2, 160},
        {"message box icons", MessageBoxIconStrip, false, 200, 40},
    };
    for (const Case& c : cases) {
        // All five pictures run in one test, so the name labels whichever one fails.
        SCOPED_TRACE(c.name);
        const Decoded picture = Decode(c.bytes(), c.storedWithoutSignature);
        // Stops this test at the first picture that fails to decode, so the size reads never get a
        // null image.
        ASSERT_NE(picture.image, nullptr);
        EXPECT_EQ(ImageWidth(picture.image.get()), c.width);
        EXPECT_EQ(ImageHeight(picture.image.get()), c.height);
    }
}

TEST(BuiltinPictures, GlyphStripDecodesOnlyWithItsSignatureAdded) {
    EXPECT_EQ(Decode(CaptionGlyphStrip(), false).image, nullptr);
    EXPECT_NE(Decode(CaptionGlyphStrip(), true).image, nullptr);
}

// Caption buttons take cell (x, 2, width, 19) of the strip; cells stand side by side with one
// transparent column after each.
TEST(BuiltinPictures, GlyphStripCellsStandWhereTheCaptionButtonsTakeThem) {
    const Decoded strip = Decode(CaptionGlyphStrip(), true);
    ASSERT_NE(strip.image, nullptr);
    // The first three cells start 40 apart (39 wide plus a separator column), the rest 29 apart
    // (28 plus one). The loop yields 120, 149, ... 700, which is 21 starts and 24 in all. The last
    // cell's separator falls at 728, the strip's final column.
    std::vector<int> cellStarts = {0, 40, 80};
    for (int x = 120; x < 729; x += 29) cellStarts.push_back(x);
    ASSERT_EQ(cellStarts.size(), 24u);
    for (size_t i = 0; i < cellStarts.size(); ++i) {
        const int start = cellStarts[i];
        // The separator column is start + width: 39 for cell 0, and 148 for cell 3 (120 + 28).
        const int width = i < 3 ? 39 : 28;
        SCOPED_TRACE(start);
        for (int y = 0; y < 20; ++y) EXPECT_EQ(strip.Alpha(start + width, y), 0) << "separator row " << y;
        EXPECT_EQ(strip.Alpha(start + width / 2, 0), 0);      // row 0 is clear
        EXPECT_GT(strip.Alpha(start + 3, 10), 0);             // the cell body
        // The cells come in threes, so i % 3 picks the state. Cell 1 (start 40) and cell 4 (start
        // 149) are hot cells.
        const int state = static_cast<int>(i % 3);            // normal, hot, pressed
        const int bodyAlpha = strip.Alpha(start + 3, 5);
        if (state == 0) EXPECT_LT(bodyAlpha, 80) << "a nearly clear glass panel";
        else EXPECT_GT(bodyAlpha, 120) << "a coloured panel";
    }
}

TEST(BuiltinPictures, HotCellsAreRedForCloseAndBlueForTheOthers) {
    const Decoded strip = Decode(CaptionGlyphStrip(), true);
    ASSERT_NE(strip.image, nullptr);
    // 43 is three columns into cell 1 and 152 three into cell 4, both at row 5, where the state
    // checks read the panel body.
    const Gdiplus::ARGB closeHot = strip.At(43, 5);
    const Gdiplus::ARGB maximiseHot = strip.At(152, 5);
    // Shifting by 16 gives the red channel and the low byte is blue; each must beat the other by
    // more than 100.
    EXPECT_GT(closeHot >> 16 & 0xFF, (closeHot & 0xFF) + 100);       // red over blue
    EXPECT_GT(maximiseHot & 0xFF, (maximiseHot >> 16 & 0xFF) + 100);  // blue over red
    // The glyph is white: the close cross crosses the cell's centre.
    const Gdiplus::ARGB centre = strip.At(19, 10);
    // (19, 10) is the middle of cell 0, which is 39 by 20. High alpha and blue there mean an
    // opaque light stroke over a panel that is otherwise nearly clear.
    EXPECT_GT(static_cast<int>(centre >> 24), 200);
    EXPECT_GT(static_cast<int>(centre & 0xFF), 200);
}

TEST(BuiltinPictures, PanelRowsCarryTheirAlphas) {
    const Decoded panel = Decode(MessageBoxPanelImage());
    ASSERT_NE(panel.image, nullptr);
    // Only these sampled rows are pinned, and alpha is not monotonic. Rows 129 and 130 step down
    // from 250 to 165.
    const struct { int row, alpha; } rows[] = {{0, 58}, {1, 56}, {16, 130}, {48, 217}, {96, 234},
                                               {129, 250}, {130, 165}, {140, 204}, {159, 205}};
    for (const auto& row : rows) {
        EXPECT_EQ(panel.Alpha(0, row.row), row.alpha) << "row " << row.row;
        // Full ARGB equality makes both columns of the 2-pixel-wide panel identical at every
        // sampled row.
        EXPECT_EQ(panel.At(1, row.row), panel.At(0, row.row));
    }
}

TEST(BuiltinPictures, IconCellsAreDiscsOnAClearGround) {
    const Decoded icons = Decode(MessageBoxIconStrip());
    ASSERT_NE(icons.image, nullptr);
    for (int cell = 0; cell < 5; ++cell) {
        SCOPED_TRACE(cell);
        // Cells are 40 pixels wide, so cell 2 spans columns 80..119. Its top-left and bottom-right
        // corner pixels must be clear.
        const int left = cell * 40;
        EXPECT_EQ(icons.Alpha(left, 0), 0);
        EXPECT_EQ(icons.Alpha(left + 39, 39), 0);
        EXPECT_GT(icons.Alpha(left + 20, 6), 240);  // inside the disc, above the sign
    }
}

TEST(BuiltinPictures, TickIsGreyOnAClearGround) {
    const Decoded tick = Decode(MenuTickPicture());
    ASSERT_NE(tick.image, nullptr);
    EXPECT_EQ(tick.Alpha(1, 1), 0);
    // (8, 13) lies on the tick's stroke; each colour channel may be off by up to 3.
    const Gdiplus::ARGB stroke = tick.At(8, 13);
    EXPECT_GT(static_cast<int>(stroke >> 24), 200);
    EXPECT_NEAR(static_cast<int>(stroke >> 16 & 0xFF), 110, 3);
    EXPECT_NEAR(static_cast<int>(stroke >> 8 & 0xFF), 123, 3);
    EXPECT_NEAR(static_cast<int>(stroke & 0xFF), 135, 3);
}

}  // namespace
