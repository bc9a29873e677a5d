#pragma once
// A plain window with a host's state (back buffer, saved background, redraw queue) and test
// elements that paint one colour and record every message they receive.
#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

#include "toolkit/element/Element.h"
#include "toolkit/host/HostWindow.h"

namespace testing_support {

struct ReceivedMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;
};

class TestElement : public toolkit::Element {
public:
    explicit TestElement(std::uint32_t argb = 0xFFFF0000) : colour(argb) {}

    std::uint32_t colour;                 // painted over the whole bitmap on WM_PAINT
    std::vector<ReceivedMessage> log;     // every message OnMessage received
    std::map<UINT, LRESULT> answers;      // answers other than -1
    void (*onMessage)(TestElement& self, UINT msg) = nullptr;  // runs inside OnMessage

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Count(UINT msg) const;
    void ClearLog() { log.clear(); }

    toolkit::Handle Make(HWND window, const toolkit::RectF& rect, int visible = 1) {
        return Create(window, rect, toolkit::kKindButton, visible);
    }
};

class TestHost {
public:
    // backAlpha -1: not layered; presents go to `screen` (a DIB standing in for the window DC).
    TestHost(int width, int height, int backAlpha = -1, std::uint32_t background = 0xFF000000);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    HWND window = nullptr;
    toolkit::HostWindow host;

    // Premultiplied 0xAARRGGBB of the back buffer, of the saved background and of the stand-in
    // window DC.
    std::uint32_t Pixel(int x, int y) const;
    std::uint32_t ScreenPixel(int x, int y) const;
    void FillBackground(std::uint32_t argb);
    void FillBackBuffer(std::uint32_t argb);
    void FillScreen(std::uint32_t argb);
    // Composes the whole window (what a render's last step does).
    void ComposeAll();
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    HDC screenDc_ = nullptr;
    HBITMAP screenDib_ = nullptr;
    HGDIOBJ screenOld_ = nullptr;
};

// Premultiplied 0xAARRGGBB of a bottom-up 32-bit DIB section (the host's surfaces); 0 outside it.
std::uint32_t DibPixel(HBITMAP dib, int x, int y);

// Dispatches the calling thread's pending messages.
void PumpMessages();
// Count of the calling thread's queued messages `msg` for the window, left in the queue.
int QueuedCount(HWND window, UINT msg);
// Drops the calling thread's queued messages (freeing posted rectangles through the host).
void DrainQueue();

// Colour channels of a premultiplied pixel.
inline int AlphaOf(std::uint32_t p) { return static_cast<int>(p >> 24 & 0xFF); }
inline int RedOf(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
inline int GreenOf(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
inline int BlueOf(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

// Checks the links of one sibling list and, recursively, of its children.
void ExpectListConsistent(toolkit::Handle first, toolkit::Handle last, toolkit::Handle parent, HWND window);

}  // namespace testing_support
