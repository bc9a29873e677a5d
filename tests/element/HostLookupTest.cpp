// Host lookups used by the controls: the background tone behind a rectangle, graphics and focus.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/element/ElementLookup.h"
#include "toolkit/host/BackgroundTone.h"

using namespace toolkit;
using namespace testing_support;

namespace {

// A white 100 x 100 picture with the first `dark` of the nine sample points of (0, 0, 100, 100)
// painted black.
GpBitmap* PictureWithDarkSpots(int dark) {
    GpBitmap* bitmap = nullptr;
    gdip::GdipCreateBitmapFromScan0(100, 100, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) gdip::GdipBitmapSetPixel(bitmap, x, y, 0xFFFFFFFF);
    int painted = 0;
    for (const int y : {20, 50, 80})
        for (const int x : {20, 50, 80})
            if (painted++ < dark) gdip::GdipBitmapSetPixel(bitmap, x, y, 0xFF000000);
    return bitmap;
}

TEST(BackgroundTone, MoreThanFourDarkSamplesMakeAPictureDark) {
    TestHost t(100, 100);
    struct Case {
        int dark;
        RectF rect;
        bool expected;
    };
    const Case cases[] = {
        {5, {0, 0, 100, 100}, true},
        {4, {0, 0, 100, 100}, false},
        {0, {0, 0, 100, 100}, false},
        {9, {90, 0, 100, 100}, false},  // points outside the picture tell nothing, so they are not dark
    };
    for (const Case& c : cases) {
        GpBitmap* picture = PictureWithDarkSpots(c.dark);
        t.host.HP_BACKIMAGE = picture;
        EXPECT_EQ(IsBackgroundDark(t.window, c.rect), c.expected) << c.dark;
        t.host.HP_BACKIMAGE = nullptr;
        gdip::GdipDisposeImage(picture);
    }
}

TEST(BackgroundTone, WithoutAPictureTheColourDecides) {
    TestHost t(100, 100);
    struct Case {
        std::uint32_t colour;
        bool expected;
    };
    // Luminance exactly 192 is not dark; just below is.
    for (const Case c : {Case{0x000000, true}, Case{0xFFFFFF, false}, Case{0xC0C0C0, false}, Case{0xBFBFBF, true},
                         Case{0x0000FF, true}}) {
        t.host.HP_BACKCOLOUR = c.colour;
        EXPECT_EQ(IsBackgroundDark(t.window, {0, 0, 10, 10}), c.expected) << std::hex << c.colour;
    }
    HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(IsBackgroundDark(plain, {0, 0, 10, 10}));
    DestroyWindow(plain);
}

TEST(HostLookup, GraphicsAndKeyboardFocusThroughHandles) {
    TestHost t(100, 100);
    TestElement e;
    e.Make(t.window, {0, 0, 10, 10});
    EXPECT_EQ(GetElementGraphics(e.Self()), e.EP_GRAPHICS);
    EXPECT_NE(GetElementGraphics(e.Self()), nullptr);
    EXPECT_EQ(GetElementGraphics(0), nullptr);
    t.host.HP_KEYFOCUS = e.Self();
    EXPECT_EQ(GetKeyFocusElement(t.host.Self()), e.Self());
    EXPECT_EQ(GetKeyFocusElement(0), 0u);
}

// The property alone names a host; only a host bound to that very window serves it.
TEST(HostLookup, FindHostWindowNeedsAHostBoundToTheWindow) {
    TestHost t(100, 100);
    TestHost other(100, 100);
    EXPECT_EQ(FindHostWindow(t.window), &t.host);
    EXPECT_EQ(FindHostWindow(nullptr), nullptr);

    // Another window's host named in this window's property.
    SetPropW(t.window, kHostProperty, reinterpret_cast<HANDLE>(other.host.Self()));
    EXPECT_EQ(GetHostOfWindow(t.window), other.host.Self());
    EXPECT_EQ(FindHostWindow(t.window), nullptr);
    SetPropW(t.window, kHostProperty, reinterpret_cast<HANDLE>(t.host.Self()));

    HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(FindHostWindow(plain), nullptr);
    DestroyWindow(plain);
}

}  // namespace
