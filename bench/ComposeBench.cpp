// Frames of an installer-sized layered host (530 x 354, rounded frame, eight elements) against one
// bare UpdateLayeredWindow of the same buffer, measured side by side in the same process:
//   - a full frame: the whole window composed and presented, and its composition alone;
//   - one 100 x 30 button repainted: its own drawing, composing its rectangle, presenting;
//   - a ten-frame slide of the 528 x 238 banner: one transition tick.
// Each round takes the median of its frames; the figures are the medians of the rounds, with the
// lowest and highest round beside them. The ratios come last, one line each.
//   compose_bench.exe [frames per round] [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/BenchClock.h"
#include "toolkit/base/Gdiplus.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;

namespace {

constexpr int kWidth = 530, kHeight = 354;
constexpr int kSlideFrames = 10;
// Long enough that the real timer never fires: the bench ticks the transition itself.
constexpr int kSlideInterval = 100000;

// Paints a soft vertical gradient, like the installer's buttons and bars.
class BenchElement : public Element {
public:
    explicit BenchElement(Argb top, Argb bottom) : top_(top), bottom_(bottom) {}
    LRESULT OnMessage(UINT msg, WPARAM, LPARAM) override {
        if (msg != WM_PAINT) return -1;
        PaintContext context;
        if (!BeginElementPaint(*this, context)) return 0;
        const Gdiplus::RectF area(0, 0, context.rect.width, context.rect.height);
        Gdiplus::GpLineGradient* brush = nullptr;
        gdip::GdipCreateLineBrushFromRect(&area, top_, bottom_, Gdiplus::LinearGradientModeVertical,
                                          Gdiplus::WrapModeTileFlipXY, &brush);
        gdip::GdipFillRectangle(context.graphics, brush, 0, 0, area.Width - 1, area.Height - 1);
        gdip::GdipDeleteBrush(brush);
        EndElementPaint(*this, context);
        return 0;
    }
    void Swap() { std::swap(top_, bottom_); }

private:
    Argb top_, bottom_;
};

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The display (Xvfb under Wine) takes each present over after UpdateLayeredWindow returns, and a
// present that follows too soon waits for the one before. Every measured frame therefore starts
// with the display idle, so that each figure is the cost of that frame alone.
constexpr DWORD kSettleMs = 6;

double TimeMs(const std::function<void()>& work) {
    Pump();
    Sleep(kSettleMs);
    const double start = NowMs();
    work();
    GdiFlush();
    return NowMs() - start;
}

// One figure: the medians of each round, reported as their median and their range.
struct Figure {
    const char* name;
    std::vector<double> rounds;
    double Value() const { return Median(rounds); }
    void Print() const {
        const auto [low, high] = std::minmax_element(rounds.begin(), rounds.end());
        std::printf("%-44s median %7.3f ms  (rounds %.3f .. %.3f)\n", name, Value(), *low, *high);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100;
    const int rounds = argc > 2 ? std::max(5, std::atoi(argv[2])) : 5;
    InitToolkit();

    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ComposeBench";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"bench", WS_POPUP, 100, 100, kWidth, kHeight, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    if (!window) {
        std::fprintf(stderr, "no window (is there a display?)\n");
        return 1;
    }
    HostWindow host;
    // The installer's attach: a colour, background alpha 200, the rounded frame with its shadow.
    if (!host.Attach(window, std::nullopt, 0x705030, 0, 200)) {
        std::fprintf(stderr, "attach failed\n");
        return 1;
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    Pump();

    // The installer's window: banner, label, edit box, two buttons, progress bar, caption close
    // button and caption title.
    BenchElement banner(0xFE2060A0, 0xFE103050), label(0x00000000, 0x40FFFFFF), edit(0xFEFFFFFF, 0xFEF0F0F0),
        browse(0xFEE0E0E0, 0xFFA0A0A0), start(0xFE40A040, 0xFE206020), progress(0xFE3080F0, 0xFE1040A0),
        close(0xC0E04040, 0xC0A02020), title(0x00000000, 0x30FFFFFF);
    const struct {
        BenchElement* element;
        RectF rect;
    } layout[] = {
        {&banner, {1, 1, 528, 238}},     {&label, {30, 256, 80, 20}},   {&edit, {110, 252, 280, 26}},
        {&browse, {400, 250, 100, 30}},  {&start, {200, 300, 130, 36}}, {&progress, {30, 284, 470, 12}},
        {&close, {479, 7, 39, 19}},      {&title, {10, 9, 200, 18}},
    };
    for (const auto& item : layout) item.element->Create(window, item.rect, kKindButton, 1);
    Pump();

    const RectF whole{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    const auto bare = [&] { PresentLayeredWindow(window, host.HP_MEMDC, host.HP_SIZE); };
    Figure present{"bare UpdateLayeredWindow of the buffer", {}}, full{"compose and present one full frame", {}},
        compose{"compose one full frame (no present)", {}},
        repaint{"repaint one 100 x 30 button", {}}, slide{"one frame of the 528 x 238 banner slide", {}};

    for (int round = 0; round < rounds; ++round) {
        std::vector<double> bareTimes, fullTimes, composeTimes, repaintTimes, slideTimes;
        for (int i = 0; i < frames; ++i) {
            bareTimes.push_back(TimeMs(bare));
            fullTimes.push_back(TimeMs([&] { PaintElementArea(window, whole, host, host.HP_GRAPHICS, 1); }));
            composeTimes.push_back(TimeMs([&] { PaintElementArea(window, whole, host, host.HP_GRAPHICS, 0); }));
            repaintTimes.push_back(TimeMs([&] {
                browse.Swap();
                browse.Repaint();
            }));
        }
        // Slides of the banner, down and back, each ten ticks of its transition timer.
        banner.TransitionEffect(1);
        banner.TransitionInterval(kSlideInterval);
        for (int i = 0; i < std::max(1, frames / kSlideFrames); ++i) {
            banner.Transition(kSlideFrames);
            banner.Swap();
            banner.Repaint();
            for (int f = 0; f < kSlideFrames; ++f)
                slideTimes.push_back(TimeMs(
                    [&] { Element::TransitionTimerProc(window, WM_TIMER, banner.Self() + 1, 0); }));
            banner.Transition(0);
            Pump();
        }
        present.rounds.push_back(Median(bareTimes));
        full.rounds.push_back(Median(fullTimes));
        compose.rounds.push_back(Median(composeTimes));
        repaint.rounds.push_back(Median(repaintTimes));
        slide.rounds.push_back(Median(slideTimes));
    }

    std::printf("layered host %dx%d, 8 elements, %d rounds of %d frames\n", kWidth, kHeight, rounds, frames);
    for (const Figure* figure : {&present, &full, &compose, &repaint, &slide}) figure->Print();
    const double base = present.Value();
    std::printf("full frame / bare present: %.2f\n", base > 0 ? full.Value() / base : 0.0);
    std::printf("full frame's composition alone / bare present: %.2f\n", base > 0 ? compose.Value() / base : 0.0);
    std::printf("one button repaint / bare present: %.2f\n", base > 0 ? repaint.Value() / base : 0.0);
    std::printf("banner slide frame / bare present: %.2f\n", base > 0 ? slide.Value() / base : 0.0);

    DestroyWindow(window);
    Pump();
    return 0;
}
