#include "toolkit/startup/ToolkitStartup.h"

#include <mutex>

#include "toolkit/base/Image.h"
#include "toolkit/pictures/BuiltinPictures.h"
#include "toolkit/startup/Fonts.h"
#include "toolkit/startup/WindowsVersion.h"

namespace toolkit {
namespace {

// Written only by InitToolkit; afterwards only read, from any thread.
struct ToolkitResources {
    ULONG_PTR gdiplusToken = 0;
    int windowsMajorVersion = 0;
    GpFont* defaultFont = nullptr;
    HCURSOR arrowCursor = nullptr;
    GpImage* captionGlyphs = nullptr;
};

ToolkitResources g_resources;
std::once_flag g_started;

// The toolkit's popups get a host window procedure once attached; until then the class gives
// every message its default handling.
LRESULT CALLBACK ToolkitClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterToolkitClass() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ToolkitClassProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(129));  // the program's icon, when it has one
    windowClass.hCursor = g_resources.arrowCursor;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kToolkitWindowClass;
    RegisterClassExW(&windowClass);  // a failure only means the popups cannot be created
}

void AddEditContextMenuItems() {
    PopupMenu& menu = EditContextMenu();
    menu.AddItem("剪切(&T)", {.notify = 1, .command = kCutCommand});
    menu.AddItem("复制(&C)", {.notify = 1, .command = kCopyCommand});
    menu.AddItem("粘贴(&P)", {.notify = 1, .command = kPasteCommand});
    menu.AddItem("", {.type = kMenuItemSeparator});
    menu.AddItem("全部选择(&A)", {.notify = 1, .command = kSelectAllCommand});
}

void StartToolkit() {
    Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, background thread, codecs
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) g_resources.gdiplusToken = token;
    g_resources.windowsMajorVersion = ReadWindowsMajorVersion();
    g_resources.defaultFont = CreateDefaultFont();
    g_resources.arrowCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    g_resources.captionGlyphs = ImageFromBytes(CaptionGlyphStrip(), /*addPngSignature=*/true);
    RegisterToolkitClass();
    AddEditContextMenuItems();
}

}  // namespace

int InitToolkit() {
    std::call_once(g_started, StartToolkit);
    return 0;
}

ULONG_PTR GdiplusToken() { return g_resources.gdiplusToken; }
int WindowsMajorVersion() { return g_resources.windowsMajorVersion; }
GpFont* DefaultFont() { return g_resources.defaultFont; }
HCURSOR ArrowCursor() { return g_resources.arrowCursor; }
GpImage* CaptionGlyphs() { return g_resources.captionGlyphs; }

PopupMenu& EditContextMenu() {
    // Never destroyed, like the other program-wide resources: edit boxes with static storage may
    // refer to it while the program ends.
    static PopupMenu* const menu = new PopupMenu;
    return *menu;
}

}  // namespace toolkit
