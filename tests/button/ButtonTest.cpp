/*
 * Tests the toolkit's Button through a real host window: InputHost supplies the window and its
 * input, and each test creates a ProbeButton on it, which TearDown destroys. ProbeButton records
 * the state, fade frames and text rectangle of every paint, so a test can follow the look a
 * sequence of messages produced. The pixel helpers flush the element's graphics before reading its
 * bitmap, so what they see includes the latest paint. Access keys are checked by searching the
 * host's key table for the button's handle, and a message callback counts key registrations
 * through a global counter that SetUp resets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/InputHost.h"
#include "tests/support/PaintCounting.h"
#include "tests/support/Worker.h"
#include "toolkit/controls/Button.h"
#include "toolkit/draw/Pixels.h"
#include "toolkit/element/Composition.h"
#include "toolkit/startup/Fonts.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using testing_support::InputHost;

namespace {

// A button that keeps what each paint laid out.
class ProbeButton : public testing_support::PaintCounting<Button> {
public:
    // One paint's record: the state it was asked to draw, the fade frames at that moment, and the
    // text rectangle it was handed.
    struct Painted {
        int state;
        int frames;  // the transition frames set when it painted
        RectF text;
    };
    // Appended in paint order; tests that need only a later sequence clear it first.
    std::vector<Painted> painted;

    // The rectangle is copied into the record before Button's own hook runs, so the record keeps
    // the layout the hook received.
    int PaintContentHook(PaintContext& context, int paintState, RectF& textRect, RectF& iconRect) override {
        painted.push_back({paintState, EP_TRANSITION_FRAMES, textRect});
        return Button::PaintContentHook(context, paintState, textRect, iconRect);
    }
};

// Flushes first so pending drawing reaches the bitmap, then reads row by row over the truncated
// size. Two results are equal only if every pixel matches in the same order.
std::vector<Argb> BitmapPixels(const Element& element) {
    FlushGraphics(element.EP_GRAPHICS);
    std::vector<Argb> pixels;
    for (int y = 0; y < Trunc(element.EP_RECT.height); ++y)
        for (int x = 0; x < Trunc(element.EP_RECT.width); ++x) pixels.push_back(GetPixelArgb(element.EP_BITMAP, x, y));
    return pixels;
}

// The top byte of an ARGB pixel is its alpha, so 0 means nothing was drawn there.
int AlphaAt(const Element& element, int x, int y) {
    FlushGraphics(element.EP_GRAPHICS);
    return static_cast<int>(GetPixelArgb(element.EP_BITMAP, x, y) >> 24);
}

// The text's pixels in a button's bitmap: red ones with their columns, and white ones.
constexpr Argb kRed = ColourToArgb(0x0000FF, 200);
// left starts far past any real column and right at -1, so the first red pixel sets both; with no
// red ink, right - left stays negative.
struct TextInk {
    int red = 0, white = 0;
    int left = 1 << 20, right = -1;
};
// A 2-pixel margin on each side is skipped so the border's pixels are not counted as text.
TextInk InkOf(const Element& element) {
    FlushGraphics(element.EP_GRAPHICS);
    TextInk ink;
    for (int y = 2; y < Trunc(element.EP_RECT.height) - 2; ++y)
        for (int x = 2; x < Trunc(element.EP_RECT.width) - 2; ++x) {
            const Argb p = GetPixelArgb(element.EP_BITMAP, x, y);
            const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF);
            // A pixel counts as red when red exceeds green by more than 60, e.g. r 200 with g 40;
            // grey or white pixels have r close to g and are not counted.
            if (r - g > 60) {
                ++ink.red;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
            ink.white += g > 245;
        }
    return ink;
}

// The access-key entry the host keeps for an element; nullptr when it has none.
const AccessKeyEntry* EntryOf(const HostWindow& host, Handle element) {
    // Linear search; the first entry for the element is returned.
    const auto& table = host.HP_ACCESSKEYTABLE;
    const auto entry = std::find_if(table.begin(), table.end(), [&](const AccessKeyEntry& e) { return e.element == element; });
    return entry == table.end() ? nullptr : &*entry;
}

// A plain function cannot carry state, so the count lives here and SetUp sets it back to 0 for
// each test.
int registrations = 0;
// Counts only EM_REGISTERACCESSKEY and gives -1 for every message it sees.
LRESULT CountRegistrations(HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == EM_REGISTERACCESSKEY) ++registrations;
    return -1;
}

class ButtonTest : public ::testing::Test {
protected:
    InputHost input;
    ProbeButton button;

    void SetUp() override { registrations = 0; }
    // Destroyed here rather than left to the destructor, while the host it was created on still
    // exists.
    void TearDown() override { button.Destroy(); }
    HWND Window() const { return input.window.hwnd; }
};

TEST_F(ButtonTest, CreateTakesTheDefaults) {
    // Create hands back the element's own handle, the same value Self() gives.
    ASSERT_EQ(button.Create(Window(), 20, 20, 100, 30, "OK"), button.Self());
    EXPECT_EQ(button.EP_KIND, kKindButton);
    EXPECT_EQ(button.textColour, ColourToArgb(0, 210));
    EXPECT_EQ(button.font, DefaultFont()) << "no font arguments: the shared font itself";
    EXPECT_EQ(button.textEffect, 0);
    EXPECT_EQ(button.effectColour, 0u);
    EXPECT_EQ(button.cornerRadius, input.host.HP_CORNERRADIUS);
    EXPECT_EQ(button.EP_VISIBLE, 1);
    EXPECT_EQ(button.EP_INTERACTIVE, 1);
    EXPECT_EQ(button.EP_TRANSITION_INTERVAL, 60);
    EXPECT_EQ(button.EP_TRANSITION_FRAMES, 0);
    EXPECT_EQ(button.state, kButtonNormal);
    // PaintCounting counts the paints, so 1 means exactly one paint took place during Create.
    EXPECT_EQ(button.paints, 1) << "painted before Create returns";
    EXPECT_EQ(button.Format() != nullptr, true);
    EXPECT_EQ(button.Text(), "OK");

    // Under an element there is no host radius to take.
    ProbeButton child;
    // Its parent is the button rather than the window, which is what gives it radius 0.
    ASSERT_NE(child.Create(button, 2, 2, 40, 20, "x"), 0u);
    EXPECT_EQ(child.cornerRadius, 0);
    child.Destroy();
}

TEST_F(ButtonTest, OneFontArgumentMakesANewFontOfTheDefaultFamily) {
    // Each case sets one font field and leaves the other at its default; the second case shows the
    // default size is 12.
    const struct {
        ButtonOptions options;
        int size, style;
    } cases[] = {{{.fontSize = 14}, 14, 0}, {{.fontStyle = 1}, 12, 1}};
    for (const auto& c : cases) {
        ProbeButton made;
        ASSERT_NE(made.Create(Window(), 0, 0, 80, 24, "A", c.options), 0u);
        EXPECT_NE(made.font, DefaultFont());
        EXPECT_EQ(made.FontName(), GetFontFamilyName(DefaultFont()));
        EXPECT_EQ(made.FontSize(), c.size);
        EXPECT_EQ(made.FontStyle(), c.style);
        made.Destroy();
    }
}

struct AccessKeyCase {
    const char* text;
    int key;  // 0: no entry
};

class ButtonAccessKey : public ButtonTest, public ::testing::WithParamInterface<AccessKeyCase> {};

TEST_P(ButtonAccessKey, TheByteAfterTheFirstAmpersandIsRegistered) {
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, GetParam().text), 0u);
    const AccessKeyEntry* entry = EntryOf(input.host, button.Self());
    // A key of 0 in the case table means the text must leave no entry at all.
    if (GetParam().key == 0) {
        EXPECT_EQ(entry, nullptr);
    } else {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->key, static_cast<std::uint32_t>(GetParam().key));
    }
}

// Worked cases: "&Yes" registers 'Y', which is 89. "abc&" has no byte after its ampersand, so it
// registers nothing. For "&确定" the byte 0xC8 is 200, which as a signed char is 200 - 256 = -56;
// the uint32 cast in the test then compares 0xFFFFFFC8.
INSTANTIATE_TEST_SUITE_P(Texts, ButtonAccessKey,
                         ::testing::Values(AccessKeyCase{"&Yes", 89}, AccessKeyCase{"abc", 0},
                                           AccessKeyCase{"abc&", 0},
                                           // "&&" is no escape: the second "&" is the key.
                                           AccessKeyCase{"&&x", '&'}, AccessKeyCase{"否(&N)", 'N'},
                                           // 确 is C8 B7 in GBK: its lead byte, signed.
                                           AccessKeyCase{"&确定", -56}));

TEST_F(ButtonTest, TheAccessKeyClicksTheButton) {
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, "&Yes"), 0u);
    // The key was registered as 'Y' but a lower-case 'y' is sent, so the click is expected to
    // follow whatever the case.
    EXPECT_EQ(input.Send(WM_SYSCHAR, 'y'), 0) << "used";
    const auto clicks = InputHost::CallsOf(testing_support::Event::kClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].element, button.Self());
    EXPECT_EQ(clicks[0].kind, kKindButton);
}

TEST_F(ButtonTest, ANewTextRegistersItsKeyAndTheSameTextChangesNothing) {
    // Installed before Create so that the registration Create makes is counted as well.
    input.host.SetMessageCallback(&CountRegistrations);
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, "&Yes"), 0u);
    EXPECT_EQ(registrations, 1);

    // A different text registers its key again and updates the entry.
    EXPECT_EQ(button.Text("&No"), "&No");
    EXPECT_EQ(registrations, 2);
    EXPECT_EQ(EntryOf(input.host, button.Self())->key, static_cast<std::uint32_t>('N'));
    const int paints = button.paints;

    // Setting the same text again, whether narrow or wide, must cause neither a registration nor a
    // repaint.
    EXPECT_EQ(button.Text("&No"), "&No");
    EXPECT_EQ(button.TextW(L"&No"), L"&No");
    EXPECT_EQ(registrations, 2);
    EXPECT_EQ(button.paints, paints);

    // A text without a key removes the entry.
    button.TextW(L"Close");
    // Even a text with no key registers once more, and that registration removes the entry.
    EXPECT_EQ(registrations, 3);
    EXPECT_EQ(EntryOf(input.host, button.Self()), nullptr);
}

TEST_F(ButtonTest, FromAnotherThreadTheTextChangesOnTheWindowsThread) {
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, "&Yes"), 0u);
    // The text is set from a worker thread, but the paint is expected on this test's thread, the
    // one that made the window.
    testing_support::RunOnWorker([&] { button.Text("&Go"); });
    EXPECT_EQ(button.paintThread, GetCurrentThreadId());
    EXPECT_EQ(EntryOf(input.host, button.Self())->key, static_cast<std::uint32_t>('G'));
}

TEST_F(ButtonTest, EnterPressReleaseLeave) {
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, "Go"), 0u);
    button.painted.clear();
    // (50, 30) lies inside the button's 20..120 by 20..50 area; (250, 150) further down lies
    // outside it.
    input.Mouse(WM_MOUSEMOVE, 50, 30);
    // The fade's end, which its timer would bring.
    DispatchElementMessage(button.Self(), EM_TRANSITIONEND);
    input.Mouse(WM_LBUTTONDOWN, 50, 30);
    input.Mouse(WM_LBUTTONUP, 50, 30);
    input.Mouse(WM_MOUSEMOVE, 250, 150);

    std::vector<std::pair<int, int>> seen;  // state, fade frames
    for (const auto& p : button.painted) seen.emplace_back(p.state, p.frames);
    // Entering fades in over 4 frames. Pressing paints Focused and then Pressed, and releasing
    // paints Hot, all without a fade. Leaving fades back to Normal.
    const std::vector<std::pair<int, int>> expected{
        {kButtonHot, 4}, {kButtonFocused, 0}, {kButtonPressed, 0}, {kButtonHot, 0}, {kButtonNormal, 4}};
    EXPECT_EQ(seen, expected) << "entering and leaving fade, the rest changes at once";
    ASSERT_EQ(button.painted.size(), expected.size());
    // Pressed: the text one pixel right and down.
    EXPECT_EQ(button.painted[2].text.x, button.painted[1].text.x + 1);
    EXPECT_EQ(button.painted[2].text.y, button.painted[1].text.y + 1);
    EXPECT_EQ(InputHost::CallsOf(testing_support::Event::kClick).size(), 1u);
}

TEST_F(ButtonTest, ANonInteractiveButtonKeepsItsLookOnPressButNotOnHover) {
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, "Go"), 0u);
    // With interaction off, a press leaves the state as it is, but entering and leaving still
    // switch between Hot and Normal.
    button.Interactive(0);
    const struct {
        UINT msg;
        int state;
    } steps[] = {{WM_LBUTTONDOWN, kButtonNormal}, {WM_LBUTTONUP, kButtonNormal}, {EM_MOUSEENTER, kButtonHot},
                 {WM_LBUTTONDOWN, kButtonHot}, {EM_MOUSELEAVE, kButtonNormal}};
    for (const auto& step : steps) {
        DispatchElementMessage(button.Self(), step.msg);
        EXPECT_EQ(button.state, step.state) << step.msg;
    }
}

TEST_F(ButtonTest, AStateOutsideTheLookTableIsDrawnAsNormal) {
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, ""), 0u);
    // An empty text means the bitmap shows only the button's look for each state.
    button.Paint(kButtonNormal);
    const std::vector<Argb> normal = BitmapPixels(button);
    for (const int state : {4, 7, -2, 1000}) {
        button.Paint(state);
        EXPECT_EQ(BitmapPixels(button), normal) << state;
    }
    button.Paint(kButtonFaint);
    EXPECT_NE(BitmapPixels(button), normal) << "-1 has a look of its own";
}

TEST_F(ButtonTest, AnyCornerRadiusButZeroRoundsTheCornersAlike) {
    // 0 gives square corners, while 1 and 7 should give identical rounded pixels.
    const std::vector<int> radii{0, 1, 7};
    std::vector<std::vector<Argb>> looks;
    std::vector<int> cornerAlpha;
    for (const int radius : radii) {
        ProbeButton made;
        ASSERT_NE(made.Create(Window(), 0, 0, 60, 24, "", {.cornerRadius = radius}), 0u);
        looks.push_back(BitmapPixels(made));
        cornerAlpha.push_back(AlphaAt(made, 0, 0));
        made.Destroy();
    }
    EXPECT_GT(cornerAlpha[0], 0) << "square: the outer border reaches the corner";
    // Once the corners are rounded, the corner pixel is left fully transparent.
    EXPECT_EQ(cornerAlpha[1], 0);
    EXPECT_EQ(cornerAlpha[2], 0);
    EXPECT_EQ(looks[1], looks[2]);
}

TEST_F(ButtonTest, TheFocusCueShowsOnlyWithTheKeyboardFocusInEveryState) {
    // Square corners keep row 2 straight across its whole width, so the cue's dashes are the only
    // thing that changes there.
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, "", {.cornerRadius = 0}), 0u);
    testing_support::TestElement other;
    // A second element to which the keyboard focus can move away from the button.
    testing_support::MakeElement(other, Window(), {200, 100, 20, 20});
    // Row 2, where the dashed cue runs along the top.
    const auto cueRow = [&](int state) {
        button.Paint(state);
        std::vector<int> alphas;
        // Columns 2 to 97, 96 alpha values, compared state by state against the unfocused paint.
        for (int x = 2; x < 98; ++x) alphas.push_back(AlphaAt(button, x, 2));
        return alphas;
    };
    const std::vector<int> states{kButtonNormal, kButtonPressed, kButtonFocused};
    std::vector<std::vector<int>> plain;
    for (const int state : states) plain.push_back(cueRow(state));

    input.host.SetFocus(button.Self(), true);
    ASSERT_EQ(input.host.HP_KEYFOCUS, button.Self());
    for (size_t i = 0; i < states.size(); ++i) EXPECT_NE(cueRow(states[i]), plain[i]) << states[i];

    input.host.SetFocus(other.Self(), true);
    for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(cueRow(states[i]), plain[i]) << states[i];
    other.Destroy();
}

TEST_F(ButtonTest, OnlyAPlainButtonRepaintsWhenTheBackgroundChanges) {
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, "Go"), 0u);
    const struct {
        int kind;
        int paints;
    } cases[] = {{kKindButton, 1}, {kKindGlowButton, 0}};
    for (const auto& c : cases) {
        // The kind is changed on the live button, so the same button is checked as a plain button
        // and as a glow button.
        button.EP_KIND = c.kind;
        const int before = button.paints;
        DispatchElementMessage(button.Self(), EM_BACKGROUNDCHANGED);
        EXPECT_EQ(button.paints - before, c.paints) << c.kind;
    }
}

TEST_F(ButtonTest, AutoContrastDrawsWhiteTextOverADarkBackground) {
    // The host's background colour is a dark blue; the text colour is red.
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, "WWWW",
                            {.textColour = kRed, .fontSize = 16, .cornerRadius = 0}),
              0u);
    // Before AutoContrast the red text shows and no near-white pixel does.
    const TextInk red = InkOf(button);
    EXPECT_GT(red.red, 0);
    EXPECT_EQ(red.white, 0);
    button.AutoContrast(1);
    const TextInk white = InkOf(button);
    EXPECT_EQ(white.red, 0);
    EXPECT_GT(white.white, 0);
}

TEST_F(ButtonTest, TheWholeTextIsDrawnEvenWhereItsMeasureIsTight) {
    // The installer's start button: its text fills the measured rectangle to the last pixel.
    const ButtonOptions style{.textColour = kRed, .fontName = "微软雅黑", .fontSize = 14, .fontStyle = 1};
    // A single character first gives the width of one glyph's ink.
    ASSERT_NE(button.Create(Window(), 20, 20, 100, 30, "装", style), 0u);
    const TextInk one = InkOf(button);
    ASSERT_GT(one.red, 0) << "a single character is drawn";
    button.Text("开始安装");
    const TextInk four = InkOf(button);
    // Four glyphs should span more than 3.5 times one glyph's width, which fails if the last glyph
    // is clipped away.
    EXPECT_GT(four.right - four.left, 3.5 * (one.right - one.left)) << "all four characters";
}

}  // namespace
