// The background render: pixels of the back buffer at chosen points, the window's shape, the
// picture's average colour, element composition and the fade-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "payload/Edition.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/DrawTestSupport.h"
#include "tests/support/EncodedImage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ImportSpy.h"
#include "tests/support/Waits.h"
#include "tests/support/Worker.h"
#include "toolkit/base/Image.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/host/BackgroundDrawing.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/host/WindowShape.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using testing_support::PumpUntil;
using testing_support::RunOnWorker;
using testing_support::TestWindow;
using testing_support::AlphaOf;
using testing_support::BlueOf;
using testing_support::GreenOf;
using testing_support::RedOf;

namespace {

// Starts the toolkit once for the whole suite, before any host is attached.
class HostBackground : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
};

// Flushes pending GDI+ drawing synchronously before reading the front buffer, so a drawing still
// queued on the host's graphics cannot leave an old value; when there is no graphics, the buffer
// is read as it is.
std::uint32_t BackPixel(const HostWindow& host, int x, int y) {
    if (host.HP_GRAPHICS) gdip::GdipFlush(host.HP_GRAPHICS, Gdiplus::FlushIntentionSync);
    return testing_support::DibPixel(host.HP_DIB, x, y);
}

// Only the alpha byte of the front buffer pixel, which is what the shape and shadow checks
// compare.
int BackAlpha(const HostWindow& host, int x, int y) { return AlphaOf(BackPixel(host, x, y)); }

// Encoded image bytes of one colour, handed to Attach as its picture.
std::vector<std::uint8_t> SolidPicture(int width, int height, std::uint32_t argb) {
    return testing_support::EncodeSolidImage(width, height, argb);
}

// At 530 x 354 with the edition's picture, alpha 200 and 7 in the seventh place, this probes the
// transparent margin and cut corner. It also probes the frame's interior at the background alpha,
// the frame lines above it, the shadow rings and the saved background.
TEST_F(HostBackground, TheInstallersLookInTheBackBuffer) {
    TestWindow window(530, 354);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, payload::WindowBackground(), std::nullopt, 0, 200, std::nullopt, 7));
    // The window's centre, used to probe the edges away from the corners.
    const int midY = 177, midX = 265;

    // Outside every shadow ring and in the cut corner: nothing at all.
    for (const POINT p : {POINT{0, 0}, POINT{1, 1}, POINT{0, midY}, POINT{midX, 0}, POINT{529, 353}, POINT{2, 2}})
        EXPECT_EQ(BackAlpha(host, p.x, p.y), 0) << p.x << "," << p.y;
    // Inside the frame: colour and picture as one layer of the background alpha.
    for (const POINT p : {POINT{100, 100}, POINT{midX, midY}, POINT{480, 300}, POINT{20, 330}})
        EXPECT_NEAR(BackAlpha(host, p.x, p.y), 200, 1) << p.x << "," << p.y;
    // The frame lines lie over the background and make it more opaque.
    EXPECT_GT(BackAlpha(host, 6, midY), 201);
    EXPECT_GT(BackAlpha(host, 7, midY), 201);
    EXPECT_GT(BackAlpha(host, midX, 6), 201);
    // The shadow rings in the margin: faint, fading outward, on the left and on the top edge.
    for (const bool top : {false, true}) {
        // Each ring must be fainter than the one just inside it, from inset 5 out to inset 2; 46
        // is only the bound the innermost ring must stay under.
        int previous = 46;
        for (int inset = 5; inset >= 2; --inset) {
            const int a = top ? BackAlpha(host, midX, inset) : BackAlpha(host, inset, midY);
            EXPECT_GT(a, 0) << "inset " << inset;
            EXPECT_LT(a, previous) << "inset " << inset;
            previous = a;
        }
    }
    // Black shadow: premultiplied colour stays 0.
    const std::uint32_t ring = BackPixel(host, 5, midY);
    EXPECT_EQ(RedOf(ring) + GreenOf(ring) + BlueOf(ring), 0);
    // The saved background is what was rendered.
    EXPECT_EQ(testing_support::DibPixel(host.HP_BACKDIB, 100, 100), BackPixel(host, 100, 100));
    // The saved copy also holds the shadow ring pixel, not just the interior.
    EXPECT_EQ(testing_support::DibPixel(host.HP_BACKDIB, 5, midY), ring);
}

