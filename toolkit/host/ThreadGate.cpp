#include "toolkit/host/ThreadGate.h"

#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/MessageBlocks.h"
#include "toolkit/element/PackedMessage.h"

namespace toolkit {
namespace {

constexpr wchar_t kGateClass[] = L"ToolkitThreadGate";

LRESULT CALLBACK GateProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != EM_PACKED) return DefWindowProcW(window, msg, wParam, lParam);
    auto* block = reinterpret_cast<PackedMessage*>(lParam);
    // Only an operation sent to this very gate runs: a posted or forged block is never touched.
    const MessageBlockClaimScope claim(block, MessageBlockKind::kPacked, window);
    if (claim.Get() != MessageBlockClaim::kBorrowed || !block->operation) return 0;
    return block->operation(block->context);
}

HWND MakeGateWindow() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    if (!GetClassInfoW(instance, kGateClass, &windowClass)) {
        windowClass.lpfnWndProc = &GateProcedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kGateClass;
        // Another thread may have registered it meanwhile: the window's creation decides.
        RegisterClassW(&windowClass);
    }
    return CreateWindowExW(0, kGateClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
}

}  // namespace

HWND ThreadGateWindow() {
    // Not destroyed by this code: the system destroys it with the thread's other windows when the
    // thread ends, never before them, so a gate that is gone means a thread that is gone.
    thread_local HWND gate = nullptr;
    if (!gate || !IsWindow(gate)) gate = MakeGateWindow();
    return gate;
}

}  // namespace toolkit
