/*
 * A test host on a popup window whose procedure passes each message to the HostWindow found for it
 * and falls back to DefWindowProcW when there is no answer. TestHost builds the host's back
 * buffer, saved background and a DIB standing in for the window DC, stores the host in a window
 * property and fills both host surfaces with the background colour. Pixels are read straight from
 * DIB section memory after pending GDI and GDI+ drawing is flushed. TestElement logs each message
 * and paints its colour. The message-queue helpers and a recursive sibling-list check complete the
 * fixture.
 */
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include "toolkit/base/WindowLookup.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/host/DibSurface.h"

using namespace toolkit;

namespace testing_support {
namespace {

constexpr wchar_t kClassName[] = L"ElementTestHost";

LRESULT CALLBACK TestHostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (HostWindow* host = FindHostWindow(window))
        if (const auto answer = host->HandleElementMessage(msg, wParam, lParam)) return *answer;
    return DefWindowProcW(window, msg, wParam, lParam);
}

void RegisterTestClass() {
    // The class is registered once per process: the function-local static makes later calls
    // no-ops, and a failed registration is not retried.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = TestHostProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClassName;
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

std::uint32_t* BitsOf(HBITMAP dib) {
    // Passing a DIBSECTION size makes GetObjectW fill in the bits pointer; 0 means the handle is
    // not a bitmap, so callers get nullptr.
    DIBSECTION section{};
    if (GetObjectW(dib, sizeof section, &section) == 0) return nullptr;
    return static_cast<std::uint32_t*>(section.dsBm.bmBits);
}

// Bottom-up rows, as the host's surfaces are made.
std::uint32_t ReadPixel(HBITMAP dib, int width, int height, int x, int y) {
    // GdiFlush makes batched GDI drawing land in the bits before they are read.
    GdiFlush();
    std::uint32_t* bits = BitsOf(dib);
    if (!bits || x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Memory row 0 is the bottom row: with height 4, y 0 reads memory row 3 and y 3 reads memory
    // row 0.
    return bits[static_cast<size_t>(height - 1 - y) * width + x];
}

void Fill(HBITMAP dib, int width, int height, std::uint32_t argb) {
    GdiFlush();
    // The fill covers memory in order, so row orientation does not matter here.
    if (std::uint32_t* bits = BitsOf(dib))
        for (int i = 0; i < width * height; ++i) bits[i] = argb;
}

}  // namespace

std::uint32_t DibPixel(HBITMAP dib, int x, int y) {
    BITMAP info{};
    // Width and height come from the bitmap itself; a null or non-bitmap handle gives 0.
    if (!dib || GetObjectW(dib, sizeof info, &info) == 0) return 0;
    return ReadPixel(dib, info.bmWidth, info.bmHeight, x, y);
}

LRESULT TestElement::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Every message is logged first, WM_PAINT included, with the receiving thread, so tests can
    // check which thread delivered it.
    log.push_back({msg, wParam, lParam, GetCurrentThreadId()});
    if (msg == WM_PAINT) {
        PaintContext context;
        // EndElementPaint is called only when BeginElementPaint succeeded.
        if (BeginElementPaint(*this, context)) {
            GpSolidFill* brush = nullptr;
            gdip::GdipCreateSolidFill(colour, &brush);
            gdip::GdipFillRectangle(context.graphics, brush, context.rect.x, context.rect.y, context.rect.width,
                                    context.rect.height);
            gdip::GdipDeleteBrush(brush);
            EndElementPaint(*this, context);
        }
    }
    // The hook runs after logging and painting, so it already sees this message in the log.
    if (onMessage) onMessage(*this, msg);
    const auto answer = answers.find(msg);
    // A message with no entry in answers returns -1.
    return answer == answers.end() ? -1 : answer->second;
}

int TestElement::Count(UINT msg) const {
    int count = 0;
    for (const ReceivedMessage& m : log) count += m.msg == msg;
    return count;
}

TestHost::TestHost(int width, int height, int backAlpha, std::uint32_t background)
    : width_(width), height_(height) {
    RegisterTestClass();
    // A backAlpha of -1 gives an ordinary popup, and any other value makes it layered; without
    // WS_VISIBLE the window starts hidden.
    window = CreateWindowExW(backAlpha != -1 ? WS_EX_LAYERED : 0, kClassName, L"", WS_POPUP, 0, 0, width, height,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    host.HP_WINDOW = window;
    host.HP_HANDLE = host.Self();
    host.HP_BACKALPHA = backAlpha;
    host.HP_SIZE = {width, height};
    SetPropW(window, kHostProperty, reinterpret_cast<HANDLE>(host.Self()));
    // The back buffer and its graphics are made before the redraw queue below is initialised with
    // HP_GRAPHICS.
    RebuildBackBuffer(window, nullptr, width, height, host.HP_MEMDC, host.HP_GRAPHICS, host.HP_DIB, host.HP_OLDBITMAP);
    CreateDibSurface(window, nullptr, width, height, host.HP_BACKDC, host.HP_BACKDIB, host.HP_BACKOLDBITMAP);
    CreateDibSurface(window, nullptr, width, height, screenDc_, screenDib_, screenOld_);
    host.HP_WINDOWDC = screenDc_;
    EnsureSharedSurface(width, height);
    host.HP_REDRAWQUEUE.Init(window, host.Self(), host.HP_GRAPHICS);
    FillBackground(background);
    FillBackBuffer(background);
}

TestHost::~TestHost() {
    // Pending messages are dispatched while the window and its host property still exist, so the
    // host handles them before the window goes.
    DrainQueue();
    RemovePropW(window, kHostProperty);
    DestroyWindow(window);
    host.HP_WINDOWDC = nullptr;
    FreeDibSurface(nullptr, screenDc_, screenDib_, screenOld_);
}

std::uint32_t TestHost::Pixel(int x, int y) const {
    // GDI+ can hold drawing back; a synchronous flush makes it reach the DIB before reading.
    if (host.HP_GRAPHICS) gdip::GdipFlush(host.HP_GRAPHICS, Gdiplus::FlushIntentionSync);
    return ReadPixel(host.HP_DIB, width_, height_, x, y);
}

std::uint32_t TestHost::ScreenPixel(int x, int y) const { return ReadPixel(screenDib_, width_, height_, x, y); }

void TestHost::FillBackground(std::uint32_t argb) { Fill(host.HP_BACKDIB, width_, height_, argb); }
void TestHost::FillBackBuffer(std::uint32_t argb) { Fill(host.HP_DIB, width_, height_, argb); }
void TestHost::FillScreen(std::uint32_t argb) { Fill(screenDib_, width_, height_, argb); }

void TestHost::ComposeAll() {
    const RectF all{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    // The composed area is the whole window, from (0, 0) to (width, height) as floats.
    PaintElementArea(window, all, host, host.HP_GRAPHICS, 0);
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

int QueuedCount(HWND window, UINT msg) {
    // Take them out and put them back in their order, so the count leaves the queue as it was.
    std::vector<MSG> taken;
    MSG m;
    while (PeekMessageW(&m, window, msg, msg, PM_REMOVE)) taken.push_back(m);
    for (const MSG& t : taken) PostMessageW(t.hwnd, t.message, t.wParam, t.lParam);
    return static_cast<int>(taken.size());
}

// Pending messages are dispatched, not discarded, so each one reaches its window procedure.
void DrainQueue() { PumpMessages(); }

void ExpectListConsistent(Handle first, Handle last, Handle parent, HWND window) {
    // On failure ASSERT_EQ returns from this call, so the walk never starts on a list that has a
    // first but no last.
    ASSERT_EQ(first == 0, last == 0) << "a list has a first exactly when it has a last";
    if (first == 0) return;
    EXPECT_EQ(ElementAt(first)->EP_PREVSIBLING, 0u);
    EXPECT_EQ(ElementAt(last)->EP_NEXTSIBLING, 0u);
    Handle previous = 0;
    for (Handle h = first; h != 0; h = ElementAt(h)->EP_NEXTSIBLING) {
        const Element* e = ElementAt(h);
        EXPECT_EQ(e->EP_PREVSIBLING, previous);
        // Top-level elements may have parent 0 or the window handle itself as their parent.
        if (parent != 0) EXPECT_EQ(e->EP_PARENT, parent);
        else EXPECT_TRUE(e->EP_PARENT == 0 || e->EP_PARENT == reinterpret_cast<Handle>(window));
        ExpectListConsistent(e->EP_FIRSTCHILD, e->EP_LASTCHILD, h, window);
        previous = h;
    }
    // The forward walk must end exactly at last: for first A and next B, previous is B after the
    // loop and must equal last.
    EXPECT_EQ(previous, last);
}

}  // namespace testing_support
