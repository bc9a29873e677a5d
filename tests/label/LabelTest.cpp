/*
 * Tests the toolkit's Label on a test host window. The tests cover creation with default and
 * custom fonts, where the text is laid out, when the label repaints or cross-fades, and how
 * outlines, gradients, focus and the installer's shadowed caption are drawn. A last test checks
 * that setters called off the window's thread run on it. ProbeLabel records each paint's layout
 * rectangle and the measurement seen at create time. Pixel checks read the label's own bitmap
 * after flushing its graphics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/HostFixture.h"
#include "tests/support/InstallerLook.h"
#include "tests/support/PaintCounting.h"
#include "tests/support/Worker.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/StringFormat.h"
#include "toolkit/draw/Pixels.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/startup/Fonts.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace testing_support;

namespace {

// A label that counts its paints and keeps the layout rectangle of the last text it drew.
class ProbeLabel : public testing_support::PaintCounting<Label> {
public:
    RectF layout;
    int created = 0;
    // Keeps the rectangle handed to the paint hook, which is where the text is laid out.
    void PaintHook(RectF& rect) override { layout = rect; }
    // Copies measuredHeight when the create hook runs, which shows that measuring happens before
    // the hook.
    void OnCreateHook() override { created = measuredHeight; }
};

Argb BitmapPixel(const Element& element, int x, int y) {
    // Pending drawing is flushed first, so the read sees everything drawn so far.
    FlushGraphics(element.EP_GRAPHICS);
    return GetPixelArgb(element.EP_BITMAP, x, y);
}

struct Ink {
    // Left and top start far beyond any element, and right and bottom start at -1, so the first
    // passing pixel sets all four. With no match, count stays 0 and the box stays inverted.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};
// The box of the label's pixels that pass the test (ARGB, not premultiplied).
template <class Test>
Ink InkOf(const Element& element, Test test) {
    Ink ink;
    FlushGraphics(element.EP_GRAPHICS);
    // The scan covers the truncated width and height, that is, every whole pixel of the element.
    for (int y = 0; y < Trunc(element.EP_RECT.height); ++y)
        for (int x = 0; x < Trunc(element.EP_RECT.width); ++x)
            if (test(GetPixelArgb(element.EP_BITMAP, x, y))) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}
// These helpers take channels out of 0xAARRGGBB values.
int Alpha(Argb p) { return static_cast<int>(p >> 24); }
int Red(Argb p) { return static_cast<int>(p >> 16 & 0xFF); }
int Blue(Argb p) { return static_cast<int>(p & 0xFF); }

class LabelTest : public ::testing::Test {
protected:
    TestHost host{300, 260};
    ProbeLabel label;

    // InitToolkit must return 0 before any test can go on.
    void SetUp() override { ASSERT_EQ(InitToolkit(), 0); }
    void TearDown() override {
        // The label is destroyed and the queue drained, so nothing the label posted reaches the
        // next test.
        label.Destroy();
        testing_support::DrainQueue();
    }
    // The transition timer's id is the label's handle plus one. KillTimer succeeds only when that
    // timer exists and also stops it, so each check ends a running transition.
    bool TransitionRunning() { return KillTimer(host.window, label.GetHandle() + 1) != 0; }
};

TEST_F(LabelTest, CreateTakesTheDefaultsAndMeasures) {
    // On success, Create returns the label's own handle value.
    ASSERT_EQ(label.Create(host.window, 10, 10, 120, 30, "Setup"), label.Self());
    EXPECT_EQ(label.EP_KIND, kKindLabel);
    EXPECT_EQ(label.EP_INTERACTIVE, 0);
    EXPECT_EQ(label.font, DefaultFont()) << "no font arguments: the shared font itself";
    EXPECT_EQ(label.TextColour(), ColourToArgb(0, 210));
    EXPECT_EQ(label.GradientMode(), 0);
    EXPECT_EQ(label.VerticalAlign(), kLabelMiddle);
    EXPECT_EQ(label.Align(), 0);
    EXPECT_EQ(label.Trimming(), 0);
    EXPECT_EQ(label.FormatFlags(), kFormatNoWrap);
    EXPECT_EQ(label.Text(), "Setup");
    EXPECT_GT(label.measuredWidth, 0);
    EXPECT_GT(label.measuredHeight, 0);
    EXPECT_EQ(label.created, label.measuredHeight) << "the create hook sees the first measurement";
    EXPECT_GT(label.paints, 0);

    // The label's own font when any font argument is given; a family that does not exist falls
    // back to the default font's.
    ProbeLabel sized;
    sized.Create(host.window, 10, 50, 120, 30, "Setup", {.fontName = "No Such Family", .fontSize = 20});
    EXPECT_NE(sized.font, DefaultFont());
    EXPECT_EQ(sized.FontSize(), 20);
    EXPECT_EQ(sized.FontName(), label.FontName());
    EXPECT_GT(sized.measuredHeight, label.measuredHeight);
    sized.Destroy();
    // Destroy releases the label's own font and format and clears its text.
    EXPECT_EQ(sized.font, nullptr);
    EXPECT_EQ(sized.Format(), nullptr) << "the format goes with the label";
    EXPECT_TRUE(sized.text.empty());
}

TEST_F(LabelTest, LayoutFollowsTheVerticalAlignment) {
    label.Create(host.window, 10, 10, 120, 40, "Setup");
    const int h = label.measuredHeight;
    ASSERT_GT(h, 0);
    struct Case {
        int align;
        int y;
    };
    // For a 40-high label with h = 16: top gives 4; middle gives 2 + (40 - 4 - 16) / 2 = 12;
    // bottom gives 40 - 4 - 16 = 20. The unknown value 9 falls back to 2. Every layout keeps x 2
    // and width 116.
    const Case cases[] = {{kLabelTop, 4}, {kLabelMiddle, 2 + (40 - 4 - h) / 2}, {kLabelBottom, 40 - 4 - h}, {9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        label.VerticalAlign(c.align);
        EXPECT_EQ(label.layout, (RectF{2, static_cast<float>(c.y), 116, static_cast<float>(h)}));
    }
    // Wrapped text starts at the top and may run one line past the bottom, cut by the clip.
    label.WordWrap(1);
    EXPECT_EQ(label.FormatFlags(), kFormatWrapFlags);
    EXPECT_EQ(label.layout.y, 2);
    EXPECT_GT(label.layout.height, 40);
    EXPECT_EQ(label.measuredHeight, h) << "wrapping keeps the last measurement";
    // 0x1 is set as an extra flag first, so WordWrap(0) can be seen to drop it.
    label.FormatFlags(0x1);
    label.WordWrap(0);
    EXPECT_EQ(label.FormatFlags(), kFormatNoWrap) << "unwrapping replaces other flags";
}

TEST_F(LabelTest, SameTextRepaintsOnlyWithATransition) {
    label.Create(host.window, 10, 10, 120, 30, "Setup");
    const int width = label.measuredWidth;
    label.paints = 0;
    // Setting the same text returns it with no paint and no timer started.
    EXPECT_EQ(label.Text("Setup"), "Setup");
    EXPECT_EQ(label.paints, 0);
    EXPECT_FALSE(TransitionRunning());

    label.Text("Setup longer");
    EXPECT_EQ(label.paints, 1);
    EXPECT_GT(label.measuredWidth, width);
    EXPECT_FALSE(TransitionRunning()) << "no transition asked for";

    label.paints = 0;
    // Passing options with an effect starts a cross-fade even for unchanged text; effect 0 takes 5
    // frames 60 ms apart.
    label.Text("Setup longer", {.effect = 0});
    EXPECT_EQ(label.paints, 1);
    EXPECT_EQ(label.textTransitionPending, 1);
    EXPECT_EQ(label.EP_TRANSITION_FRAMES, 5);
    EXPECT_EQ(label.EP_TRANSITION_INTERVAL, 60);
    EXPECT_TRUE(TransitionRunning()) << "the same text cross-fades all the same";

    // The transition is ended by message directly, because the TransitionRunning call above has
    // already killed its timer.
    label.SendElementMessage(EM_TRANSITIONEND);
    EXPECT_EQ(label.textTransitionPending, 0);
    EXPECT_EQ(label.EP_TRANSITION_FRAMES, 0);
    EXPECT_EQ(label.EP_TRANSITION_INTERVAL, 0);
    label.TextColour(ColourToArgb(0xFF));
    EXPECT_FALSE(TransitionRunning()) << "after it ends, repaints are immediate";

    // The effect, frames and interval given are kept as they are, and the new text reads back at
    // once while the slide runs.
    label.TextW(L"Slide", {.effect = 4, .frames = 3, .interval = 40});
    EXPECT_EQ(label.EP_TRANSITION_EFFECT, 4);
    EXPECT_EQ(label.EP_TRANSITION_FRAMES, 3);
    EXPECT_EQ(label.EP_TRANSITION_INTERVAL, 40);
    EXPECT_TRUE(TransitionRunning());
    EXPECT_EQ(label.Text(), "Slide");
}

TEST_F(LabelTest, InstallersLabelIsCentredWithAShadowInTheContrastingColour) {
    struct Case {
        const char* what;
        std::uint32_t background;
        bool white;
    };
    // On black, white glyphs with a dark halo are looked for; on white, dark glyphs with a light
    // halo.
    const Case cases[] = {{"dark background", 0x000000, true}, {"light background", 0xFFFFFF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.host.HP_BACKCOLOUR = c.background;
        // The label has the size of the installer's directory caption but sits 100 pixels higher
        // to fit the 260-high host.
        ASSERT_NE(label.Create(host.window, 36, 276 - 100, 80, 24, "安装目录", DirectoryLabelOptions()), 0u);
        // The glyphs: the drawn colour at the text colour's alpha.
        const Ink glyphs = InkOf(label, [&](Argb p) {
            return Alpha(p) > 150 && (c.white ? Red(p) > 200 && Blue(p) > 200 : Red(p) < 60 && Blue(p) < 60);
        });
        ASSERT_GT(glyphs.count, 20);
        // 40 and 12 are half of the label's 80 by 24, with 3 pixels of tolerance.
        EXPECT_NEAR((glyphs.left + glyphs.right) / 2.0, 40, 3) << "centred across";
        EXPECT_NEAR((glyphs.top + glyphs.bottom) / 2.0, 12, 3) << "centred down";
        // Even the middle of the glyphs is not opaque: its alpha stays at or below 201.
        EXPECT_LE(Alpha(BitmapPixel(label, (glyphs.left + glyphs.right) / 2, 12)), 201);
        // The shadow: a faint halo in the other colour beside the glyphs.
        const Ink halo = InkOf(label, [&](Argb p) {
            // Faint pixels, with alpha from 1 to 119 in the opposite shade, count as halo.
            return Alpha(p) > 0 && Alpha(p) < 120 && (c.white ? Red(p) < 100 : Red(p) > 150);
        });
        EXPECT_GT(halo.count, 0);
        label.Destroy();
    }
}

TEST_F(LabelTest, BordersAndGradientsAreDrawnAsAsked) {
    struct Case {
        const char* what;
        LabelOptions options;
        bool edge;    // something at the left edge (0, 10)
        bool inside;  // something at (20, 10), where no text lies
    };
    // Border values 3 and 4 and a colour value draw only an outline. A gradient start and end fill
    // the label, so (20, 10) is painted too. Mode -1, or 9, draws nothing even with a start
    // colour.
    const Case cases[] = {
        {"nothing", {}, false, false},
        {"grey outline", {.border = 3}, true, false},
        {"dashed outline", {.border = 4}, true, false},
        {"red outline", {.border = ColourToArgb(0xFF)}, true, false},
        {"gradient", {.gradientStart = ColourToArgb(0xFF0000), .gradientEnd = ColourToArgb(0xFF00)}, true, true},
        {"no gradient", {.gradientMode = -1, .gradientStart = ColourToArgb(0xFF0000)}, false, false},
        {"a gradient mode GDI+ has not", {.gradientMode = 9, .gradientStart = ColourToArgb(0xFF0000)}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is empty, so any painted pixel comes from the border or gradient alone.
        label.Create(host.window, 10, 10, 60, 20, "", c.options);
        EXPECT_EQ(Alpha(BitmapPixel(label, 0, 10)) > 0, c.edge);
        EXPECT_EQ(Alpha(BitmapPixel(label, 20, 10)) > 0, c.inside);
        label.Destroy();
    }
    label.Create(host.window, 10, 10, 60, 20, "", {.border = ColourToArgb(0xFF)});
    EXPECT_GT(Red(BitmapPixel(label, 0, 10)), 200) << "the outline is red";
}

TEST_F(LabelTest, FocusRepaintsAndShowsOnlyOnAnInteractiveLabel) {
    label.Create(host.window, 10, 10, 60, 20, "Setup");
    label.paints = 0;
    // The host's key focus points at the label before EM_SETFOCUS and is cleared before
    // EM_KILLFOCUS.
    host.host.HP_KEYFOCUS = label.GetHandle();
    label.SendElementMessage(EM_SETFOCUS);
    // A label that is not interactive ignores focus and does not repaint.
    EXPECT_EQ(label.paints, 0);
    label.Interactive(1);
    label.SendElementMessage(EM_SETFOCUS);
    EXPECT_EQ(label.paints, 1);
    // The top-left pixels lie above the vertically centred text, so any paint there comes from the
    // focus cue.
    EXPECT_GT(Alpha(BitmapPixel(label, 0, 0)) + Alpha(BitmapPixel(label, 1, 0)), 0) << "focus cue";
    host.host.HP_KEYFOCUS = 0;
    label.SendElementMessage(EM_KILLFOCUS);
    EXPECT_EQ(label.paints, 2);
    EXPECT_EQ(Alpha(BitmapPixel(label, 0, 0)) + Alpha(BitmapPixel(label, 1, 0)), 0);
}

TEST_F(LabelTest, MeasurementFollowsTextFontAndSizeButNotFormatSettings) {
    label.Create(host.window, 10, 10, 200, 30, "Setup");
    const int width = label.measuredWidth;
    // Trimming and alignment change only how text is drawn, so measuredWidth does not change.
    label.Trimming(1);
    label.Align(2);
    EXPECT_EQ(label.Align(), 2);
    EXPECT_EQ(label.Trimming(), 1);
    EXPECT_EQ(label.measuredWidth, width);
    label.FontSize(24);
    EXPECT_GT(label.measuredWidth, width);
    EXPECT_EQ(label.FontStyle(1), 1);
    EXPECT_EQ(label.FontSize(), 24) << "a new style keeps the size";
    label.Font(DefaultFont());
    EXPECT_EQ(label.measuredWidth, width) << "back on the shared font";
    label.Destroy();
    EXPECT_NE(DefaultFont(), nullptr) << "the shared font survives";
    EXPECT_EQ(GetFontFamilyName(DefaultFont()).empty(), false);
}

TEST_F(LabelTest, SettersFromAWorkerRunOnTheWindowsThread) {
    label.Create(host.window, 10, 10, 120, 30, "Setup");
    label.paints = 0;
    std::string text;
    // Both setters and the getter run on a worker thread while this thread owns the window.
    testing_support::RunOnWorker([&] {
        label.TextColour(ColourToArgb(0xFF));
        label.Text("Installing");
        text = label.Text();
    });
    EXPECT_EQ(text, "Installing");
    // Each setter painted once, and paintThread shows the paints ran on this test thread, not on
    // the worker.
    EXPECT_EQ(label.paints, 2);
    EXPECT_EQ(label.paintThread, GetCurrentThreadId());
}

}  // namespace
