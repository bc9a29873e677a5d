// The opening and closing animations on the installer's 530 x 354 host: when each frame is
// presented against the moment its schedule of pauses puts it at (how late it lands), for the zoom
// (effect 7) and the fade (effect 1); then the CPU time an attached host with nothing animating
// takes over a few seconds, with the timer messages it received.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "payload/Edition.h"
#include "bench/BenchClock.h"
#include "toolkit/controls/ImageBox.h"
#include "toolkit/controls/Label.h"
#include "toolkit/element/Composition.h"
#include "toolkit/host/HostAnimation.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;

namespace {

// Host size used both for the test window and in the printed header.
constexpr int kWidth = 530, kHeight = 354;

// When each frame of the running animation was presented, and the pause that followed it.
struct FrameTimes {
    // Parallel lists: entry i of each belongs to the same frame, and Lateness reads them by the
    // same index, so both must stay the same length.
    std::vector<double> presentedMs;
    std::vector<int> pauseMs;
};
// A global, because the present seam is a plain function pointer with no context; main clears it
// before each opening and each closing so a run holds only its own frames.
FrameTimes g_times;

// Still presents the frame as the default seam would, then records the time; GdiFlush first so GDI
// work still queued is counted before the time is taken.
void TimedPresent(HWND window, HDC surface, SIZE size, const AnimationFrame& frame) {
    PresentLayeredWindow(window, surface, size);
    GdiFlush();
    g_times.presentedMs.push_back(NowMs());
    g_times.pauseMs.push_back(frame.pauseMs);
}

// Counted by CountTimers over the idle phase only; the callback is installed after the animation
// runs.
int g_timerMessages = 0;
// Counts WM_TIMER and lets nothing else change it; it returns -1 for every message, the counted
// ones included.
LRESULT CountTimers(HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_TIMER) ++g_timerMessages;
    return -1;
}

// Lateness of every frame against the schedule: the first present starts the clock, and each
// later frame is due after the pauses before it.
std::vector<double> Lateness(const FrameTimes& times) {
    std::vector<double> late;
    // The first present is the zero point, so the run must hold at least one frame. Example:
    // presents at 100, 118, 137 ms with pauses 15, 15, 0 give due times 100, 115, 130 and lateness
    // 0, 3, 7.
    double due = times.presentedMs.front();
    for (size_t i = 0; i < times.presentedMs.size(); ++i) {
        late.push_back(times.presentedMs[i] - due);
        // Only a positive pause moves the schedule on; a frame with a pause of zero or less makes
        // the next one due at the same moment.
        if (times.pauseMs[i] > 0) due += times.pauseMs[i];
    }
    return late;
}

// Per run: how late the last frame landed, and the largest growth in lateness between two
// neighbouring frames. Example: lateness 0, 3, 7 gives steps 3 and 4, so the worst is 4.
void Report(const char* name, const std::vector<std::vector<double>>& runs) {
    std::vector<double> last, worstStep;
    for (const auto& late : runs) {
        last.push_back(late.back());
        // Starts at 0, so a run whose lateness never grows reports 0.
        double worst = 0;
        for (size_t i = 1; i < late.size(); ++i) worst = std::max(worst, late[i] - late[i - 1]);
        worstStep.push_back(worst);
    }
    // The frame count comes from the first run only.
    std::printf("%-22s %2zu frames: last frame late by median %6.1f ms (min %6.1f, max %6.1f); "
                "most added by one frame, median %5.1f ms\n",
                name, runs.front().size(), Median(last), *std::min_element(last.begin(), last.end()),
                *std::max_element(last.begin(), last.end()), Median(worstStep));
}

void PrintFrames(const char* name, const std::vector<double>& late, const FrameTimes& times) {
    std::printf("%s, one run (frame: pause after it, ms late):", name);
    // Each frame is printed as index:pause,lateness, for example 1:15,3.0.
    for (size_t i = 0; i < late.size(); ++i) std::printf(" %zu:%d,%.1f", i, times.pauseMs[i], late[i]);
    std::printf("\n");
}