// A radius of 7 leaves the corner pixel (6, 6) under half the alpha of the left edge at the same
// inset. A radius of 0 keeps it within 12 of that edge.
TEST_F(HostBackground, RoundedFramesCutTheCornersSquareOnesDoNot) {
    struct Case {
        int cornerRadius;
        bool cut;
    };
    for (const Case c : {Case{7, true}, Case{0, false}}) {
        SCOPED_TRACE(c.cornerRadius);
        TestWindow window(200, 150, WS_POPUP);
        HostWindow host;
        ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x808080, 0, 200, std::nullopt, c.cornerRadius));
        const int edge = BackAlpha(host, 6, 75);
        if (c.cut) {
            EXPECT_LT(BackAlpha(host, 6, 6), edge / 2);
            EXPECT_LT(BackAlpha(host, 5, 5), BackAlpha(host, 5, 75));
        } else {
            EXPECT_NEAR(BackAlpha(host, 6, 6), edge, 12);
            EXPECT_NEAR(BackAlpha(host, 7, 7), BackAlpha(host, 7, 75), 12);
        }
    }
}

// Without a background alpha the window is not layered, so the host shapes it with a window
// region, which is read back here and probed.
TEST_F(HostBackground, AHostThatIsNotLayeredIsShapedByARegion) {
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x00FF00, 0));
    EXPECT_FALSE(window.ExStyle() & WS_EX_LAYERED);
    // GetWindowRgn copies into an existing region, so an empty one is made first and reused for
    // every read, then deleted at the end.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window.hwnd, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 5, 75));
    EXPECT_FALSE(PtInRegion(region, 6, 6));  // rounded corner
    EXPECT_TRUE(PtInRegion(region, 6, 75));
    EXPECT_TRUE(PtInRegion(region, 100, 75));
    // Opaque colour inside, no shadow outside.
    EXPECT_EQ(BackPixel(host, 100, 75) & 0x00FFFFFF, 0x0000FE00u);
    EXPECT_EQ(BackAlpha(host, 3, 75), 0);

    // Every render shapes the window anew: a square frame fills its corner.
    host.CornerRadius(0);
    // kPresentNot renders into the buffers and sets the region without presenting.
    host.RenderBackground(std::nullopt, std::nullopt, kPresentNot);
    ASSERT_NE(GetWindowRgn(window.hwnd, region), ERROR);
    EXPECT_TRUE(PtInRegion(region, 6, 6));

    // Maximised, the shape starts one pixel nearer the edge. The style bit alone makes the window
    // count as maximised without putting it on the screen that other tests look at.
    SetWindowLongPtrW(window.hwnd, GWL_STYLE, GetWindowLongPtrW(window.hwnd, GWL_STYLE) | WS_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(window.hwnd));
    host.RenderBackground(std::nullopt, std::nullopt, kPresentNot);
    ASSERT_NE(GetWindowRgn(window.hwnd, region), ERROR);
    // Maximised, the region includes x 5 but not x 4, where before it started at x 6.
    EXPECT_TRUE(PtInRegion(region, 5, 75));
    EXPECT_FALSE(PtInRegion(region, 4, 75));
    DeleteObject(region);
}

