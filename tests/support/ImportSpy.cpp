/*
 * Patches one entry of the test program's import address table. The constructor resolves the
 * function in the named module, walks the program's import descriptors and thunks for a slot
 * holding that address, and writes the replacement there; the destructor writes the original back.
 * Only the first matching slot is patched, so only calls made through the program's own imports
 * are seen. LayeredPresentCounter pairs a spy on UpdateLayeredWindow with globals through which
 * the replacement counts calls and forwards them to the original.
 */
#include "tests/support/ImportSpy.h"

#include <cstdint>

namespace testing_support {
namespace {

void WriteSlot(void** slot, void* value) {
    DWORD old = 0;
    // The page is made writable just for the write, and its previous protection is restored
    // afterwards.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, old, &old);
}

}  // namespace

ImportSpy::ImportSpy(const char* module, const char* function, void* replacement) {
    original_ = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(module), function));
    // A module or function that cannot be found leaves the spy uninstalled.
    if (!original_) return;
    auto* base = reinterpret_cast<std::uint8_t*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A program with no import directory has nothing to patch.
    if (directory.VirtualAddress == 0) return;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         entry->Name != 0; ++entry) {
        for (auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk); thunk->u1.Function != 0;
             ++thunk) {
            auto** slot = reinterpret_cast<void**>(&thunk->u1.Function);
            // Slots hold resolved addresses, so matching is by address and not by name.
            if (*slot == original_) {
                WriteSlot(slot, replacement);
                slot_ = slot;
                return;
            }
        }
    }
}

ImportSpy::~ImportSpy() {
    if (slot_) WriteSlot(slot_, original_);
}

namespace {

const ImportSpy* g_presentSpy = nullptr;
int g_presents = 0;

BOOL WINAPI CountingUpdateLayeredWindow(HWND window, HDC dst, POINT* at, SIZE* size, HDC src, POINT* from,
                                        COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    ++g_presents;
    using Fn = decltype(&UpdateLayeredWindow);
    // Forwarding to the original keeps the presentation itself happening.
    return reinterpret_cast<Fn>(g_presentSpy->Original())(window, dst, at, size, src, from, key, blend, flags);
}

}  // namespace

LayeredPresentCounter::LayeredPresentCounter()
    : spy_("user32.dll", "UpdateLayeredWindow", reinterpret_cast<void*>(&CountingUpdateLayeredWindow)) {
    g_presentSpy = &spy_;
    // Each new counter starts from zero.
    g_presents = 0;
}

LayeredPresentCounter::~LayeredPresentCounter() {
    g_presentSpy = nullptr;
    g_presents = 0;
}

// Static: it reads the global, which the destructor resets to 0.
int LayeredPresentCounter::Count() { return g_presents; }

}  // namespace testing_support
