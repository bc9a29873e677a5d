// The least a program needs to put a 530 x 354 per-pixel-alpha window on the screen: one layered
// popup, one 32-bit buffer presented with UpdateLayeredWindow, then shown, as the installer shows
// its window. The start-up benchmark starts it the way it starts the installer.
#include <windows.h>

namespace {

constexpr int kWidth = 530, kHeight = 354;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"BareLayeredWindow";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowExW(WS_EX_LAYERED, windowClass.lpszClassName, L"bare", WS_POPUP, 50, 50, kWidth, kHeight,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP buffer = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!buffer) return 1;
    HGDIOBJ old = SelectObject(memory, buffer);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = 0xC8606060;  // premultiplied grey, alpha 200
    POINT source{0, 0}, place{50, 50};
    SIZE size{kWidth, kHeight};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, screen, &place, &size, memory, &source, 0, &blend, ULW_ALPHA);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    SelectObject(memory, old);
    DeleteObject(buffer);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return 0;
}
