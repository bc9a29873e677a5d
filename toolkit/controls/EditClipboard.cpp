#include "toolkit/controls/EditClipboard.h"

#include <cstring>

#include "toolkit/base/WinOwners.h"

namespace toolkit {
namespace {

BOOL OpenClipboardFor(HWND owner) { return OpenClipboard(owner); }
BOOL CloseTheClipboard() { return CloseClipboard(); }
BOOL EmptyTheClipboard() { return EmptyClipboard(); }
HANDLE GetData(UINT format) { return GetClipboardData(format); }
HANDLE SetData(UINT format, HANDLE data) { return SetClipboardData(format, data); }
HGLOBAL FreeBlock(HGLOBAL block) { return GlobalFree(block); }

// The clipboard open for as long as the object lives, through the replaceable calls (the shared
// ClipboardScope calls the system directly).
class OpenedClipboard {
public:
    OpenedClipboard(const ClipboardCalls& calls, HWND owner) : calls_(calls), open_(calls.open(owner) != FALSE) {}
    ~OpenedClipboard() {
        if (open_) calls_.close();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return open_; }

private:
    const ClipboardCalls& calls_;
    bool open_;
};

// A moveable global block, freed unless handed over to the clipboard.
class GlobalBlock {
public:
    GlobalBlock(const ClipboardCalls& calls, size_t size)
        : calls_(calls), block_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)) {}
    ~GlobalBlock() {
        if (block_) calls_.free(block_);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    HGLOBAL Get() const { return block_; }
    void HandOver() { block_ = nullptr; }

private:
    const ClipboardCalls& calls_;
    HGLOBAL block_;
};

}  // namespace

ClipboardCalls SystemClipboardCalls() {
    return {&OpenClipboardFor, &CloseTheClipboard, &EmptyTheClipboard, &GetData, &SetData, &FreeBlock};
}

std::string SystemClipboard::ReadText(HWND owner) {
    const OpenedClipboard clipboard(calls_, owner);
    if (!clipboard.IsOpen()) return {};
    const HANDLE data = calls_.getData(CF_TEXT);
    const GlobalLockScope locked(data);
    if (!locked.Data()) return {};
    // The block may lack its terminating zero: never read past its size.
    const char* bytes = static_cast<const char*>(locked.Data());
    const size_t size = GlobalSize(data);
    return std::string(bytes, strnlen(bytes, size));
}

bool SystemClipboard::WriteText(HWND owner, std::string_view text) {
    const OpenedClipboard clipboard(calls_, owner);
    if (!clipboard.IsOpen() || !calls_.empty()) return false;
    GlobalBlock block(calls_, text.size() + 1);
    if (!block.Get()) return false;
    {
        const GlobalLockScope locked(block.Get());
        if (!locked.Data()) return false;
        std::memcpy(locked.Data(), text.data(), text.size());
    }
    if (!calls_.setData(CF_TEXT, block.Get())) return false;
    block.HandOver();  // the clipboard owns it now
    return true;
}

EditClipboard& DefaultEditClipboard() {
    // Never destroyed, like every edit box that may still use it while the program ends.
    static SystemClipboard* const clipboard = new SystemClipboard;
    return *clipboard;
}

}  // namespace toolkit
