#pragma once
// Carrying work to the thread that owns a host window.
//
// Element handlers, painting and tree changes run on the window's thread. Another thread reaches
// them by sending EM_PACKED to the window with a PackedMessage: either one element message to
// dispatch, or a whole operation to run there. A synchronous send keeps its block on the sender's
// stack; a posted block lives on the heap and is freed by the receiver (or by the sender when the
// post fails). Both are registered (MessageBlocks.h), so that the host runs or frees no block that
// it was not handed.
#include <windows.h>

#include <type_traits>
#include <utility>

#include "toolkit/base/Handle.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/MessageBlocks.h"

namespace toolkit {

// What the sender meant; the host goes by the block registry (MessageBlocks.h), never by this field.
enum class PackedBlockOwner : int {
    kSender,    // on the sender's stack; the sender waits for the answer
    kReceiver,  // posted heap block; the host deletes it after dispatching
};

struct PackedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    PackedBlockOwner owner = PackedBlockOwner::kSender;
    // Set for a carried operation: run on the window's thread with `context`, its answer returned.
    // Only synchronous sends carry operations.
    LRESULT (*operation)(void* context) = nullptr;
    void* context = nullptr;
};

// True when the calling thread is the window's own thread, or the window is gone (then there is
// no other thread that could paint it, and the work runs where it was called).
bool IsOnWindowThread(HWND window);

// Sends one message to an element through its window's host (EM_PACKED), so that it runs on the
// window's thread, and gives the element's answer; 0 for element 0, or when the window does not
// exist or has no host.
LRESULT SendElementMessageTo(Handle element, UINT msg, WPARAM wParam, LPARAM lParam);
// Posts it instead; true when posted.
bool PostElementMessageTo(Handle element, UINT msg, WPARAM wParam, LPARAM lParam);

namespace detail {
template <class F>
struct CarriedOperation {
    F* operation;
    bool ran = false;
    using Result = std::invoke_result_t<F&>;
    std::conditional_t<std::is_void_v<Result>, int, Result> result{};

    static LRESULT Run(void* context) {
        auto* self = static_cast<CarriedOperation*>(context);
        if constexpr (std::is_void_v<Result>) {
            (*self->operation)();
        } else {
            self->result = (*self->operation)();
        }
        self->ran = true;
        return 1;
    }
};
}  // namespace detail

// The naming rule that goes with it: an operation Foo that must run on the window's thread is a
// thin Foo, which only carries the call there through RunOnWindowThread, and FooHere, which does
// the work and may assume that it runs on the window's thread. Code already there (a message
// handler, another ...Here function) calls FooHere directly.
//
// Runs the operation on the window's thread and gives its result. Called from another thread, it
// is carried there by a synchronous EM_PACKED send; when the window cannot take it (no host, or it
// went away), the operation does not run and the result's zero value is given.
template <class F>
auto RunOnWindowThread(HWND window, F&& operation) -> std::invoke_result_t<F&> {
    using Result = std::invoke_result_t<F&>;
    if (IsOnWindowThread(window)) return operation();
    using Operation = std::remove_reference_t<F>;
    detail::CarriedOperation<Operation> carried{&operation};
    PackedMessage block;
    block.operation = &detail::CarriedOperation<Operation>::Run;
    block.context = &carried;
    {
        const SentBlockScope registered(&block, MessageBlockKind::kPacked, window);
        SendMessageW(window, EM_PACKED, 0, reinterpret_cast<LPARAM>(&block));
    }
    if constexpr (std::is_void_v<Result>) {
        return;
    } else {
        if (!carried.ran) return Result{};
        return std::move(carried.result);
    }
}

}  // namespace toolkit
