/*
 * Tests TextBuffer's measurement against a fake measurer with fixed widths and a fractional row
 * height. The tests cover the sample-only case, line rectangles in each mode, the password
 * display, failed measurements and what SetText keeps. One last test measures real GBK text
 * through GDI+.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/DibCanvas.h"
#include "toolkit/controls/TextBuffer.h"

namespace toolkit {
namespace {

// Fixed-width stand-in for GDI+: 6 pixels per unit below U+0080 (a space too; a tab, whose stops
// Wine's GDI+ ignores, nothing), 12 per wider unit,
// rows 15.5 high, wrapping at the layout's width when it has one. A text with '!' cannot be
// measured. It records what it was asked.
class FakeMeasurer : public TextMeasurer {
public:
    // The fractional height lets a test tell a measured height (15.5, 31) from the truncated line
    // height 15.
    static constexpr float kRowHeight = 15.5f;

    struct Call {
        std::wstring text;
        RectF layout;
    };

    // Worked case: "abcdefghij" is 60 wide; in a layout 40 wide it takes ceil(60 / 40) = 2 rows,
    // so the bounds are 40 wide and 31 high.
    bool MeasureText(const std::wstring& text, const RectF& layout, RectF& bounds) const override {
        calls.push_back({text, layout});
        // The call is recorded before the failure check, so failed measurements still show up in
        // calls. Bounds are left untouched on failure.
        if (failAll || text.find(L'!') != std::wstring::npos) return false;
        float width = 0;
        for (wchar_t unit : text) width += unit == L'\t' ? 0.0f : unit < 0x80 ? 6.0f : 12.0f;
        float rows = 1;
        if (layout.width > 0 && width > layout.width) {
            rows = std::ceil(width / layout.width);
            width = layout.width;
        }
        bounds = {layout.x, layout.y, width, rows * kRowHeight};
        return true;
    }

    bool failAll = false;
    // Mutable because MeasureText is const.
    mutable std::vector<Call> calls;
};

TEST(TextBufferMeasure, EmptyTextMeasuresOnlyTheSample) {
    TextBuffer buffer;
    buffer.SetText("", 1, 0, "");
    FakeMeasurer measurer;
    buffer.MeasureWith(measurer, RectF{3, 4, 100, 20}, 1);

    // Only the sample character is measured. It is one wide unit, giving a measured width of 12
    // and a line height of 15, truncated from 15.5.
    ASSERT_EQ(measurer.calls.size(), 1u);
    EXPECT_EQ(measurer.calls[0].text, L"泆");
    EXPECT_EQ(buffer.LineHeight(), 15);
    EXPECT_EQ(buffer.GetMeasuredWidth(), 12);
    EXPECT_EQ(buffer.TextWidth(), 0);
    EXPECT_EQ(buffer.TextHeight(), 0);
    EXPECT_EQ(buffer.GetLineRect(1), RectF{});
}

TEST(TextBufferMeasure, HeightsAndPlacesOfLinesInEachMode) {
    // 12, 60, 0 and 18 pixels wide; the layout is 40 wide, so the second line wraps in mode 2.
    const std::string text = "ab\r\nabcdefghij\r\n\r\na b";
    const RectF layout{5, 7, 40, 30};
    struct Case {
        int mode;
        RectF measuringLayout;
        std::vector<float> heights;
        std::vector<float> tops;
        int textWidth;
        int textHeight;
    };
    // In mode 2 the tops add truncated heights: 15.5 gives 15, 15 + 31 gives 46, 46 + 15.5 gives
    // 61, and 61 + 15.5 gives the text height 76. The text width is 40 because the wrapped line is
    // clamped to the layout width.
    const Case cases[] = {
        {0, RectF{0, 0, 0, 0}, {15, 15, 15, 15}, {0, 15, 30, 45}, 60, 60},
        {1, RectF{5, 7, 0, 0}, {15, 15, 15, 15}, {0, 15, 30, 45}, 60, 60},
        {3, RectF{5, 7, 0, 0}, {15, 15, 15, 15}, {0, 15, 30, 45}, 60, 60},
        // Measured heights stand, and the text height is truncated after every line.
        {2, RectF{5, 7, 40, 0}, {15.5f, 31, 15.5f, 15.5f}, {0, 15, 46, 61}, 40, 76},
    };
    // Row 1 holds mode 2's widths, where the second line is clamped from 60 to the layout's 40.
    const float widths[][4] = {{12, 60, 0, 18}, {12, 40, 0, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TextBuffer buffer;
        buffer.SetText(text, 1, 0, "");
        FakeMeasurer measurer;
        buffer.MeasureWith(measurer, layout, c.mode);

        // Five calls: the sample plus all four lines, the empty one included.
        ASSERT_EQ(measurer.calls.size(), 5u);
        for (const FakeMeasurer::Call& call : measurer.calls) EXPECT_EQ(call.layout, c.measuringLayout);
        // The display text is measured, its space a space of the font's width.
        EXPECT_EQ(measurer.calls[4].text, L"a b");
        EXPECT_EQ(buffer.LineHeight(), 15);
        const float* expectedWidths = widths[c.mode == 2 ? 1 : 0];
        for (int line = 1; line <= 4; ++line) {
            const RectF rect = buffer.GetLineRect(line);
            const size_t i = static_cast<size_t>(line - 1);
            EXPECT_EQ(rect.x, 0.0f) << line;
            EXPECT_EQ(rect.y, c.tops[i]) << line;
            EXPECT_EQ(rect.width, expectedWidths[i]) << line;
            EXPECT_EQ(rect.height, c.heights[i]) << line;
        }
        EXPECT_EQ(buffer.TextWidth(), c.textWidth);
        EXPECT_EQ(buffer.TextHeight(), c.textHeight);
    }
}

TEST(TextBufferMeasure, PasswordDisplayIsWhatGetsMeasured) {
    TextBuffer buffer;
    buffer.SetText("a安", 0, 2, "*");
    FakeMeasurer measurer;
    buffer.MeasureWith(measurer, RectF{}, 0);
    // The sample is measured first, then the display text: two mask characters, 2 × 6 = 12 wide.
    ASSERT_EQ(measurer.calls.size(), 2u);
    EXPECT_EQ(measurer.calls[1].text, L"**");
    EXPECT_EQ(buffer.TextWidth(), 12);
}

TEST(TextBufferMeasure, UnmeasurableLinesAreTwoPixelsWideAndSampleHigh) {
    TextBuffer buffer;
    buffer.SetText("a!\r\nbcd", 1, 0, "");
    FakeMeasurer measurer;
    buffer.MeasureWith(measurer, RectF{0, 0, 100, 0}, 2);
    // "a!" fails, so it takes 2 pixels and the sample's 15.5 height. The height truncates line by
    // line: 15.5 gives 15, then 15 + 15.5 gives 30.
    EXPECT_EQ(buffer.GetLineRect(1), (RectF{0, 0, 2, FakeMeasurer::kRowHeight}));
    EXPECT_EQ(buffer.GetLineRect(2).width, 18);
    EXPECT_EQ(buffer.TextWidth(), 18);
    EXPECT_EQ(buffer.TextHeight(), 30);

    // Without even the sample, lines have no height but still their two pixels.
    FakeMeasurer failing;
    failing.failAll = true;
    // With the sample failing too, the line height and measured width fall to 0. Every line is 2
    // wide and 0 high, so both lines sit at y 0.
    buffer.MeasureWith(failing, RectF{}, 0);
    EXPECT_EQ(buffer.LineHeight(), 0);
    EXPECT_EQ(buffer.GetMeasuredWidth(), 0);
    EXPECT_EQ(buffer.GetLineRect(2), (RectF{0, 0, 2, 0}));
    EXPECT_EQ(buffer.TextWidth(), 2);
    EXPECT_EQ(buffer.TextHeight(), 0);
}

TEST(TextBufferMeasure, NewTextClearsRectanglesButKeepsSizesUntilMeasured) {
    TextBuffer buffer;
    buffer.SetText("abc\r\nd", 1, 0, "");
    FakeMeasurer measurer;
    buffer.MeasureWith(measurer, RectF{}, 0);
    ASSERT_EQ(buffer.TextWidth(), 18);

    // New text drops the line rectangles, but the sizes from "abc" (18 wide, 30 high) stay until
    // the next measurement.
    buffer.SetText("x\r\ny", 1, 0, "");
    EXPECT_EQ(buffer.GetLineRect(2), RectF{});
    EXPECT_EQ(buffer.TextWidth(), 18);
    EXPECT_EQ(buffer.TextHeight(), 30);
    EXPECT_EQ(buffer.LineHeight(), 15);
}

// One real measurement: GBK lines in the edit box's font and string format, on a GDI+ graphics.
TEST(TextBufferMeasure, GdiplusMeasuresGbkLines) {
    testing_support::DibCanvas canvas(300, 100);
    GpFontFamily* rawFamily = nullptr;
    ASSERT_EQ(gdip::GdipCreateFontFamilyFromName(L"宋体", nullptr, &rawFamily), Gdiplus::Ok);
    const FontFamilyPtr family(rawFamily);
    GpFont* rawFont = nullptr;
    ASSERT_EQ(gdip::GdipCreateFont(rawFamily, 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel, &rawFont),
              Gdiplus::Ok);
    const FontPtr font(rawFont);
    GpStringFormat* rawFormat = nullptr;
    // Flags: no font fallback, trailing spaces measured, no clipping.
    const INT flags = Gdiplus::StringFormatFlagsNoFontFallback | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                      Gdiplus::StringFormatFlagsNoClip;
    ASSERT_EQ(gdip::GdipCreateStringFormat(flags, 0, &rawFormat), Gdiplus::Ok);
    const StringFormatPtr format(rawFormat);

    TextBuffer buffer;
    buffer.SetText("安装目录\r\nC:\\Program Files\\ZRL检测软件Z14\\", 1, 0, "");
    buffer.Measure(canvas.Graphics(), RectF{4, 4, 280, 24}, font.get(), format.get(), 1);

    const int height = buffer.LineHeight();
    const int sample = buffer.GetMeasuredWidth();
    EXPECT_GE(height, 12);
    EXPECT_LT(height, 30);
    EXPECT_GE(sample, 10);
    const RectF first = buffer.GetLineRect(1);
    const RectF second = buffer.GetLineRect(2);
    // Four double-byte characters measure about four samples wide.
    EXPECT_GT(first.width, 3.0f * static_cast<float>(sample));
    EXPECT_LT(first.width, 5.0f * static_cast<float>(sample));
    EXPECT_GT(second.width, first.width);
    EXPECT_EQ(first.y, 0.0f);
    EXPECT_EQ(first.height, static_cast<float>(height));
    EXPECT_EQ(second.y, static_cast<float>(height));
    EXPECT_EQ(buffer.TextHeight(), 2 * height);
    // The text width is the truncated width of the widest line, here the second.
    EXPECT_EQ(buffer.TextWidth(), Trunc(second.width));
}

}  // namespace
}  // namespace toolkit
