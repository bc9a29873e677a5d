#include "toolkit/element/PackedMessage.h"

#include <memory>

#include "toolkit/element/Element.h"

namespace toolkit {

bool IsOnWindowThread(HWND window) {
    const DWORD owner = window ? GetWindowThreadProcessId(window, nullptr) : 0;
    return owner == 0 || owner == GetCurrentThreadId();
}

LRESULT SendElementMessageTo(Handle element, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (element == 0) return 0;
    HWND window = ElementAt(element)->EP_WINDOW;
    if (!window) return 0;
    PackedMessage block;
    block.message = msg;
    block.wParam = wParam;
    block.lParam = lParam;
    const SentBlockScope registered(&block, MessageBlockKind::kPacked, window);
    return SendMessageW(window, EM_PACKED, element, reinterpret_cast<LPARAM>(&block));
}

bool PostElementMessageTo(Handle element, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (element == 0) return false;
    // A post to no window would become a thread message that nothing frees.
    HWND window = ElementAt(element)->EP_WINDOW;
    if (!window) return false;
    auto block = std::make_unique<PackedMessage>();
    block->message = msg;
    block->wParam = wParam;
    block->lParam = lParam;
    block->owner = PackedBlockOwner::kReceiver;
    RegisterPostedBlock(block.get(), MessageBlockKind::kPacked, window);
    const bool posted = PostMessageW(window, EM_PACKED, element, reinterpret_cast<LPARAM>(block.get())) != FALSE;
    // Posted, the host deletes it; not posted, it is ours only while the registry still held it.
    if (posted || !WithdrawPostedBlock(block.get())) block.release();
    return posted;
}

}  // namespace toolkit
