#pragma once
// A copy of an area of the screen as it stands, for screenshot tests: pixels to compare with a
// back buffer, and a PNG for a person to look at.
#include <windows.h>

#include <cstdint>
#include <initializer_list>

namespace testing_support {

// A bottom-up copy of a screen area, freed with the object.
class ScreenCapture {
public:
    ScreenCapture(int left, int top, int width, int height);
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // Copies the screen area again.
    void Retake();
    // 0x00RRGGBB at a point of the area.
    std::uint32_t Pixel(int x, int y) const;
    bool Save(const wchar_t* path) const;
    // Whether the area shows every window point p, at origin + p, in the colour the back buffer
    // holds at p, within 4 per channel. Without a compositor the screen shows a layer blended over
    // black: the back buffer's premultiplied colour.
    bool ShowsBackBuffer(HBITMAP backBuffer, POINT origin, std::initializer_list<POINT> points) const;
    // Takes the screen again until it shows the points as the back buffer holds them: the X
    // server shows a present later than the back buffer holds it (the window's mapping and
    // exposure come as events to the thread, which waits for them here without dispatching any
    // message: a caller inside a menu's loop must leave the loop's messages to it), and a window
    // of a test beside this one may cover it for a moment. Each wait lasts until a new event
    // comes, or a few milliseconds for the screen's own change: a message left in the queue does
    // not make it spin. False, with a failure that says so, only when the screen never shows them
    // (the hang bound of Waits.h).
    bool RetakeUntilShows(HBITMAP backBuffer, POINT origin, std::initializer_list<POINT> points);

private:
    int left_, top_, width_, height_;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace testing_support