// The colour argument is a BGR value, so 0x0000FF is red, while the picture's 0xFF0000FF is ARGB
// blue. Each mode is probed at one point that must be blue and, except for mode 1, at one point
// that must be red. Mode 1 fills the frame, so its red point is not checked.
TEST_F(HostBackground, PictureModesPlaceThePicture) {
    // A blue 40 x 30 picture on a red background, 200 x 150 window, opaque, no edge fade.
    const auto picture = SolidPicture(40, 30, 0xFF0000FF);
    struct Case {
        const char* name;
        int mode;
        POINT bluePoint;
        POINT redPoint;
    };
    const Case cases[] = {
        {"natural size at (5, 5)", 0, {20, 20}, {100, 75}},
        {"stretched inside the frame", 1, {100, 75}, {100, 75}},
        {"centred", 2, {100, 75}, {20, 20}},
        {"no picture", 3, {-1, -1}, {100, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow window(200, 150, WS_POPUP);
        HostWindow host;
        // The tenth argument switches the edge fade; false keeps the probed points purely blue or
        // purely red.
        ASSERT_TRUE(host.Attach(window.hwnd, picture, 0x0000FF, 0, std::nullopt, c.mode, 7, std::nullopt,
                                std::nullopt, false));
        if (c.bluePoint.x >= 0) {
            const std::uint32_t p = BackPixel(host, c.bluePoint.x, c.bluePoint.y);
            EXPECT_GT(BlueOf(p), 240);
            EXPECT_EQ(RedOf(p), 0);
        }
        if (c.mode != 1) {
            const std::uint32_t p = BackPixel(host, c.redPoint.x, c.redPoint.y);
            EXPECT_GT(RedOf(p), 240);
            EXPECT_EQ(BlueOf(p), 0);
        }
    }
}

// The edge fade is on when that argument is left out. Within the frame the picture stays pure blue
// at x 100 and x 200, and red grows the nearer a point lies to the window's edge in each band.
TEST_F(HostBackground, EdgeFadeMeltsThePictureIntoTheColour) {
    // Picture 300 x 200 at (5, 5) in a 250 x 180 window: the right band starts at x 206, the
    // bottom band at y 106.
    const auto picture = SolidPicture(300, 200, 0xFF0000FF);
    TestWindow window(250, 180, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, picture, 0x0000FF, 0, std::nullopt, 0));
    EXPECT_EQ(RedOf(BackPixel(host, 100, 50)), 0);
    EXPECT_EQ(RedOf(BackPixel(host, 200, 50)), 0);
    EXPECT_GT(RedOf(BackPixel(host, 240, 50)), RedOf(BackPixel(host, 220, 50)));
    EXPECT_GT(RedOf(BackPixel(host, 220, 50)), 0);
    EXPECT_GT(RedOf(BackPixel(host, 100, 170)), RedOf(BackPixel(host, 100, 130)));
    EXPECT_GT(RedOf(BackPixel(host, 100, 130)), 0);
}

// kFrameNone in the seventh place turns the frame off. There is then no shadow, no colour and no
// clip region. A picture is drawn alone at (0, 0) at its natural size, or stretched over the whole
// window when a nine-grid rectangle is given in the twelfth place.
TEST_F(HostBackground, NoFrameDrawsThePictureAloneAndNothingElse) {
    const auto picture = SolidPicture(50, 40, 0xFFFF0000);
    struct Case {
        const char* name;
        bool withPicture;
        std::optional<RECT> nineGrid;
        POINT inked;      // (-1, -1): none
        POINT transparent;
    };
    const Case cases[] = {
        {"no picture: all transparent", false, std::nullopt, {-1, -1}, {100, 75}},
        {"picture at (0, 0), natural size", true, std::nullopt, {2, 2}, {100, 75}},
        {"nine-grid over the whole window", true, RECT{10, 10, 40, 30}, {195, 145}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow window(200, 150, WS_POPUP);
        HostWindow host;
        std::optional<std::span<const std::uint8_t>> bytes;
        if (c.withPicture) bytes = picture;
        ASSERT_TRUE(host.Attach(window.hwnd, bytes, 0x00FF00, 0, 200, std::nullopt, kFrameNone, std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, c.nineGrid));
        if (c.inked.x >= 0) {
            // An alpha above 200 shows the opaque picture itself, not a layer at the background
            // alpha.
            EXPECT_GT(BackAlpha(host, c.inked.x, c.inked.y), 200);
        }
        if (c.transparent.x >= 0) {
            // Transparent here means the whole pixel is zero, alpha and colour.
            EXPECT_EQ(BackPixel(host, c.transparent.x, c.transparent.y), 0u);
        }
        // No frame: no margin shadow and no colour anywhere.
        if (!c.withPicture) {
            for (const POINT p : {POINT{0, 0}, POINT{3, 75}, POINT{6, 75}, POINT{199, 149}})
                EXPECT_EQ(BackPixel(host, p.x, p.y), 0u);
        }
        // With no frame no clip region is made, whether or not a picture is drawn.
        EXPECT_EQ(host.HP_CLIPREGION, nullptr);
    }
}

// The result is in COLORREF order, with blue in the high byte, so ARGB 0xFF123456 averages to
// 0x563412. Half black and half white gives (0 + 255) / 2 = 127 per channel. Red at alpha 0x80
// over black gives red 0x80, and a null image gives 0.
TEST_F(HostBackground, AverageImageColour) {
    const ImagePtr solid = testing_support::MakeBitmap(30, 20, 0xFF123456);
    EXPECT_EQ(AverageImageColour(solid.get()), 0x563412u);
    const ImagePtr halves = testing_support::MakeBitmap(30, 20, 0xFF000000);
    testing_support::PaintBitmapArea(halves.get(), 15, 0, 15, 20, 0xFFFFFFFF);
    EXPECT_EQ(AverageImageColour(halves.get()), 0x7F7F7Fu);
    // Translucent pixels count as drawn over black.
    const ImagePtr translucent = testing_support::MakeBitmap(30, 20, 0x80FF0000);
    EXPECT_EQ(AverageImageColour(translucent.get()), 0x80u);
    EXPECT_EQ(AverageImageColour(nullptr), 0u);
}

// With no colour given, or -1, the colour is the picture's average: ARGB 0xFF204080 becomes
// 0x804020. An explicit colour wins.
TEST_F(HostBackground, ColourComesFromThePictureUnlessOneIsGiven) {
    const auto picture = SolidPicture(40, 30, 0xFF204080);
    struct Case {
        std::optional<std::int32_t> colour;
        std::uint32_t expected;
    };
    for (const Case c : {Case{std::nullopt, 0x804020}, Case{-1, 0x804020}, Case{0x0000FF, 0x0000FF}}) {
        TestWindow window(120, 80, WS_POPUP);
        HostWindow host;
        ASSERT_TRUE(host.Attach(window.hwnd, picture, c.colour, 0, 200));
        EXPECT_EQ(host.HP_BACKCOLOUR, c.expected);
    }
    // Bytes that are no picture leave none and a black background.
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    TestWindow window(120, 80, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::span<const std::uint8_t>(junk), std::nullopt, 0, 200));
    EXPECT_EQ(host.HP_BACKIMAGE, nullptr);
    EXPECT_EQ(host.HP_BACKCOLOUR, 0u);
    // With no picture and a black background, the pixel is black at alpha 0xC8, which is 200.
    EXPECT_EQ(BackPixel(host, 60, 40), 0xC8000000u);
}

// Corner coordinates go in and origin and extent come out: right 50 minus left 10 gives width 40,
// bottom 60 minus top 20 gives height 40, and all zeros stay zero.
TEST_F(HostBackground, NineGridRectIsTheCentreCell) {
    EXPECT_EQ(NineGridRect(10, 20, 50, 60), (RectF{10, 20, 40, 40}));
    EXPECT_EQ(NineGridRect(0, 0, 0, 0), (RectF{0, 0, 0, 0}));
}

// ---- Paint callback, settings and borrowing.

int g_paintCalls = 0;
// Counts its calls and fills the whole width and height it is given; the host's clip is what keeps
// the fill off the margin.
void PaintGreenEverywhere(HWND, GpGraphics* graphics, int width, int height) {
    ++g_paintCalls;
    const BrushPtr brush = MakeSolidBrush(0xFF00FF00);
    gdip::GdipFillRectangle(graphics, brush.get(), 0, 0, float(width), float(height));
}

// The callback set before Attach runs once in the attach's first render. Its green reaches both
// the front buffer and the saved background, while the margin at x 3 stays without green.
TEST_F(HostBackground, ThePaintCallbackDrawsInsideTheFrameIntoTheSavedBackground) {
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    host.SetPaintCallback(&PaintGreenEverywhere);  // before attaching, as the message box does
    g_paintCalls = 0;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x0000FF, 0, 200));
    EXPECT_EQ(g_paintCalls, 1);
    EXPECT_EQ(BackPixel(host, 100, 75), 0xFF00FF00u);
    EXPECT_EQ(testing_support::DibPixel(host.HP_BACKDIB, 100, 75), 0xFF00FF00u);
    EXPECT_EQ(GreenOf(BackPixel(host, 3, 75)), 0);  // the margin stays outside the clip
}

