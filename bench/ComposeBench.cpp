// Time to compose and present one full frame of an installer-sized layered host with eight
// elements, against one bare UpdateLayeredWindow of the same buffer, measured in the same run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchClock.h"
#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/WindowLookup.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/Element.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/host/HostWindow.h"

using namespace toolkit;

namespace {

constexpr int kWidth = 530, kHeight = 354;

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

private:
    Argb top_, bottom_;
};

LRESULT CALLBACK BenchProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (HostWindow* host = FindHostWindow(window))
        if (const auto answer = host->HandleElementMessage(msg, wParam, lParam)) return *answer;
    return DefWindowProcW(window, msg, wParam, lParam);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;

    WNDCLASSW wc{};
    wc.lpfnWndProc = BenchProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ComposeBench";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(WS_EX_LAYERED, wc.lpszClassName, L"bench", WS_POPUP, 100, 100, kWidth, kHeight,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    if (!window) {
        std::fprintf(stderr, "no window (is there a display?)\n");
        return 1;
    }
    {
        HostWindow host;
        host.HP_WINDOW = window;
        host.HP_HANDLE = host.Self();
        host.HP_BACKALPHA = 200;
        host.HP_SIZE = {kWidth, kHeight};
        SetPropW(window, kHostProperty, reinterpret_cast<HANDLE>(host.Self()));
        host.HP_WINDOWDC = GetDC(window);
        RebuildBackBuffer(window, host.HP_WINDOWDC, kWidth, kHeight, host.HP_MEMDC, host.HP_GRAPHICS, host.HP_DIB,
                          host.HP_OLDBITMAP);
        CreateDibSurface(window, host.HP_WINDOWDC, kWidth, kHeight, host.HP_BACKDC, host.HP_BACKDIB,
                         host.HP_BACKOLDBITMAP);
        EnsureSharedSurface(kWidth, kHeight);
        host.HP_REDRAWQUEUE.Init(window, host.Self(), host.HP_GRAPHICS);
        // A rounded background like a rendered one, kept in the saved background.
        {
            GpGraphics* graphics = nullptr;
            gdip::GdipCreateFromHDC(host.HP_BACKDC, &graphics);
            GpSolidFill* brush = nullptr;
            gdip::GdipCreateSolidFill(0xC8305070, &brush);
            gdip::GdipFillRectangle(graphics, brush, 0, 0, kWidth, kHeight);
            gdip::GdipDeleteBrush(brush);
            gdip::GdipDeleteGraphics(graphics);
        }
        ShowWindow(window, SW_SHOWNOACTIVATE);
        Pump();

        // The installer's window: banner, label, edit box, two buttons, progress bar, caption
        // close button and caption title.
        BenchElement banner(0xFE2060A0, 0xFE103050), label(0x00000000, 0x40FFFFFF), edit(0xFEFFFFFF, 0xFEF0F0F0),
            browse(0xFEE0E0E0, 0xFFA0A0A0), start(0xFE40A040, 0xFE206020), progress(0xFE3080F0, 0xFE1040A0),
            close(0xC0E04040, 0xC0A02020), title(0x00000000, 0x30FFFFFF);
        const struct {
            BenchElement* element;
            RectF rect;
        } layout[] = {
            {&banner, {0, 0, 530, 120}},    {&label, {30, 170, 80, 20}},   {&edit, {110, 166, 300, 26}},
            {&browse, {420, 166, 80, 26}},  {&start, {200, 260, 130, 36}}, {&progress, {30, 220, 470, 18}},
            {&close, {479, 7, 39, 19}},     {&title, {10, 9, 200, 18}},
        };
        for (const auto& item : layout) item.element->Create(window, item.rect, kKindButton, 1);
        Pump();

        const RectF whole{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
        std::vector<double> composed, bare;
        composed.reserve(frames);
        bare.reserve(frames);
        for (int i = 0; i < frames; ++i) {
            double start = NowMs();
            PaintElementArea(window, whole, host, host.HP_GRAPHICS, 1);
            GdiFlush();
            composed.push_back(NowMs() - start);
            start = NowMs();
            PresentLayeredWindow(window, host.HP_MEMDC, host.HP_SIZE);
            GdiFlush();
            bare.push_back(NowMs() - start);
            Pump();
        }
        const double frame = Median(composed), present = Median(bare);
        std::printf("layered host %dx%d, 8 elements, %d frames\n", kWidth, kHeight, frames);
        std::printf("compose and present one full frame: median %.3f ms\n", frame);
        std::printf("bare UpdateLayeredWindow of the same buffer: median %.3f ms\n", present);
        std::printf("ratio: %.2f\n", present > 0 ? frame / present : 0.0);

        for (const auto& item : layout) item.element->Destroy();
        Pump();
        RemovePropW(window, kHostProperty);
        ReleaseDC(window, host.HP_WINDOWDC);
        host.HP_WINDOWDC = nullptr;
    }
    DestroyWindow(window);
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
