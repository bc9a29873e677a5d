// Source-over blending of premultiplied pixels, against GdiAlphaBlend doing the same.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/draw/PremultipliedBlend.h"

namespace toolkit {
namespace {

// What GdiAlphaBlend (AC_SRC_OVER, AC_SRC_ALPHA, the constant alpha) makes of one pixel.
std::uint32_t GdiBlend(std::uint32_t dst, std::uint32_t src, int constantAlpha) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* dstBits = nullptr;
    void* srcBits = nullptr;
    HDC dstDc = CreateCompatibleDC(nullptr), srcDc = CreateCompatibleDC(nullptr);
    HBITMAP dstDib = CreateDIBSection(dstDc, &info, DIB_RGB_COLORS, &dstBits, nullptr, 0);
    HBITMAP srcDib = CreateDIBSection(srcDc, &info, DIB_RGB_COLORS, &srcBits, nullptr, 0);
    HGDIOBJ dstOld = SelectObject(dstDc, dstDib), srcOld = SelectObject(srcDc, srcDib);
    *static_cast<std::uint32_t*>(dstBits) = dst;
    *static_cast<std::uint32_t*>(srcBits) = src;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(constantAlpha), AC_SRC_ALPHA};
    GdiAlphaBlend(dstDc, 0, 0, 1, 1, srcDc, 0, 0, 1, 1, blend);
    GdiFlush();
    const std::uint32_t result = *static_cast<std::uint32_t*>(dstBits);
    SelectObject(dstDc, dstOld);
    SelectObject(srcDc, srcOld);
    DeleteObject(dstDib);
    DeleteObject(srcDib);
    DeleteDC(dstDc);
    DeleteDC(srcDc);
    return result;
}

void ExpectChannelsNear(std::uint32_t actual, std::uint32_t expected, const char* what) {
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(static_cast<int>(actual >> shift & 0xFF), static_cast<int>(expected >> shift & 0xFF), 1)
            << what << std::hex << " got " << actual << " expected " << expected;
}

TEST(PremultipliedBlend, MatchesGdiAlphaBlendInEveryLaneOfARow) {
    // Eleven pixels: two groups of four and a tail of three, so both ways through a row are used.
    const std::vector<std::uint32_t> sources = {0xC0263D73, 0x00000000, 0xFF102030, 0x80404040, 0x01010101, 0xFFFFFFFF,
                                                0x7F000000, 0x40102000, 0xFE2060A0, 0x00000000, 0xFF0000FF};
    const std::vector<std::uint32_t> destinations = {0x80808080, 0xFF123456, 0x00000000, 0xFFFFFFFF,
                                                     0x80402010, 0x00000000, 0xFF00FF00, 0x20202020,
                                                     0xC8305070, 0x12345678, 0xFFFF0000};
    for (const int constant : {255, 191, 127, 1}) {
        std::vector<std::uint32_t> row = destinations;
        BlendPremultipliedRow(row.data(), sources.data(), static_cast<int>(row.size()), constant);
        for (size_t i = 0; i < row.size(); ++i)
            ExpectChannelsNear(row[i], GdiBlend(destinations[i], sources[i], constant),
                               ("constant " + std::to_string(constant) + " lane " + std::to_string(i)).c_str());
    }
}

TEST(PremultipliedBlend, KnownResultsAndTheEdgesOfTheConstantAlpha) {
    struct Case {
        std::uint32_t dst, src;
        int constant;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0x80808080, 0xC0263D73, 255, 0xE0465D93},  // a translucent source over a translucent background
        {0xFF123456, 0xFFABCDEF, 255, 0xFFABCDEF},  // opaque replaces
        {0xFF123456, 0x00000000, 255, 0xFF123456},  // transparent keeps
        {0xFF123456, 0xFFABCDEF, 0, 0xFF123456},    // no strength draws nothing
        {0xFF123456, 0xFFABCDEF, -5, 0xFF123456},
        {0x00000000, 0xFFFFFFFF, 127, 0x7F7F7F7F},  // half strength over nothing
        {0xFF123456, 0xFFABCDEF, 300, 0xFFABCDEF},  // more than full strength is full strength
    };
    for (const Case& c : cases) {
        // Five equal pixels: one group of four and one in the tail.
        std::vector<std::uint32_t> row(5, c.dst);
        const std::vector<std::uint32_t> src(5, c.src);
        BlendPremultipliedRow(row.data(), src.data(), 5, c.constant);
        for (const std::uint32_t pixel : row) EXPECT_EQ(pixel, c.expected) << std::hex << c.src << " " << c.constant;
    }
}

}  // namespace
}  // namespace toolkit
