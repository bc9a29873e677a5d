#pragma once
// A copy of an area of the screen as it stands, for screenshot tests: pixels to compare with a
// back buffer, and a PNG for a person to look at.
#include <windows.h>

#include <cstdint>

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

private:
    int left_, top_, width_, height_;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace testing_support