// The shadow colour, corner radius and background drag setters only store values; the buffer
// pixels stay the same until RenderBackground runs. Then the ring at inset 5 takes the red of
// 0x0000FF and the corner changes.
TEST_F(HostBackground, SettingsShowOnlyAtTheNextRender) {
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x404040, 0, 200));
    const std::uint32_t ring = BackPixel(host, 5, 75);
    const std::uint32_t corner = BackPixel(host, 6, 6);
    host.SetShadowColour(0x0000FF);
    EXPECT_EQ(host.CornerRadius(0), 0);
    EXPECT_EQ(host.BackgroundDrag(0), 0);
    EXPECT_EQ(BackPixel(host, 5, 75), ring);
    EXPECT_EQ(BackPixel(host, 6, 6), corner);
    host.RenderBackground(std::nullopt, std::nullopt, kPresentNot);
    EXPECT_GT(RedOf(BackPixel(host, 5, 75)), 0);
    EXPECT_NE(BackPixel(host, 6, 6), corner);
}

// The borrower names the lender's window in the thirteenth place. It takes the lender's picture
// and colour over its own white picture and colour. Destroying the borrower drops its pointer but
// leaves the lender's picture, which the lender still renders at alpha 200.
TEST_F(HostBackground, ABorrowedBackgroundStaysWithItsLender) {
    TestWindow lenderWindow(300, 200, WS_POPUP), borrowerWindow(200, 120, WS_POPUP);
    HostWindow lender;
    ASSERT_TRUE(lender.Attach(lenderWindow.hwnd, payload::WindowBackground(), 0x102030, 0, 200));
    {
        HostWindow borrower;
        ASSERT_TRUE(borrower.Attach(borrowerWindow.hwnd, SolidPicture(10, 10, 0xFFFFFFFF), 0xFFFFFF, 0, 200,
                                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, std::nullopt, lenderWindow.hwnd));
        EXPECT_EQ(borrower.HP_BACKIMAGE, lender.HP_BACKIMAGE);
        EXPECT_EQ(borrower.HP_BACKCOLOUR, 0x102030u);
        DestroyWindow(borrowerWindow.hwnd);
        EXPECT_EQ(borrower.HP_BACKIMAGE, nullptr);
    }
    ASSERT_NE(lender.HP_BACKIMAGE, nullptr);
    EXPECT_EQ(ImageWidth(lender.HP_BACKIMAGE), 665);
    lender.RenderBackground(std::nullopt, std::nullopt, kPresentNot);
    EXPECT_NEAR(BackAlpha(lender, 150, 100), 200, 1);
}