// CPU time of the whole process, every thread, kernel plus user.
double ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        // FILETIME counts 100 ns units, so dividing by 1e4 gives ms: 25,000,000 units is 2500 ms.
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

}  // namespace

int main(int argc, char** argv) {
    // A missing argument gives 10 rounds; a zero, negative or non-numeric one becomes 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // Idle seconds default to 5 and are clamped to at least 1.
    const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    InitToolkit();

    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"AnimationBench";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"ZRL安装程序", WS_OVERLAPPEDWINDOW, 100, 100, kWidth, kHeight,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    if (!window) {
        std::fprintf(stderr, "no window (is there a display?)\n");
        return 1;
    }
    HostWindow host;
    // The installer's attach, banner and label.
    host.Attach(window, payload::WindowBackground(), std::nullopt, std::nullopt, 200, std::nullopt, 7);
    ImageBox banner;
    banner.Create(window, 0, 30, 528, 238, payload::WindowBackground());
    banner.Interactive(0);
    Label label;
    label.Create(window, 36, 276, 80, 24, "安装目录", {.textColour = ColourToArgb(0xFFFFFF, 200), .autoContrast = 1});
    // From here on, every frame the host's animations present passes through TimedPresent.
    host.animationSeams.present = &TimedPresent;

    struct Effect {
        const char* name;
        int effect;
    };
    const Effect effects[] = {{"zoom (7)", kEffectZoom}, {"fade (1)", kEffectFade}};
    std::printf("installer host %dx%d, %d rounds of each animation\n", kWidth, kHeight, rounds);
    for (const Effect& e : effects) {
        std::vector<std::vector<double>> opening, closing;
        FrameTimes openingSample, closingSample;
        for (int r = 0; r < rounds; ++r) {
            // Lateness is taken as soon as Show returns, so only the frames presented by then
            // count.
            g_times = {};
            host.Show(e.effect);
            opening.push_back(Lateness(g_times));
            // Overwritten each round; only the last round's frames are printed in full.
            openingSample = g_times;
            g_times = {};
            CloseAnimation(window, host.HP_MEMDC, host.HP_BACKALPHA, e.effect, host.HP_BLURBEHIND,
                           host.HP_CORNERRADIUS);
            closing.push_back(Lateness(g_times));
            closingSample = g_times;
            // Hidden again so that the next round's Show starts from a hidden window.
            ShowWindow(window, SW_HIDE);
        }
        std::printf("\n");
        Report((std::string("opening ") + e.name).c_str(), opening);
        Report((std::string("closing ") + e.name).c_str(), closing);
        PrintFrames("  opening", opening.back(), openingSample);
        PrintFrames("  closing", closing.back(), closingSample);
    }

    // Nothing moves: no timer should run and no CPU should go.
    host.animationSeams = DefaultAnimationSeams();
    host.Show(kEffectNone);
    host.Invalidate();
    host.SetMessageCallback(&CountTimers);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    const double cpuStart = ProcessCpuMs();
    const DWORD end = GetTickCount() + static_cast<DWORD>(idleSeconds) * 1000;
    // The signed difference keeps the loop right when GetTickCount wraps: with end at 0x100 and
    // now at 0xFFFFFF00, end - now is 0x200 and still positive.
    for (DWORD now = GetTickCount(); static_cast<LONG>(end - now) > 0; now = GetTickCount()) {
        // Sleeps until a message arrives or the time is up, so the bench's own waiting costs
        // almost no CPU.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    std::printf("\nattached host, nothing animating, %d s: CPU %.1f ms, %d timer messages\n", idleSeconds,
                ProcessCpuMs() - cpuStart, g_timerMessages);

    host.SetMessageCallback(nullptr);
    DestroyWindow(window);
    return 0;
}
