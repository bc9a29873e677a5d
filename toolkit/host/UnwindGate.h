#pragma once
// How far an object's calls have unwound on its own thread, for another thread that must wait
// until none is left before it takes the object apart: a host released by a worker while the
// window's thread is inside one of the host's calls (a message box, a menu, a move or size loop,
// the pause of an animation, the window's own WM_DESTROY) is torn down only after that call has
// returned.
//
// Enter and Leave run on the thread that makes the object's call (the object's own, or any once
// the object's window is gone), Nudge on the object's thread; WaitUntilClear, Nudges and IsClear
// on any other. The lock is one for every gate and never freed, and Leave and Nudge touch the gate no
// more once they have woken a waiter, so the waiter may free the object as soon as its wait ends.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace toolkit {

class UnwindGate {
public:
    UnwindGate() = default;
    UnwindGate(const UnwindGate&) = delete;
    UnwindGate& operator=(const UnwindGate&) = delete;

    void Enter();
    void Leave();
    // Wakes the waiters although calls are left: the object's thread has moved on from where a
    // waiter found it, and the waiter looks again.
    void Nudge();
    // How many nudges there have been, for WaitUntilClear.
    std::uint64_t Nudges() const;
    // Returns once none of the object's calls is on its thread's stack, at once when none is, or
    // once there has been another nudge than the count read before the waiter looked: the waiter
    // then looks again where the object's thread went. While it waits, the waiting thread answers
    // the messages sent to it: the object's thread, still inside its call, may be waiting for such
    // an answer.
    void WaitUntilClear(std::uint64_t nudgesSeen);
    // True when none of the object's calls is on its thread's stack now.
    bool IsClear() const;

private:
    // Takes the waiters off the list; the caller sets their events once the lock is let go.
    std::vector<HANDLE> TakeWaiters();

    int calls_ = 0;
    std::uint64_t nudges_ = 0;
    std::vector<HANDLE> waiters_;  // events of the threads waiting, owned by them
};

}  // namespace toolkit
