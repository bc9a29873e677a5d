#include "toolkit/element/MessageBlocks.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace toolkit {
namespace {

struct BlockEntry {
    MessageBlockKind kind;
    HWND window;
    MessageBlockDeleter deleter;  // nullptr: a sent block
    int sends;                    // nested sends of the same block (a record sent again while it is read)
};

struct Registry {
    std::mutex lock;
    std::unordered_map<const void*, BlockEntry> entries;
};

// Never destroyed: hosts and elements with static storage post and free blocks while the program
// ends, whatever the order in which static objects go.
Registry& TheRegistry() {
    static Registry* const registry = new Registry;
    return *registry;
}

using Doomed = std::vector<std::pair<void*, MessageBlockDeleter>>;

// Takes the posted blocks that match off the registry; the caller frees them outside the lock.
template <class Match>
Doomed TakePosted(Registry& registry, Match&& match) {
    Doomed doomed;
    for (auto it = registry.entries.begin(); it != registry.entries.end();) {
        if (it->second.deleter && match(it->second)) {
            doomed.emplace_back(const_cast<void*>(it->first), it->second.deleter);
            it = registry.entries.erase(it);
        } else {
            ++it;
        }
    }
    return doomed;
}

void FreeAll(const Doomed& doomed) {
    for (const auto& [block, deleter] : doomed) deleter(block);
}

}  // namespace

void RegisterPostedBlock(void* block, MessageBlockKind kind, HWND window, MessageBlockDeleter deleter) {
    if (!block || !deleter) return;
    Registry& registry = TheRegistry();
    Doomed doomed;
    {
        const std::lock_guard<std::mutex> guard(registry.lock);
        // A window that went took its queued messages with it.
        doomed = TakePosted(registry, [](const BlockEntry& entry) { return !IsWindow(entry.window); });
        registry.entries[block] = BlockEntry{kind, window, deleter, 0};
    }
    FreeAll(doomed);
}

void WithdrawPostedBlock(const void* block) {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    const auto it = registry.entries.find(block);
    if (it != registry.entries.end() && it->second.deleter) registry.entries.erase(it);
}

MessageBlockClaim ClaimMessageBlock(const void* block, MessageBlockKind kind, HWND window) {
    if (!block) return MessageBlockClaim::kUnknown;
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    const auto it = registry.entries.find(block);
    if (it == registry.entries.end() || it->second.kind != kind || it->second.window != window)
        return MessageBlockClaim::kUnknown;
    if (!it->second.deleter) return MessageBlockClaim::kBorrowed;
    registry.entries.erase(it);
    return MessageBlockClaim::kOwned;
}

void FreeBlocksPostedTo(HWND window) {
    Registry& registry = TheRegistry();
    Doomed doomed;
    {
        const std::lock_guard<std::mutex> guard(registry.lock);
        doomed = TakePosted(registry, [window](const BlockEntry& entry) { return entry.window == window; });
    }
    FreeAll(doomed);
}

std::size_t OutstandingPostedBlocks() {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    std::size_t count = 0;
    for (const auto& entry : registry.entries) count += entry.second.deleter != nullptr;
    return count;
}

SentBlockScope::SentBlockScope(const void* block, MessageBlockKind kind, HWND window) : block_(block) {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    auto [it, added] = registry.entries.try_emplace(block, BlockEntry{kind, window, nullptr, 0});
    if (!added && it->second.deleter) {
        // Cannot happen for distinct live blocks; never let a send turn a posted block into a borrowed one.
        block_ = nullptr;
        return;
    }
    ++it->second.sends;
}

SentBlockScope::~SentBlockScope() {
    if (!block_) return;
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    const auto it = registry.entries.find(block_);
    if (it != registry.entries.end() && !it->second.deleter && --it->second.sends == 0) registry.entries.erase(it);
}

}  // namespace toolkit