// Once the lender's window is destroyed, the borrower's next render drops the picture pointer but
// keeps the borrowed colour.
TEST_F(HostBackground, APictureBorrowedFromAHostThatWentIsLetGo) {
    TestWindow lenderWindow(300, 200, WS_POPUP), borrowerWindow(200, 120, WS_POPUP);
    HostWindow lender, borrower;
    ASSERT_TRUE(lender.Attach(lenderWindow.hwnd, payload::WindowBackground(), 0x102030, 0, 200));
    ASSERT_TRUE(borrower.Attach(borrowerWindow.hwnd, std::nullopt, std::nullopt, 0, 200, std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                lenderWindow.hwnd));
    ASSERT_EQ(borrower.HP_BACKIMAGE, lender.HP_BACKIMAGE);
    DestroyWindow(lenderWindow.hwnd);  // the lender releases its picture

    // The next render (a resize, say) must not draw the released picture.
    borrower.RenderBackground(std::nullopt, std::nullopt, kPresentNot);
    EXPECT_EQ(borrower.HP_BACKIMAGE, nullptr);
    EXPECT_EQ(borrower.HP_BACKCOLOUR, 0x102030u);
    // The kept colour fills the frame: red 0x30 over green 0x20 over blue 0x10.
    const std::uint32_t inside = BackPixel(borrower, 100, 60);
    EXPECT_NEAR(AlphaOf(inside), 200, 1);
    EXPECT_GT(RedOf(inside), GreenOf(inside));
    EXPECT_GT(GreenOf(inside), BlueOf(inside));
}

// Logs every picture the program disposes and holds its memory until the log ends, so no later
// picture can take a logged address: each address in the log names one picture, and a second
// disposal of the same picture shows as a second entry however the heap is loaded.
class DisposalLog {
public:
    // Swaps the GdipDisposeImage import for Record and points the static active_ at this log,
    // because the replacement is a plain function with no object of its own.
    DisposalLog() : spy_("gdiplus.dll", "GdipDisposeImage", reinterpret_cast<void*>(&Record)) { active_ = this; }
    // Stops logging first, then sorts the addresses and removes duplicates, so each logged picture
    // is disposed exactly once through the saved original.
    ~DisposalLog() {
        active_ = nullptr;
        std::sort(disposed_.begin(), disposed_.end());
        disposed_.erase(std::unique(disposed_.begin(), disposed_.end()), disposed_.end());
        for (GpImage* image : disposed_) Original()(image);
    }
    DisposalLog(const DisposalLog&) = delete;
    DisposalLog& operator=(const DisposalLog&) = delete;

