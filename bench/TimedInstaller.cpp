// An edition's installer program with its start-up timed from the inside: the same entry as
// EditionMain.cpp, with a watcher on the installer's start-up steps and spies on the system calls
// that decode pictures and present the window. Once the opening animation has played it writes
// one line of figures (milliseconds) to its standard output, which the start-up benchmark reads:
//   entry=   process start (as the system recorded it) to the program's entry
//   toolkit= the toolkit's start: GDI+, the default font (fonts= of it: font families made), its
//            own pictures
//   window=  the start-up window created
//   look=    attached: the background picture decoded and the window's look drawn
//   elements= the buttons, the edit box, the label and the banner created and painted
//   pictures= of look and elements: decoding the pictures and copying them out of their streams
//   copies=  of pictures: the copies out of the streams (drawn, or their pixels read)
//   draws=   of look and elements: pictures drawn at a size and place (backgrounds, the banner)
//   laterfonts= of look and elements: font families made
//   first=   the first frame composed and presented, up to the window shown
//   step=    the opening animation's first step presented, from the window shown
//   shown=   process start to the window shown
//   presents= the presents made before the window was shown
#include <windows.h>

#include <cstdio>

#include "bench/BenchClock.h"
#include "installer/ProgramEntry.h"
#include "installer/StartupSteps.h"
#include "payload/Edition.h"
#include "runtime/Startup.h"
#include "tests/support/ImportSpy.h"
#include "toolkit/base/Gdiplus.h"

