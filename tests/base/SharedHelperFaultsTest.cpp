// The shared helpers at the edges of their inputs: out-of-range alphas and floats, and GDI+
// failures that must not pass for success.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "tests/support/DibCanvas.h"
#include "tests/support/EncodedImage.h"
#include "tests/support/ImportSpy.h"
#include "toolkit/base/Colour.h"
#include "toolkit/base/Image.h"
#include "toolkit/base/RectF.h"

using namespace toolkit;

namespace {

// Alpha is limited to 0..254: negative values give 0 and anything above 254 gives 254. The colour
// 0xFF0000 has its high byte set, which ends up in the low byte of the ARGB value.
TEST(ColourToArgb, AnAlphaOutsideTheRangeIsLimitedAndNeverOpaque) {
    struct Case {
        int alpha;
        Argb expected;
    };
    for (const Case c : {Case{-1, 0x000000FFu}, Case{INT_MIN, 0x000000FFu}, Case{256, 0xFE0000FFu},
                         Case{511, 0xFE0000FFu}, Case{INT_MAX, 0xFE0000FFu}, Case{255, 0xFE0000FFu},
                         Case{254, 0xFE0000FFu}, Case{0, 0x000000FFu}, Case{100, 0x640000FFu}}) {
        EXPECT_EQ(ColourToArgb(0xFF0000, c.alpha), c.expected) << c.alpha;
    }
}

// Trunc gives 0 for NaN and saturates at INT_MIN and INT_MAX; 2147483647.9 still truncates to
// INT_MAX.
TEST(Trunc, NaNAndValuesBeyondTheIntRangeHaveADefinedResult) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int expected;
    };
    for (const Case c : {Case{kNaN, 0}, Case{kInf, INT_MAX}, Case{-kInf, INT_MIN}, Case{3e9, INT_MAX},
                         Case{-3e9, INT_MIN}, Case{2147483647.9, INT_MAX}, Case{-2147483648.9, INT_MIN},
                         Case{2147483648.0, INT_MAX}, Case{-2147483649.0, INT_MIN}, Case{1.9, 1}, Case{-1.9, -1}}) {
        volatile double value = c.value;  // converted at run time, as the toolkit converts
        EXPECT_EQ(Trunc(static_cast<double>(value)), c.expected) << c.value;
        // The float overload is exercised only for NaN and the values far outside the int range.
        if (std::isnan(c.value) || std::fabs(c.value) > 1e9) {
            volatile float narrow = static_cast<float>(c.value);
            EXPECT_EQ(Trunc(static_cast<float>(narrow)), c.expected) << c.value << " as float";
        }
    }
}

// Replaces GdipBitmapLockBits and fails every lock.
Gdiplus::GpStatus WINGDIPAPI FailingLockBits(GpBitmap*, const Gdiplus::GpRect*, UINT, Gdiplus::PixelFormat,
                                             Gdiplus::BitmapData*) {
    return Gdiplus::GenericError;
}
// Lets FailingWriteLockBits reach the real function through the installed spy.
testing_support::ImportSpy* g_lockBits = nullptr;
// Reading the decoded pixels works; writing them into the copy does not.
Gdiplus::GpStatus WINGDIPAPI FailingWriteLockBits(GpBitmap* bitmap, const Gdiplus::GpRect* rect, UINT flags,
                                                  Gdiplus::PixelFormat format, Gdiplus::BitmapData* data) {
    // Read locks are passed on to the real function, so decoding works and only the copy into the
    // new bitmap fails.
    if (flags & Gdiplus::ImageLockModeWrite) return Gdiplus::GenericError;
    return reinterpret_cast<decltype(&gdip::GdipBitmapLockBits)>(g_lockBits->Original())(bitmap, rect, flags, format,
                                                                                     data);
}
Gdiplus::GpStatus WINGDIPAPI FailingSetColorMatrix(GpImageAttributes*, Gdiplus::ColorAdjustType, BOOL,
                                                   const Gdiplus::ColorMatrix*, const Gdiplus::ColorMatrix*,
                                                   Gdiplus::ColorMatrixFlags) {
    return Gdiplus::GenericError;
}

TEST(ImageFromBytes, APictureThatCannotBeCopiedIsAFailureNotABlankPicture) {
    const auto png = testing_support::EncodeSolidImage(8, 6, 0xFF00FF00);
    // Each replacement is installed in turn, and decoding must return null instead of a blank
    // image; once the spy is gone, the same bytes decode.
    for (void* failing : {reinterpret_cast<void*>(&FailingLockBits), reinterpret_cast<void*>(&FailingWriteLockBits)}) {
        testing_support::ImportSpy spy("gdiplus.dll", "GdipBitmapLockBits", failing);
        ASSERT_TRUE(spy.Installed());
        g_lockBits = &spy;
        EXPECT_EQ(ImageFromBytes(png), nullptr);
    }
    GpImage* image = ImageFromBytes(png);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImageWidth(image), 8);
    ReleaseImage(image);
}

TEST(ImageFromBytesKept, ASlotUsedAgainReleasesWhatItHeld) {
    const auto first = testing_support::EncodeSolidImage(8, 6, 0xFF00FF00);
    const auto second = testing_support::EncodeSolidImage(4, 3, 0xFFFF0000);
    for (const bool secondDecodes : {true, false}) {
        SCOPED_TRACE(secondDecodes);
        KeptImage kept;
        ASSERT_TRUE(ImageFromBytesKept(first, false, kept));
        IStream* const held = kept.stream;
        held->AddRef();  // this test's own reference keeps the stream to count on
        const std::vector<std::uint8_t> junk{1, 2, 3, 4};
        // Reusing the slot must release what it held, whether or not the second decode succeeds.
        EXPECT_EQ(ImageFromBytesKept(secondDecodes ? second : junk, false, kept), secondDecodes);
        // A count of 0 on the test's own release shows the slot and the image had already dropped
        // their references.
        EXPECT_EQ(held->Release(), 0u) << "the first stream was let go by its image and its slot";
        // A failed second decode leaves the image null, which reads as width 0.
        EXPECT_EQ(ImageWidth(kept.image), secondDecodes ? 4 : 0);
        ReleaseImage(kept);
    }
}

TEST(OpacityAttributes, AMatrixGdiplusRefusesGivesNoAttributes) {
    testing_support::ImportSpy spy("gdiplus.dll", "GdipSetImageAttributesColorMatrix",
                                   reinterpret_cast<void*>(&FailingSetColorMatrix));
    ASSERT_TRUE(spy.Installed());
    // When the colour matrix is refused, no attributes are returned, rather than attributes
    // without the opacity.
    EXPECT_EQ(MakeOpacityAttributes(128), nullptr);
}

}  // namespace