    bool Installed() const { return spy_.Installed(); }
    int Count(GpImage* image) const { return static_cast<int>(std::count(disposed_.begin(), disposed_.end(), image)); }

private:
    using Dispose = decltype(&gdip::GdipDisposeImage);
    // The real disposal function that the spy saved when it replaced the import.
    Dispose Original() const { return reinterpret_cast<Dispose>(spy_.Original()); }
    static Gdiplus::GpStatus WINGDIPAPI Record(GpImage* image) {
        // With no active log, the call reports success and disposes nothing.
        if (!active_) return Gdiplus::Ok;
        active_->disposed_.push_back(image);
        return Gdiplus::Ok;  // freed when the log ends
    }

    // One pointer serves every log, so only one log can be active at a time.
    static inline DisposalLog* active_ = nullptr;
    testing_support::ImportSpy spy_;
    std::vector<GpImage*> disposed_;
};

// With no host on the shared window, the borrower keeps and renders its own picture. When a lender
// attaches later, the borrower's next render switches to the lender's picture and disposes its own
// once. Either way, destroying the borrower leaves exactly one disposal of its own picture and
// none of the lender's.
TEST_F(HostBackground, AnOwnPictureIsReleasedOnceWhateverTheSharedWindowDoes) {
    struct Case {
        const char* name;
        bool lenderComesLater;  // the shared window gets its host after the borrower's first render
    };
    for (const Case c : {Case{"the shared window never has a host", false}, Case{"a lender comes later", true}}) {
        SCOPED_TRACE(c.name);
        const DisposalLog log;  // outlives both hosts, so every disposal of the case is logged
        ASSERT_TRUE(log.Installed());
        TestWindow lenderWindow(300, 200, WS_POPUP), borrowerWindow(200, 120, WS_POPUP);
        HostWindow lender, borrower;
        ASSERT_TRUE(borrower.Attach(borrowerWindow.hwnd, SolidPicture(10, 10, 0xFFFFFFFF), std::nullopt, 0, 200,
                                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, std::nullopt, lenderWindow.hwnd));
        GpImage* const own = borrower.HP_BACKIMAGE;
        ASSERT_NE(own, nullptr);  // no host to lend: the borrower's own bytes count
        if (c.lenderComesLater) {
            ASSERT_TRUE(lender.Attach(lenderWindow.hwnd, payload::WindowBackground(), 0x102030, 0, 200));
            borrower.RenderBackground(std::nullopt, std::nullopt, kPresentNot);
            EXPECT_EQ(borrower.HP_BACKIMAGE, lender.HP_BACKIMAGE);
            EXPECT_EQ(log.Count(own), 1);
        }
        DestroyWindow(borrowerWindow.hwnd);
        EXPECT_EQ(log.Count(own), 1);
        if (c.lenderComesLater) {
            EXPECT_EQ(log.Count(lender.HP_BACKIMAGE), 0);  // still the lender's
            EXPECT_EQ(ImageWidth(lender.HP_BACKIMAGE), 665);
        }
    }
}

// Holds the ID of the thread the paint callback last ran on; zero until it runs.
DWORD g_paintThread = 0;
void RecordPaintThread(HWND, GpGraphics*, int, int) { g_paintThread = GetCurrentThreadId(); }

// RenderBackground called from a worker thread returns true, yet the paint callback runs on the
// test's own thread, which made the window. The colour 0x0000FF lands as red 200: full red at
// alpha 200 in premultiplied form.
TEST_F(HostBackground, ARenderAskedForByAnotherThreadRunsOnTheWindowsThread) {
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x00FF00, 0, 200));
    host.SetPaintCallback(&RecordPaintThread);
    g_paintThread = 0;
    bool result = false;
    RunOnWorker([&] { result = host.RenderBackground(std::nullopt, 0x0000FF, kPresentFadeIn); });
    EXPECT_TRUE(result);
    EXPECT_EQ(g_paintThread, GetCurrentThreadId());
    EXPECT_EQ(RedOf(BackPixel(host, 100, 75)), 200);
    // The fade's timer belongs to the window, so its ticks come and end it.
    PumpUntil([&] { return host.HP_BUSY == 0; }, "the end of the background's fade");
    EXPECT_EQ(host.HP_BUSY, 0);
    EXPECT_EQ(host.HP_FADEALPHA, 255);
}

