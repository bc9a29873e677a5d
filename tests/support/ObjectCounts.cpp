/*
 * Replaces ten imported GDI and USER calls with wrappers that call the replaced function and then
 * move one of three shared tallies (dcs, gdiObjects, windows) by one when the call made or freed
 * something. The ObjectCounting constructor zeroes the tallies and installs one ImportSpy per
 * entry of kHooks. It records each spy in g_spies, so that the free-standing wrappers can reach
 * the function they replaced. The destructor drops the spies and clears g_spies, and Counts
 * returns a copy of the tallies. The tallies and the spy table are file globals shared by every
 * ObjectCounting.
 */
#include "tests/support/ObjectCounts.h"

#include <windows.h>


namespace testing_support {
namespace {

// Net counts: each wrapper adds 1 when a make succeeds and subtracts 1 when a free succeeds. Each
// ObjectCounting constructor zeroes them.
ObjectCounts g_counts;

// Index shared by g_spies and kHooks. Entry i of kHooks must be the call whose wrapper looks up
// Slot i, and kSlotCount sizes both arrays.
enum Slot {
    kCreateCompatibleDC,
    kDeleteDC,
    kGetDC,
    kReleaseDC,
    kCreateDIBSection,
    kCreateRoundRectRgn,
    kDeleteObject,
    kSetWindowRgn,
    kCreateWindowExW,
    kDestroyWindow,
    kSlotCount,
};
// Filled by the ObjectCounting constructor. A wrapper dereferences its entry unconditionally, so
// it must only run while its spy is set.
ImportSpy* g_spies[kSlotCount] = {};

// The second argument carries no value. It only fixes F, so the original pointer is cast to the
// exact signature of the replaced call: Original(kDeleteDC, &DeleteDC) yields a BOOL
// (WINAPI*)(HDC).
template <class F>
F Original(Slot slot, F) {
    return reinterpret_cast<F>(g_spies[slot]->Original());
}

HDC WINAPI CountCreateCompatibleDC(HDC dc) {
    HDC made = Original(kCreateCompatibleDC, &CreateCompatibleDC)(dc);
    // The comparison gives 0 or 1, so a failed create (null) leaves the count unchanged.
    g_counts.dcs += made != nullptr;
    return made;
}
BOOL WINAPI CountDeleteDC(HDC dc) {
    const BOOL done = Original(kDeleteDC, &DeleteDC)(dc);
    g_counts.dcs -= done != FALSE;
    return done;
}
HDC WINAPI CountGetDC(HWND window) {
    HDC dc = Original(kGetDC, &GetDC)(window);
    g_counts.dcs += dc != nullptr;
    return dc;
}
int WINAPI CountReleaseDC(HWND window, HDC dc) {
    const int done = Original(kReleaseDC, &ReleaseDC)(window, dc);
    // Only a return of 1 means the DC was released; 0 leaves the count unchanged.
    g_counts.dcs -= done == 1;
    return done;
}
HBITMAP WINAPI CountCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                     DWORD offset) {
    HBITMAP made = Original(kCreateDIBSection, &CreateDIBSection)(dc, info, usage, bits, section, offset);
    g_counts.gdiObjects += made != nullptr;
    return made;
}
HRGN WINAPI CountCreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h) {
    HRGN made = Original(kCreateRoundRectRgn, &CreateRoundRectRgn)(left, top, right, bottom, w, h);
    g_counts.gdiObjects += made != nullptr;
    return made;
}
BOOL WINAPI CountDeleteObject(HGDIOBJ object) {
    // The type is read before the delete, while the handle still names an object. Only bitmaps and
    // regions are subtracted because only CreateDIBSection and CreateRoundRectRgn add to
    // gdiObjects, so deleting, for example, a brush cannot push the count below zero.
    const DWORD type = GetObjectType(object);
    const BOOL done = Original(kDeleteObject, &DeleteObject)(object);
    g_counts.gdiObjects -= done && (type == OBJ_BITMAP || type == OBJ_REGION);
    return done;
}
int WINAPI CountSetWindowRgn(HWND window, HRGN region, BOOL redraw) {
    const int done = Original(kSetWindowRgn, &SetWindowRgn)(window, region, redraw);
    g_counts.gdiObjects -= done != 0 && region != nullptr;  // the window owns it from then on
    return done;
}
HWND WINAPI CountCreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int w,
                                 int h, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    HWND made = Original(kCreateWindowExW, &CreateWindowExW)(exStyle, className, title, style, x, y, w, h, parent,
                                                            menu, instance, param);
    g_counts.windows += made != nullptr;
    return made;
}
BOOL WINAPI CountDestroyWindow(HWND window) {
    const BOOL done = Original(kDestroyWindow, &DestroyWindow)(window);
    g_counts.windows -= done != FALSE;
    return done;
}
// The module and exported name of one import to replace, with the wrapper that takes its place.
struct Hook {
    const char* module;
    const char* function;
    void* replacement;
};
// Order must follow Slot: the constructor stores spy i in g_spies[i], and each wrapper fetches its
// original by its own Slot.
const Hook kHooks[kSlotCount] = {
    {"gdi32.dll", "CreateCompatibleDC", reinterpret_cast<void*>(&CountCreateCompatibleDC)},
    {"gdi32.dll", "DeleteDC", reinterpret_cast<void*>(&CountDeleteDC)},
    {"user32.dll", "GetDC", reinterpret_cast<void*>(&CountGetDC)},
    {"user32.dll", "ReleaseDC", reinterpret_cast<void*>(&CountReleaseDC)},
    {"gdi32.dll", "CreateDIBSection", reinterpret_cast<void*>(&CountCreateDIBSection)},
    {"gdi32.dll", "CreateRoundRectRgn", reinterpret_cast<void*>(&CountCreateRoundRectRgn)},
    {"gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&CountDeleteObject)},
    {"user32.dll", "SetWindowRgn", reinterpret_cast<void*>(&CountSetWindowRgn)},
    {"user32.dll", "CreateWindowExW", reinterpret_cast<void*>(&CountCreateWindowExW)},
    {"user32.dll", "DestroyWindow", reinterpret_cast<void*>(&CountDestroyWindow)},
};

}  // namespace

ObjectCounting::ObjectCounting() {
    // Counting begins at zero with each ObjectCounting, whatever earlier instances counted.
    g_counts = {};
    for (int i = 0; i < kSlotCount; ++i) {
        spies_.push_back(std::make_unique<ImportSpy>(kHooks[i].module, kHooks[i].function, kHooks[i].replacement));
        // The raw pointer stays valid while spies_ owns the unique_ptr behind it.
        g_spies[i] = spies_.back().get();
    }
}

ObjectCounting::~ObjectCounting() {
    spies_.clear();
    // g_spies holds raw pointers into spies_, so it is nulled as well, leaving no entry that
    // points at a destroyed spy.
    for (ImportSpy*& spy : g_spies) spy = nullptr;
}

// True only when every spy reports itself installed.
bool ObjectCounting::Installed() const {
    for (const auto& spy : spies_)
        if (!spy->Installed()) return false;
    return true;
}

ObjectCounts ObjectCounting::Counts() const { return g_counts; }

namespace {

// EnumThreadWindows callback: the LPARAM carries the address of the caller's int. Returning TRUE
// keeps the enumeration going through every window.
BOOL CALLBACK CountWindow(HWND, LPARAM counted) {
    ++*reinterpret_cast<int*>(counted);
    return TRUE;
}

}  // namespace

// EnumThreadWindows visits the thread's non-child windows, so child windows are not in this count.
int ThreadWindowCount() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

}  // namespace testing_support
