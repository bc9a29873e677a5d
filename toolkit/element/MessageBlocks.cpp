#include "toolkit/element/MessageBlocks.h"

#include <condition_variable>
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
    // Sent blocks only.
    DWORD sender = 0;   // the thread that registered it
    int scopes = 0;     // sends of it under way (a record sent again while it is read)
    int sends = 0;      // sends made with it; each lends it to one claim
    int lent = 0;       // claims granted
    int reading = 0;    // claims not ended yet
    DWORD reader = 0;   // the thread of the last claim: the window's
};

struct Registry {
    std::mutex lock;
    std::condition_variable claimEnded;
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
        registry.entries[block] = BlockEntry{kind, window, deleter};
    }
    FreeAll(doomed);
}

bool WithdrawPostedBlock(const void* block) {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    const auto it = registry.entries.find(block);
    if (it == registry.entries.end() || !it->second.deleter) return false;
    registry.entries.erase(it);
    return true;
}

MessageBlockClaimScope::MessageBlockClaimScope(const void* block, MessageBlockKind kind, HWND window)
    : block_(block), claim_(MessageBlockClaim::kUnknown) {
    if (!block) return;
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    const auto it = registry.entries.find(block);
    if (it == registry.entries.end() || it->second.kind != kind || it->second.window != window) return;
    BlockEntry& entry = it->second;
    if (entry.deleter) {
        registry.entries.erase(it);
        claim_ = MessageBlockClaim::kOwned;
        return;
    }
    // A copy of the address posted (or sent again) while the real send is read, or after it, is
    // not that send: its sender would be run twice, or written to after it went on.
    if (entry.lent >= entry.sends) return;
    const DWORD thread = GetCurrentThreadId();
    if (entry.sender != thread && (InSendMessageEx(nullptr) & ISMEX_SEND) == 0) return;
    ++entry.lent;
    ++entry.reading;
    entry.reader = thread;
    claim_ = MessageBlockClaim::kBorrowed;
}

MessageBlockClaimScope::~MessageBlockClaimScope() {
    if (claim_ != MessageBlockClaim::kBorrowed) return;
    Registry& registry = TheRegistry();
    {
        const std::lock_guard<std::mutex> guard(registry.lock);
        const auto it = registry.entries.find(block_);
        if (it != registry.entries.end()) --it->second.reading;
    }
    registry.claimEnded.notify_all();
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
    auto [it, added] = registry.entries.try_emplace(block, BlockEntry{kind, window, nullptr});
    if (!added && it->second.deleter) {
        // Cannot happen for distinct live blocks; never let a send turn a posted block into a borrowed one.
        block_ = nullptr;
        return;
    }
    if (added) it->second.sender = GetCurrentThreadId();
    ++it->second.scopes;
    ++it->second.sends;
}

SentBlockScope::~SentBlockScope() {
    if (!block_) return;
    Registry& registry = TheRegistry();
    std::unique_lock<std::mutex> guard(registry.lock);
    auto it = registry.entries.find(block_);
    if (it == registry.entries.end() || it->second.deleter || --it->second.scopes != 0) return;
    // A claim that another thread still reads (its send refused meanwhile) ends before the block,
    // which lives on this stack, goes.
    const DWORD thread = GetCurrentThreadId();
    registry.claimEnded.wait(guard, [&] {
        it = registry.entries.find(block_);
        return it == registry.entries.end() || it->second.reading == 0 || it->second.reader == thread;
    });
    if (it != registry.entries.end()) registry.entries.erase(it);
}

}  // namespace toolkit