// ---- Composing the elements.

TEST_F(HostBackground, ElementsAreToldAndComposedOverTheNewBackground) {
    // Five elements: a shown one with a child, one made hidden by the last Make argument 0, and
    // two disabled ones. Of the disabled two, only ownLook answers 0 to EM_QUERYDISABLEDLOOK.
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0));
    testing_support::TestElement shown(0xFFFF0000), child(0xFFFF0000), hidden(0xFFFF0000);
    testing_support::TestElement halfLook(0xFFFF0000), ownLook(0xFFFF0000);
    ASSERT_NE(shown.Make(window.hwnd, {20, 20, 40, 40}), 0u);
    ASSERT_NE(child.Create(shown, {30, 30, 10, 10}, kKindButton, 1), 0u);
    ASSERT_NE(hidden.Make(window.hwnd, {70, 20, 20, 20}, 0), 0u);
    ASSERT_NE(halfLook.Make(window.hwnd, {100, 20, 20, 20}), 0u);
    ASSERT_NE(ownLook.Make(window.hwnd, {130, 20, 20, 20}), 0u);
    // An answer of 0 to the disabled-look query makes the host compose the element at full
    // strength, while halfLook is composed at about half.
    ownLook.answers[EM_QUERYDISABLEDLOOK] = 0;
    halfLook.Disabled(1);
    ownLook.Disabled(1);
    testing_support::PumpMessages();

    struct Case {
        std::optional<int> quiet;
        int told;
    };
    // With quiet absent or 0, each shown element, the child included, gets EM_BACKGROUNDCHANGED
    // once per render; with quiet 1 none does; a hidden element never does.
    for (const Case c : {Case{std::nullopt, 1}, Case{0, 1}, Case{1, 0}}) {
        for (auto* e : {&shown, &child, &hidden, &halfLook, &ownLook}) e->ClearLog();
        host.RenderBackground(std::nullopt, std::nullopt, kPresentNot, c.quiet);
        EXPECT_EQ(shown.Count(EM_BACKGROUNDCHANGED), c.told);
        EXPECT_EQ(child.Count(EM_BACKGROUNDCHANGED), c.told);
        EXPECT_EQ(halfLook.Count(EM_BACKGROUNDCHANGED), c.told);
        EXPECT_EQ(hidden.Count(EM_BACKGROUNDCHANGED), 0);
    }
    EXPECT_EQ(RedOf(BackPixel(host, 40, 40)), 255);
    EXPECT_EQ(RedOf(BackPixel(host, 80, 30)), 0);  // hidden
    // 127 is 255 at half: the look given to a disabled element that did not answer 0.
    EXPECT_NEAR(RedOf(BackPixel(host, 110, 30)), 127, 2);
    EXPECT_EQ(RedOf(BackPixel(host, 140, 30)), 255);
}

// Every non-zero disabled value is disabled: a resize (a background render) must not change how
// a disabled element looks after its own repaint.
TEST_F(HostBackground, ADisabledElementLooksTheSameAfterARenderAsAfterARepaint) {
    // Disabled values 1, 2 and -1 each give the same half-red look after the element's own repaint
    // as after a full render.
    TestWindow window(100, 80, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x000000, 0));
    for (const int disabled : {1, 2, -1}) {
        testing_support::TestElement e(0xFFFF0000);
        ASSERT_NE(e.Make(window.hwnd, {20, 20, 40, 40}), 0u);
        e.Disabled(disabled);
        testing_support::PumpMessages();
        e.Repaint();
        const int afterRepaint = RedOf(BackPixel(host, 40, 40));
        host.RenderBackground(std::nullopt, std::nullopt, kPresentNot);
        EXPECT_EQ(RedOf(BackPixel(host, 40, 40)), afterRepaint) << disabled;
        EXPECT_NEAR(afterRepaint, 127, 2) << disabled;
        // Destroyed and pumped so that the next value starts with no element left over.
        e.Destroy();
        testing_support::PumpMessages();
    }
}

// ---- Fade-in and blur.

