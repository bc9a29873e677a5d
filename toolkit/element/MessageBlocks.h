#pragma once
// The blocks that the toolkit's window messages carry by address: EM_INVALIDATE's rectangle and
// EM_PACKED's PackedMessage.
//
// Any thread, or any other process, can post those message numbers to a host window with any
// lParam. So every block is registered here by the code that hands it out, and the host reads,
// runs or frees a block only when the registry says that this process handed it to that window,
// and as what. A sent block lives on its sender's stack while the sender waits and is only read,
// once for each send of it, and only when it came by a real send: from the thread that
// registered it, or sent (not posted) by another thread; its sender does not go on while a claim
// of it is read. A posted block lives on the heap and becomes the receiver's when it is claimed.
// Posted blocks that are never claimed (the host let go of its window, or the window went) are
// freed here.
//
// Callable from any thread; one lock guards the registry.
#include <windows.h>

#include <cstddef>

namespace toolkit {

enum class MessageBlockKind : int {
    kRect,    // a RectF
    kPacked,  // a PackedMessage
};

enum class MessageBlockClaim : int {
    kUnknown,   // not handed out to this window as this kind (forged, taken already): ignore it
    kBorrowed,  // the waiting sender's: read it, never free it
    kOwned,     // a posted block, taken off the registry: the receiver deletes it
};

using MessageBlockDeleter = void (*)(void* block);

// Registers a heap block about to be posted to the window. Also frees the posted blocks of
// windows that no longer exist.
void RegisterPostedBlock(void* block, MessageBlockKind kind, HWND window, MessageBlockDeleter deleter);
template <class T>
void RegisterPostedBlock(T* block, MessageBlockKind kind, HWND window) {
    RegisterPostedBlock(block, kind, window, [](void* p) { delete static_cast<T*>(p); });
}
// Takes a block back whose post failed: true when the registry still held it, and only then does
// the sender free it; false when it is no longer the sender's (freed with its window, or claimed
// by a receiver in the meantime).
bool WithdrawPostedBlock(const void* block);

// The receiving host's claim on an address that arrived in a message to its window, held while
// the host reads the block.
class MessageBlockClaimScope {
public:
    MessageBlockClaimScope(const void* block, MessageBlockKind kind, HWND window);
    ~MessageBlockClaimScope();
    MessageBlockClaimScope(const MessageBlockClaimScope&) = delete;
    MessageBlockClaimScope& operator=(const MessageBlockClaimScope&) = delete;

    MessageBlockClaim Get() const { return claim_; }

private:
    const void* block_;
    MessageBlockClaim claim_;
};

// Frees every posted block still registered for the window: the host let go of it, so nothing
// will claim them.
void FreeBlocksPostedTo(HWND window);

// Posted blocks handed out and neither claimed nor freed yet.
std::size_t OutstandingPostedBlocks();

// Registers a block for the length of a synchronous send from its owner's stack.
class SentBlockScope {
public:
    SentBlockScope(const void* block, MessageBlockKind kind, HWND window);
    ~SentBlockScope();
    SentBlockScope(const SentBlockScope&) = delete;
    SentBlockScope& operator=(const SentBlockScope&) = delete;

private:
    const void* block_;
};

}  // namespace toolkit