namespace {

using installer::StartupStep;
namespace gdip = toolkit::gdip;
using toolkit::GpGraphics;
using toolkit::GpImage;
using testing_support::ImportSpy;

struct Timeline {
    double start = 0;  // process start on the performance counter's scale
    double entry = 0;
    double steps[5] = {};
    double fontsMs = 0;       // making font families, while the toolkit starts
    double laterFontsMs = 0;  // and afterwards
    double picturesMs = 0;
    double copiesMs = 0;  // of it, the copies out of the streams
    double drawsMs = 0;   // pictures drawn at a size and place: backgrounds, the banner, looks
    double shown = 0;  // the first ShowWindow of the installer's window
    int presentsBeforeShown = 0;
    int presents = 0;
    double presented[32] = {};  // the ends of the first presents
};

Timeline g_timeline;
ImportSpy* g_fontFamily = nullptr;
ImportSpy* g_loadImage = nullptr;
ImportSpy* g_drawImage = nullptr;
ImportSpy* g_lockBits = nullptr;
ImportSpy* g_drawRect = nullptr;
ImportSpy* g_drawRectRect = nullptr;
ImportSpy* g_present = nullptr;
ImportSpy* g_show = nullptr;

// The process's start as the system recorded it, placed on the performance counter's scale through
// one reading of both clocks.
double ProcessStartMs() {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    const double counter = NowMs();
    const auto ticks = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return counter - (ticks(now) - ticks(created)) / 1e4;
}

template <class Function, class... Arguments>
auto Timed(const ImportSpy* spy, double& sum, Arguments... arguments) {
    const double begin = NowMs();
    const auto result = reinterpret_cast<Function>(spy->Original())(arguments...);
    sum += NowMs() - begin;
    return result;
}

Gdiplus::GpStatus WINAPI TimedFontFamily(const WCHAR* name, Gdiplus::GpFontCollection* collection,
                                         Gdiplus::GpFontFamily** family) {
    double& sum = g_timeline.steps[0] == 0 ? g_timeline.fontsMs : g_timeline.laterFontsMs;
    return Timed<decltype(&gdip::GdipCreateFontFamilyFromName)>(g_fontFamily, sum, name, collection, family);
}

Gdiplus::GpStatus WINAPI TimedLoadImage(IStream* stream, GpImage** image) {
    return Timed<decltype(&gdip::GdipLoadImageFromStream)>(g_loadImage, g_timeline.picturesMs, stream, image);
}

Gdiplus::GpStatus WINAPI TimedDrawImage(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
    const double begin = NowMs();
    const auto status = Timed<decltype(&gdip::GdipDrawImageRectI)>(g_drawImage, g_timeline.picturesMs, graphics,
                                                                   image, x, y, width, height);
    g_timeline.copiesMs += NowMs() - begin;
    return status;
}

Gdiplus::GpStatus WINAPI TimedLockBits(Gdiplus::GpBitmap* bitmap, const Gdiplus::GpRect* rect, UINT flags,
                                       Gdiplus::PixelFormat format, Gdiplus::BitmapData* data) {
    const double begin = NowMs();
    const auto status = Timed<decltype(&gdip::GdipBitmapLockBits)>(g_lockBits, g_timeline.picturesMs, bitmap, rect,
                                                                   flags, format, data);
    g_timeline.copiesMs += NowMs() - begin;
    return status;
}

Gdiplus::GpStatus WINAPI TimedDrawRect(GpGraphics* graphics, GpImage* image, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width,
                                       Gdiplus::REAL height) {
    return Timed<decltype(&gdip::GdipDrawImageRect)>(g_drawRect, g_timeline.drawsMs, graphics, image, x, y, width,
                                                     height);
}

Gdiplus::GpStatus WINAPI TimedDrawRectRect(GpGraphics* graphics, GpImage* image, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width,
                                           Gdiplus::REAL height, Gdiplus::REAL sx, Gdiplus::REAL sy, Gdiplus::REAL sw, Gdiplus::REAL sh, Gdiplus::GpUnit unit,
                                           const Gdiplus::GpImageAttributes* attributes,
                                           Gdiplus::DrawImageAbort callback, VOID* callbackData) {
    return Timed<decltype(&gdip::GdipDrawImageRectRect)>(g_drawRectRect, g_timeline.drawsMs, graphics, image, x, y,
                                                         width, height, sx, sy, sw, sh, unit, attributes, callback,
                                                         callbackData);
}

BOOL WINAPI TimedPresent(HWND window, HDC dst, POINT* at, SIZE* size, HDC src, POINT* from, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
    const BOOL done = reinterpret_cast<decltype(&UpdateLayeredWindow)>(g_present->Original())(window, dst, at, size,
                                                                                              src, from, key, blend,
                                                                                              flags);
    if (g_timeline.presents < 32) g_timeline.presented[g_timeline.presents] = NowMs();
    ++g_timeline.presents;
    return done;
}

BOOL WINAPI TimedShow(HWND window, int command) {
    const BOOL was = reinterpret_cast<decltype(&ShowWindow)>(g_show->Original())(window, command);
    if (g_timeline.shown == 0 && command != SW_HIDE) {
        g_timeline.shown = NowMs();
        g_timeline.presentsBeforeShown = g_timeline.presents;
    }
    return was;
}

void Report() {
    const Timeline& t = g_timeline;
    const double* s = t.steps;
    // The present that follows the window's showing is the animation's first step.
    const double step = t.presents > t.presentsBeforeShown && t.presentsBeforeShown < 32
                            ? t.presented[t.presentsBeforeShown] - t.shown
                            : 0;
    std::printf("entry=%.2f toolkit=%.2f fonts=%.2f laterfonts=%.2f copies=%.2f draws=%.2f window=%.2f look=%.2f elements=%.2f pictures=%.2f "
                "first=%.2f step=%.2f shown=%.2f presents=%d\n",
                t.entry - t.start, s[0] - t.entry, t.fontsMs, t.laterFontsMs, t.copiesMs, t.drawsMs, s[1] - s[0], s[2] - s[1], s[3] - s[2], t.picturesMs,
                t.shown - s[3], step, t.shown - t.start, t.presentsBeforeShown);
    std::fflush(stdout);
}

void Watch(StartupStep step) {
    g_timeline.steps[static_cast<int>(step)] = NowMs();
    if (step == StartupStep::kShown) Report();
}

int EntryOfThisEdition() { return installer::ProgramEntry(payload::ThisEdition()); }

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    g_timeline.entry = NowMs();
    g_timeline.start = ProcessStartMs();
    ImportSpy fontFamily("gdiplus.dll", "GdipCreateFontFamilyFromName", reinterpret_cast<void*>(&TimedFontFamily));
    ImportSpy loadImage("gdiplus.dll", "GdipLoadImageFromStream", reinterpret_cast<void*>(&TimedLoadImage));
    ImportSpy drawImage("gdiplus.dll", "GdipDrawImageRectI", reinterpret_cast<void*>(&TimedDrawImage));
    ImportSpy lockBits("gdiplus.dll", "GdipBitmapLockBits", reinterpret_cast<void*>(&TimedLockBits));
    ImportSpy drawRect("gdiplus.dll", "GdipDrawImageRect", reinterpret_cast<void*>(&TimedDrawRect));
    ImportSpy drawRectRect("gdiplus.dll", "GdipDrawImageRectRect", reinterpret_cast<void*>(&TimedDrawRectRect));
    ImportSpy present("user32.dll", "UpdateLayeredWindow", reinterpret_cast<void*>(&TimedPresent));
    ImportSpy show("user32.dll", "ShowWindow", reinterpret_cast<void*>(&TimedShow));
    g_fontFamily = &fontFamily;
    g_loadImage = &loadImage;
    g_drawImage = &drawImage;
    g_lockBits = &lockBits;
    g_drawRect = &drawRect;
    g_drawRectRect = &drawRectRect;
    g_present = &present;
    g_show = &show;
    installer::WatchStartup(&Watch);
    return runtime::RunProgramEntry(&EntryOfThisEdition);
}