TEST_F(HostBackground, TheFadeInTakesFiveTicksThenPresentsAndClearsBusy) {
    // Each tick raises HP_FADEALPHA by 51, so the fifth reaches 51 * 5 = 255. That tick ends busy,
    // frees the fade DC and kills the timer. Only the layered window, at alpha 200, gets a fade DC
    // and any presents; with -1 there are none.
    for (const int alpha : {200, -1}) {
        SCOPED_TRACE(alpha);
        const bool layered = alpha != -1;
        TestWindow window(200, 150, WS_POPUP);
        HostWindow host;
        ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x00FF00, 0, alpha));
        const testing_support::LayeredPresentCounter presents;
        ASSERT_TRUE(presents.Installed());

        host.RenderBackground(std::nullopt, 0xFF0000, kPresentFadeIn);
        EXPECT_EQ(host.HP_BUSY, 1);
        EXPECT_EQ(host.HP_FADEDC != nullptr, layered);
        EXPECT_EQ(presents.Count(), 0);
        // A timer that is not this host's fade changes nothing.
        HostWindow::FadeTimerProc(window.hwnd, WM_TIMER, host.Self() + 1, 0);
        EXPECT_EQ(host.HP_FADEALPHA, 0);
        for (int tick = 1; tick <= 4; ++tick) {
            HostWindow::FadeTimerProc(window.hwnd, WM_TIMER, host.Self(), 0);
            EXPECT_EQ(host.HP_FADEALPHA, 51 * tick);
            EXPECT_EQ(host.HP_BUSY, 1);
        }
        HostWindow::FadeTimerProc(window.hwnd, WM_TIMER, host.Self(), 0);
        EXPECT_EQ(host.HP_FADEALPHA, 255);
        EXPECT_EQ(host.HP_BUSY, 0);
        EXPECT_EQ(host.HP_FADEDC, nullptr);
        // KillTimer fails because the last tick already killed the timer with that ID.
        EXPECT_FALSE(KillTimer(window.hwnd, host.Self()));  // already gone
        // A layered window shows the snapshot before each tick and the new look at the end.
        EXPECT_EQ(presents.Count(), layered ? 6 : 0);
    }
}

// Here the ticks come from the real timer through the message loop, not from direct calls to the
// timer procedure.
TEST_F(HostBackground, TheFadeRunsFromTheMessageLoop) {
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x00FF00, 0, 200));
    host.RenderBackground(std::nullopt, std::nullopt, kPresentFadeIn);
    PumpUntil([&] { return host.HP_BUSY != 1; }, "the end of the background's fade");
    EXPECT_EQ(host.HP_BUSY, 0);
    EXPECT_EQ(host.HP_FADEALPHA, 255);
}

// After one tick, destroying the window frees the fade's DC and bitmap and clears busy.
TEST_F(HostBackground, AWindowDestroyedMidFadeTakesTheFadeWithIt) {
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x00FF00, 0, 200));
    host.RenderBackground(std::nullopt, std::nullopt, kPresentFadeIn);
    HostWindow::FadeTimerProc(window.hwnd, WM_TIMER, host.Self(), 0);
    ASSERT_NE(host.HP_FADEDC, nullptr);
    DestroyWindow(window.hwnd);
    EXPECT_EQ(host.HP_FADEDC, nullptr);
    EXPECT_EQ(host.HP_FADEDIB, nullptr);
    EXPECT_EQ(host.HP_BUSY, 0);
}

// EnableBlurBehind is refused both with kFrameNone as the frame and with -1 as the alpha.
TEST_F(HostBackground, BlurBehindDoesNothingWhereItDoesNotApply) {
    TestWindow window(200, 150, WS_POPUP);
    HostWindow host;
    ASSERT_TRUE(host.Attach(window.hwnd, std::nullopt, 0x00FF00, 0, 200, std::nullopt, 7, std::nullopt,
                            std::nullopt, std::nullopt, true));
    EXPECT_FALSE(EnableBlurBehind(window.hwnd, 6, 6, 195, 145, 6, kFrameNone, 0));
    EXPECT_FALSE(EnableBlurBehind(window.hwnd, 6, 6, 195, 145, 6, 7, -1));
    // Wherever the compositor says no (as under this Wine), the render is unharmed.
    host.RenderBackground(std::nullopt, 0x0000FF, kPresentAtOnce);
    // Alpha 200 and red 200 show that the render with 0x0000FF went through at the premultiplied
    // background alpha.
    EXPECT_EQ(BackAlpha(host, 100, 75), 200);
    EXPECT_EQ(RedOf(BackPixel(host, 100, 75)), 200);
}

}  // namespace
