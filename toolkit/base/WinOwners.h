#pragma once
// Owners that free each Win32 resource exactly once: kernel handles, registry keys, COM
// interfaces and COM task memory, GDI objects, memory DCs, an object selected into a DC, global
// memory and its lock, and the open clipboard. The GDI+ owners are in Gdiplus.h.
//
// Every owner is move-only (the scoped ones, which undo a state change, do not move at all). An
// owner frees what it holds when it dies or is reset; `Release()` hands the resource to a caller
// that takes over freeing it (SetWindowRgn, SetClipboardData), and the owner is empty afterwards.
// Header only, in the toolkit's base that the runtime layer already links, so both use it and
// neither gains a dependency.
#include <windows.h>
#include <objbase.h>

#include <utility>

namespace toolkit {

// Holds one value of a resource kind whose traits say what empty is and how it is freed.
template <class Traits>
class UniqueResource {
public:
    using Type = typename Traits::Type;

    UniqueResource() = default;
    explicit UniqueResource(Type value) : value_(value) {}
    ~UniqueResource() { Free(); }
    UniqueResource(UniqueResource&& other) noexcept : value_(other.Release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;

    Type Get() const { return value_; }
    explicit operator bool() const { return Traits::IsSet(value_); }

    // Frees what is held, then the slot for a creating call to fill.
    Type* Receive() {
        Reset();
        return &value_;
    }
    void Reset(Type value = Traits::Empty()) {
        Free();
        value_ = value;
    }
    [[nodiscard]] Type Release() { return std::exchange(value_, Traits::Empty()); }

private:
    void Free() {
        if (Traits::IsSet(value_)) Traits::Free(value_);
    }

    Type value_ = Traits::Empty();
};

// A resource kind whose empty value is 0 and that one system call frees.
template <class T, auto FreeRoutine>
struct ZeroIsEmpty {
    using Type = T;
    static Type Empty() { return nullptr; }
    static bool IsSet(Type value) { return value != nullptr; }
    static void Free(Type value) { FreeRoutine(value); }
};

// Kernel objects: threads, processes, events, files. CreateFile reports failure as
// INVALID_HANDLE_VALUE, the others as 0; neither is ever closed.
struct KernelHandleTraits : ZeroIsEmpty<HANDLE, &CloseHandle> {
    static bool IsSet(Type handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
};
using KernelHandle = UniqueResource<KernelHandleTraits>;

// A key this program opened or created; never one of the predefined roots.
using RegistryKey = UniqueResource<ZeroIsEmpty<HKEY, &RegCloseKey>>;

// Regions, bitmaps, brushes, pens and fonts. Delete one only while no DC has it selected:
// declare its SelectedObject after it, so the selection is undone first.
template <class T>
using GdiObject = UniqueResource<ZeroIsEmpty<T, &DeleteObject>>;
using GdiRegion = GdiObject<HRGN>;
using GdiBitmap = GdiObject<HBITMAP>;
using GdiBrush = GdiObject<HBRUSH>;
using GdiPen = GdiObject<HPEN>;
using GdiFont = GdiObject<HFONT>;

// A DC made by CreateCompatibleDC (a DC from GetDC is released with ReleaseDC instead).
using MemoryDc = UniqueResource<ZeroIsEmpty<HDC, &DeleteDC>>;

// The DC of a window (nullptr: the screen) from GetDC, released to that window.
class WindowDc {
public:
    explicit WindowDc(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Memory from GlobalAlloc. Handed to SetClipboardData it belongs to the system: Release() it then.
using GlobalMemory = UniqueResource<ZeroIsEmpty<HGLOBAL, &GlobalFree>>;

// Memory that COM hands out for the caller to free (item lists, strings).
template <class T>
using CoTaskMemory = UniqueResource<ZeroIsEmpty<T*, &CoTaskMemFree>>;

// One reference to a COM interface; the reference a creating call hands out is taken, not added.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(T* adopted) : pointer_(adopted) {}
    ~ComPtr() { Reset(); }
    ComPtr(ComPtr&& other) noexcept : pointer_(other.Release()) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            pointer_ = other.Release();
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    T* Get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // Releases what is held, then the slot for CoCreateInstance, QueryInterface and the like.
    T** Receive() {
        Reset();
        return &pointer_;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
    void Reset() {
        if (pointer_) std::exchange(pointer_, nullptr)->Release();
    }
    [[nodiscard]] T* Release() { return std::exchange(pointer_, nullptr); }

private:
    T* pointer_ = nullptr;
};

// Selects an object into a DC for the scope's life and selects the previous one back at its end.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    bool Selected() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

private:
    const HDC dc_;
    const HGDIOBJ previous_;
};

// Locks global memory for the scope's life; Data() is nullptr when the lock failed.
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
    ~GlobalLockScope() {
        if (data_) GlobalUnlock(memory_);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;

    void* Data() const { return data_; }

private:
    const HGLOBAL memory_;
    void* const data_;
};

// Opens the clipboard for the scope's life and closes it at the end when this scope opened it.
// The clipboard is one for the whole session: keep the scope short.
class ClipboardScope {
public:
    explicit ClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~ClipboardScope() {
        if (open_) CloseClipboard();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;

    bool IsOpen() const { return open_; }

private:
    const bool open_;
};

}  // namespace toolkit
