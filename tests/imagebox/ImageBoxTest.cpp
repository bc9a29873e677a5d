/*
 * Tests an image element that decodes still pictures, animated GIFs built byte by byte, and icons.
 * It animates with a frame timer on the host window whose id is the element's handle; a slide
 * transition uses the next id up. Tests drive the animation by sending WM_TIMER directly, and they
 * read pixels from the element's own bitmap after flushing its graphics. Each test gets a fresh
 * host and a paint-counting box, and TearDown destroys the box and drains the message queue. Tests
 * that loop over cases destroy the box before creating it again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/EncodedImage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PaintCounting.h"
#include "tests/support/Worker.h"
#include "toolkit/controls/ImageBox.h"
#include "toolkit/draw/Pixels.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/ElementPainting.h"

using namespace toolkit;
using testing_support::EncodeSolidImage;
using testing_support::ImageFormat;
using testing_support::TestHost;

namespace {

// One frame of a test GIF: a solid square of a palette colour, with or without a frame delay.
struct GifFrame {
    std::uint8_t colour;  // 0 red, 1 blue
    std::optional<std::uint16_t> delay;
};

// A side of 4 gives each frame 16 pixels, which keeps every frame's picture data within a single
// sub-block.
constexpr int kGifSide = 4;

// A GIF89a of solid frames. The picture data restarts the code table before every pixel, so that
// each code stays three bits wide and the data needs no real compression.
std::vector<std::uint8_t> MakeGif(const std::vector<GifFrame>& frames) {
    std::vector<std::uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', kGifSide, 0, kGifSide, 0,
                                  0x80,  // a global table of two colours
                                  0, 0, 0xFF, 0, 0, 0, 0, 0xFF};
    for (const GifFrame& frame : frames) {
        // A frame with no delay gets no graphic control extension at all;
        // GifsWithoutDelaysOrBrokenDoNotStopTheBox depends on this.
        if (frame.delay) {
            // The delay is stored low byte first: 20 gives lo 20, hi 0, and 300 gives lo 44, hi 1.
            const std::uint8_t lo = *frame.delay & 0xFF, hi = *frame.delay >> 8;
            gif.insert(gif.end(), {0x21, 0xF9, 4, 0x04, lo, hi, 0, 0});
        }
        gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, kGifSide, 0, kGifSide, 0, 0, 2});
        std::vector<std::uint8_t> data;
        unsigned bits = 0, count = 0;
        // Packs codes least significant bit first, 3 bits each, and writes out every full byte.
        // For example, put(4) then put(0) leaves bits 4 with 6 bits counted; a further put(4)
        // makes bits 260 with 9 counted, so the byte 4 goes out and bits 1 with 1 counted remain.
        const auto put = [&](unsigned code) {
            bits |= code << count;
            count += 3;
            while (count >= 8) {
                data.push_back(static_cast<std::uint8_t>(bits));
                bits >>= 8;
                count -= 8;
            }
        };
        // Putting a clear code before every pixel keeps the code table from growing, so no code
        // ever needs a fourth bit.
        for (int i = 0; i < kGifSide * kGifSide; ++i) {
            put(4);  // clear
            put(frame.colour);
        }
        put(5);  // end of information
        // Writes out the last, partial byte. A frame takes 16 × 2 × 3 + 3 = 99 bits, which comes
        // to 13 bytes.
        if (count > 0) data.push_back(static_cast<std::uint8_t>(bits));
        // A single sub-block length byte works only while data stays under 256 bytes, which holds
        // for a side of 4.
        gif.push_back(static_cast<std::uint8_t>(data.size()));
        gif.insert(gif.end(), data.begin(), data.end());
        gif.push_back(0);
    }
    gif.push_back(0x3B);
    return gif;
}

using CountingBox = testing_support::PaintCounting<ImageBox>;

// Flushes first so that drawing still pending in the graphics object has reached the bitmap before
// a pixel is read.
Argb BitmapPixel(const Element& element, int x, int y) {
    FlushGraphics(element.EP_GRAPHICS);
    return GetPixelArgb(element.EP_BITMAP, x, y);
}
// Each channel is taken from ARGB: red from bits 16 to 23, blue from 0 to 7, alpha from the top
// byte. The loose limits allow for JPEG error and blending; a non-zero alpha rules out an empty
// pixel.
bool IsRed(Argb p) { return (p >> 16 & 0xFF) > 200 && (p & 0xFF) < 60 && (p >> 24) > 0; }
bool IsBlue(Argb p) { return (p & 0xFF) > 200 && (p >> 16 & 0xFF) < 60 && (p >> 24) > 0; }

class ImageBoxTest : public ::testing::Test {
protected:
    TestHost host{300, 260};
    CountingBox box;

    void TearDown() override {
        box.Destroy();
        testing_support::DrainQueue();
    }
    // One tick of the frame timer, forwarded by the host as its timers are.
    void Tick() { SendMessageW(host.window, WM_TIMER, box.GetHandle(), 0); }
    // Whether the frame timer runs; a running one is started again.
    bool FrameTimerRunning() {
        // KillTimer fails when no timer with that id exists. A successful probe has just killed
        // the timer, so the helper starts it again at 1000 ms, not at the box's own interval.
        if (!KillTimer(host.window, box.GetHandle())) return false;
        SetTimer(host.window, box.GetHandle(), 1000, nullptr);
        return true;
    }
};

TEST_F(ImageBoxTest, JpegIsOneStretchedFrameWithoutATimer) {
    const auto jpeg = EncodeSolidImage(8, 8, 0xFF00C000, ImageFormat::Jpeg);
    ASSERT_EQ(box.Create(host.window, 0, 30, 100, 50, jpeg), box.Self());
    EXPECT_EQ(box.EP_KIND, kKindImageBox);
    EXPECT_EQ(box.EP_INTERACTIVE, 1);
    EXPECT_EQ(box.frameCount, 1);
    // A still picture gets a delay list of one entry, 10, even though no frame timer runs for it.
    EXPECT_EQ(box.frameDelays, (std::vector<std::int32_t>{10})) << "a still picture gets one delay";
    EXPECT_EQ(box.imageBytes, jpeg);
    EXPECT_FALSE(FrameTimerRunning());
    const Argb corner = BitmapPixel(box, 98, 48);
    // The green at (98, 48) of the 100 × 50 box shows that the 8 × 8 picture was stretched over
    // the whole box.
    EXPECT_GT(corner >> 8 & 0xFF, 150u) << "stretched to the far corner";
}

TEST_F(ImageBoxTest, AnimatedGifShowsEachFrameForItsOwnDelay) {
    struct Case {
        const char* what;
        std::optional<std::uint16_t> first, second;
        int fixZeroDelays;
        unsigned firstMs, secondMs;
    };
    const Case cases[] = {
        {"delays of their own", 20, 50, 0, 200, 500},
        {"zero delays fixed", 0, 0, 1, 100, 100},
        {"zero delays kept", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frame 1 is red and frame 2 is blue, each with the case's delay; nullopt would leave out
        // the delay block.
        const auto gif = MakeGif({{0, c.first}, {1, c.second}});
        ASSERT_NE(box.Create(host.window, 10, 10, 40, 40, gif, {.playing = 1, .fixZeroDelays = c.fixZeroDelays}), 0u);
        ASSERT_EQ(box.frameCount, 2);
        EXPECT_TRUE(IsRed(BitmapPixel(box, 20, 20)));
        // currentFrame names the frame the next tick shows, counted from 1: it is 2 while frame 1
        // shows and goes back to 1 after frame 2.
        EXPECT_EQ(box.currentFrame, 2);
        // GIF delays count hundredths of a second, so 20 and 50 become 200 and 500 ms. With
        // fixZeroDelays, a zero delay becomes 100 ms; otherwise it stays 0.
        EXPECT_EQ(box.frameTimerMs, c.firstMs);
        EXPECT_TRUE(FrameTimerRunning());
        Tick();
        EXPECT_TRUE(IsBlue(BitmapPixel(box, 20, 20)));
        EXPECT_EQ(box.currentFrame, 1);
        EXPECT_EQ(box.frameTimerMs, c.secondMs);
        Tick();
        EXPECT_TRUE(IsRed(BitmapPixel(box, 20, 20)));
        EXPECT_EQ(box.frameTimerMs, c.firstMs);
        box.Destroy();
    }
}

TEST_F(ImageBoxTest, GifsWithoutDelaysOrBrokenDoNotStopTheBox) {
    const auto whole = MakeGif({{0, std::nullopt}, {1, std::nullopt}});
    // Cutting at 30 bytes ends the file inside the first frame's descriptor and data.
    const std::vector<std::uint8_t> truncated(whole.begin(), whole.begin() + 30);
    std::vector<std::uint8_t> garbageBytes = whole;
    // Keeps the 19 bytes MakeGif writes before any frame and overwrites every later byte with (i ×
    // 37) mod 256.
    for (size_t i = 19; i < garbageBytes.size(); ++i) garbageBytes[i] = static_cast<std::uint8_t>(i * 37);
    const std::vector<std::uint8_t> garbage = garbageBytes;
    // Only the six signature bytes, with no screen size or palette.
    const std::vector<std::uint8_t> header(whole.begin(), whole.begin() + 6);
    for (const auto* bytes : {&whole, &truncated, &garbage, &header}) {
        SCOPED_TRACE(bytes->size());
        ASSERT_NE(box.Create(host.window, 10, 10, 40, 40, *bytes, {.playing = 1, .backColour = ColourToArgb(0xFF00)}),
                  0u);
        for (int i = 0; i < 3; ++i) Tick();
        EXPECT_GE(box.frameCount, 0);
        // A GIF without delay blocks may still decode to more than one frame; each frame must then
        // wait either 0 or the default 100 ms.
        if (box.frameCount > 1) {
            // Every frame it has waits for a delay it read from its list, or the default.
            EXPECT_TRUE(box.frameTimerMs == 0 || box.frameTimerMs == 100) << box.frameTimerMs;
        }
        // How much of a broken file decodes is left open; the only rule checked is that no picture
        // means no frames.
        if (!box.Picture()) {
            EXPECT_EQ(box.frameCount, 0) << "no frames without a picture";
        }
        EXPECT_TRUE(box.IsCreated()) << "the box stands without a picture too";
        box.Destroy();
    }
}

TEST_F(ImageBoxTest, PlayRestartsFromTheFirstFrameAndAStoppedBoxStopsItsTimer) {
    const auto gif = MakeGif({{0, 20}, {1, 20}});
    box.Create(host.window, 10, 10, 40, 40, gif, {.playing = 1});
    Tick();
    EXPECT_TRUE(IsBlue(BitmapPixel(box, 20, 20)));
    // Play(0) returns the new state and shows frame 1 straight away, yet the timer keeps running
    // until the next tick finds the box stopped.
    EXPECT_EQ(box.Play(0), 0);
    EXPECT_TRUE(IsRed(BitmapPixel(box, 20, 20))) << "stopping shows the first frame";
    Tick();
    EXPECT_FALSE(FrameTimerRunning()) << "the tick after stopping ends the timer";
    EXPECT_TRUE(IsRed(BitmapPixel(box, 20, 20)));
    EXPECT_EQ(box.Play(1), 1);
    EXPECT_TRUE(IsRed(BitmapPixel(box, 20, 20)));
    Tick();
    EXPECT_TRUE(IsBlue(BitmapPixel(box, 20, 20)));
}

TEST_F(ImageBoxTest, DestroyEndsTheFrameTimerPlayingOrNot) {
    const auto gif = MakeGif({{0, 20}, {1, 20}});
    for (const int playing : {0, 1}) {
        SCOPED_TRACE(playing);
        box.Create(host.window, 10, 10, 40, 40, gif, {.playing = playing});
        const Handle handle = box.GetHandle();
        // A box created with playing 0 still paints an animation, and that paint schedules the
        // next frame, so the timer runs in both cases.
        ASSERT_TRUE(FrameTimerRunning()) << "every paint of an animation schedules the next";
        box.Destroy();
        // The handle was saved before Destroy; KillTimer failing proves that Destroy already
        // removed the timer.
        EXPECT_FALSE(KillTimer(host.window, handle));
        EXPECT_EQ(box.Picture(), nullptr);
        EXPECT_EQ(box.frameCount, 0);
        EXPECT_TRUE(box.imageBytes.empty());
    }
}

TEST_F(ImageBoxTest, SetImageFromAWorkerRunsOnTheWindowsThread) {
    const auto red = EncodeSolidImage(8, 8, 0xFFFF0000);
    const auto blue = EncodeSolidImage(8, 8, 0xFF0000FF);
    box.Create(host.window, 10, 10, 40, 40, red);
    box.paints = 0;
    std::vector<std::uint8_t> answer;
    // SetImage is called from another thread, but the paint must run on this thread, the one that
    // owns the window, and the call still returns the bytes it was given.
    testing_support::RunOnWorker([&] { answer = box.SetImage(blue); });
    EXPECT_EQ(answer, blue);
    EXPECT_EQ(box.paints, 1);
    EXPECT_EQ(box.paintThread, GetCurrentThreadId());
    EXPECT_TRUE(IsBlue(BitmapPixel(box, 20, 20)));
    // Unlike Create, which gave a still picture the list {10}, replacing the picture leaves the
    // delay list empty.
    EXPECT_TRUE(box.frameDelays.empty()) << "a replaced still picture has no delay list";
}

TEST_F(ImageBoxTest, SetImageWithAnEffectSlidesAndHoldsTheAnimationMeanwhile) {
    const auto gif = MakeGif({{0, 20}, {1, 20}});
    box.Create(host.window, 10, 10, 40, 40, gif, {.playing = 1});
    box.SetImage(gif, {.effect = 4, .frames = 10, .interval = 50});
    EXPECT_EQ(box.transitionEffect, 4);
    EXPECT_EQ(box.EP_TRANSITION_EFFECT, 4);
    EXPECT_EQ(box.EP_TRANSITION_FRAMES, 10);
    EXPECT_EQ(box.EP_TRANSITION_INTERVAL, 50);
    // The slide runs on the timer whose id is the handle plus 1. Killing it both proves it exists
    // and stops it, which is why EM_TRANSITIONEND is then sent by hand.
    EXPECT_TRUE(KillTimer(host.window, box.GetHandle() + 1)) << "the slide runs";
    const int frame = box.currentFrame;
    Tick();
    EXPECT_EQ(box.currentFrame, frame) << "frame ticks wait for the slide";
    box.SendElementMessage(EM_TRANSITIONEND);
    // The end of the slide resets the effect to -1 and the frame count to 0, and frame ticks move
    // the animation again.
    EXPECT_EQ(box.transitionEffect, -1);
    EXPECT_EQ(box.EP_TRANSITION_FRAMES, 0);
    Tick();
    EXPECT_NE(box.currentFrame, frame);

    // Without redraw the picture changes and shows at the next paint.
    const auto blue = EncodeSolidImage(8, 8, 0xFF0000FF);
    box.paints = 0;
    // With redraw 0 the picture is replaced without painting; Repaint then shows it.
    box.SetImage(blue, {.redraw = 0});
    EXPECT_EQ(box.paints, 0);
    EXPECT_EQ(box.frameCount, 1);
    box.Repaint();
    EXPECT_TRUE(IsBlue(BitmapPixel(box, 20, 20)));
    // No bytes: nothing changes.
    EXPECT_EQ(box.SetImage({}), blue);
}

TEST_F(ImageBoxTest, DrawModesPlaceThePicture) {
    const auto picture = EncodeSolidImage(10, 10, 0xFFFF0000);
    struct Case {
        const char* what;
        int mode;
        RECT grid;
        bool at5, at15, at25;  // red at (n, n) of a 30 x 30 box
    };
    // The 10 × 10 picture sits in a 30 × 30 box. At natural size it covers 0 to 9, so only (5, 5)
    // is red; centred it covers 10 to 19, so only (15, 15) is red; stretched, all three points are
    // red. A nine-grid with an empty centre draws at natural size, while the centre {3, 3, 7, 7}
    // stretches it over the whole box.
    const Case cases[] = {
        {"natural size at the corner", kImageNatural, {}, true, false, false},
        {"stretched", kImageStretch, {}, true, true, true},
        {"centred", kImageCentred, {}, false, true, false},
        {"nine-grid without a centre draws at natural size", kImageNineGrid, {}, true, false, false},
        {"nine-grid", kImageNineGrid, {3, 3, 7, 7}, true, true, true},
        {"unknown mode draws no picture", 7, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.Create(host.window, 10, 10, 30, 30, picture, {.drawMode = c.mode, .gridCentre = c.grid});
        EXPECT_EQ(IsRed(BitmapPixel(box, 5, 5)), c.at5);
        EXPECT_EQ(IsRed(BitmapPixel(box, 15, 15)), c.at15);
        EXPECT_EQ(IsRed(BitmapPixel(box, 25, 25)), c.at25);
        box.Destroy();
    }
    // The back colour lies under the picture.
    box.Create(host.window, 10, 10, 30, 30, picture, {.backColour = ColourToArgb(0xFF0000), .drawMode = kImageCentred});
    // As a COLORREF, 0xFF0000 is blue, and it shows at (2, 2), outside the centred picture.
    EXPECT_TRUE(IsBlue(BitmapPixel(box, 2, 2)));
    EXPECT_EQ(box.BackColour(), ColourToArgb(0xFF0000));
}

// A 16 x 16 icon whose colour bitmap is red at the given alpha (0: no alpha channel).
HICON MakeRedIcon(BYTE alpha) {
    // A negative height makes the DIB top-down, and 32 bits per pixel give the colour bitmap an
    // alpha byte.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Premultiplied, as icons with alpha are stored.
    const std::uint32_t red = static_cast<std::uint32_t>(alpha) << 24 | (alpha ? alpha : 0xFFu) << 16;
    for (int i = 0; i < 256; ++i) static_cast<std::uint32_t*>(bits)[i] = red;
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mask);
    // An AND mask of all zero bits leaves every pixel of the icon opaque.
    PatBlt(dc, 0, 0, 16, 16, BLACKNESS);  // opaque everywhere
    SelectObject(dc, old);
    DeleteDC(dc);
    ICONINFO icon{TRUE, 0, 0, mask, colour};
    HICON result = CreateIconIndirect(&icon);
    // CreateIconIndirect makes its own bitmaps from these, so both are deleted here and the icon
    // is destroyed after CreateFromIcon.
    DeleteObject(colour);
    DeleteObject(mask);
    return result;
}

TEST_F(ImageBoxTest, IconKeepsItsAlphaOrIsConvertedWhole) {
    struct Case {
        BYTE alpha;
        int low, high;  // alpha range expected in the middle of the box
    };
    // Alpha 128 must survive roughly as it is. An icon without alpha is converted whole and comes
    // out opaque, between 250 and 255.
    const Case cases[] = {{128, 100, 160}, {0, 250, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.alpha});
        HICON icon = MakeRedIcon(c.alpha);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(box.CreateFromIcon(host.window, 11, 11, 16, 16, icon), 0u);
        DestroyIcon(icon);
        EXPECT_EQ(box.frameCount, 1);
        // An icon has no encoded bytes, so imageBytes stays empty while one frame exists.
        EXPECT_TRUE(box.imageBytes.empty());
        const Argb middle = BitmapPixel(box, 8, 8);
        EXPECT_GE(static_cast<int>(middle >> 24), c.low);
        EXPECT_LE(static_cast<int>(middle >> 24), c.high);
        EXPECT_GT(middle >> 16 & 0xFF, middle & 0xFF) << "red";
        box.Destroy();
    }
}

}  // namespace
