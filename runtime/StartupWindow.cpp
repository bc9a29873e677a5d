/*
 * Registers one window class for the start-up window, with the program's first icon group as its
 * icons, and creates that window from a template. The window procedure records the handle in an
 * atomic global from WM_NCCREATE and clears it at WM_NCDESTROY, so other threads can read it
 * through StartupWindowHandle. The template's ZIP component is kept in a second global from the
 * load on.
 */
#include "runtime/StartupWindow.h"

#include <atomic>
#include <string>

#include "toolkit/base/TextConversion.h"

namespace runtime {
namespace {

constexpr wchar_t kWindowClass[] = L"Re_RuntimeWindow";

std::atomic<HWND> g_startupWindow{nullptr};
ZipComponent g_zipComponent;

LRESULT CALLBACK StartupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // Known from the first message on, so whatever runs during creation can use it.
        g_startupWindow = window;
    } else if (message == WM_NCDESTROY) {
        HWND expected = window;
        // Cleared only if this window is still the one recorded, so destroying another window of
        // the class leaves the start-up handle alone.
        g_startupWindow.compare_exchange_strong(expected, nullptr);
        // Wakes the message loop, which may be waiting while the window goes.
        PostMessageW(nullptr, WM_NULL, 0, 0);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct IconGroupName {
    bool found = false;
    ULONG_PTR id = 0;   // an integer name
    std::wstring text;  // a string name, which lives only during the enumeration
    LPCWSTR Get() const { return text.empty() ? MAKEINTRESOURCEW(id) : text.c_str(); }
};

BOOL CALLBACK TakeFirstIconName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR result) {
    auto* const group = reinterpret_cast<IconGroupName*>(result);
    group->found = true;
    if (IS_INTRESOURCE(name)) {
        group->id = reinterpret_cast<ULONG_PTR>(name);
    } else {
        group->text = name;
    }
    // Returning FALSE stops the enumeration at the first icon group found.
    return FALSE;
}

// The program's own icon: its first icon group, as Explorer shows it.
HICON ProgramIcon(HINSTANCE instance, int size) {
    IconGroupName group;
    EnumResourceNamesW(instance, MAKEINTRESOURCEW(reinterpret_cast<ULONG_PTR>(RT_GROUP_ICON)), &TakeFirstIconName,
                       reinterpret_cast<LONG_PTR>(&group));
    // EnumResourceNamesW reports failure when the callback stops it, so the found flag, not its
    // result, tells whether a group exists.
    if (!group.found) return nullptr;
    // LR_SHARED leaves the loaded icon to the system, so it is not destroyed here.
    return static_cast<HICON>(LoadImageW(instance, group.Get(), IMAGE_ICON, size, size, LR_SHARED));
}

bool RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    // A class left registered by an earlier load is reused as it is.
    if (GetClassInfoExW(instance, kWindowClass, &windowClass)) return true;
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &StartupWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ProgramIcon(instance, GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = ProgramIcon(instance, GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

bool LoadStartupWindow(const WindowTemplate& windowTemplate) {
    if (StartupWindowHandle()) return false;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterWindowClass(instance)) return false;
    // Stored before creation so code run while the window is made already sees the component;
    // reset when creation fails.
    g_zipComponent = windowTemplate.zip;
    const HWND window = CreateWindowExW(windowTemplate.extendedStyle, kWindowClass,
                                        toolkit::AnsiToWide(windowTemplate.title).c_str(), windowTemplate.style,
                                        windowTemplate.x, windowTemplate.y, windowTemplate.width,
                                        windowTemplate.height, nullptr, nullptr, instance, nullptr);
    if (!window) {
        g_zipComponent = ZipComponent{};
        return false;
    }
    if (windowTemplate.onCreated) windowTemplate.onCreated();
    return true;
}

HWND StartupWindowHandle() {
    const HWND window = g_startupWindow;
    return window && IsWindow(window) ? window : nullptr;
}

const ZipComponent& StartupZipComponent() { return g_zipComponent; }

}  // namespace runtime
