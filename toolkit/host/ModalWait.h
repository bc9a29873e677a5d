#pragma once
// The waits of the toolkit's own modal loops for the thread's next message: a popup's loop (a
// message box, a menu) and the pauses of the opening and closing animations. Such a wait ends
// by the user's input, the popup's going or the last frame, never by another thread of the
// program. A host released on another thread whose release reaches the window's thread inside
// one of them may wait until the host's calls have returned; one that reaches it in any other
// wait (the owner's, which may be a wait for the releasing thread itself) may not.
//
// The mark lasts for the message retrieval only: what the loop dispatches runs unmarked, and so
// does each of the hosts' calls (HostWindow::OnStack takes the mark for its own time and gives it
// back). Thread-local; nothing to release.

namespace toolkit {

// Marks the calling thread while it takes its next message in a modal loop of the toolkit.
class ModalWait {
public:
    ModalWait();
    ~ModalWait();
    ModalWait(const ModalWait&) = delete;
    ModalWait& operator=(const ModalWait&) = delete;

    // Takes the calling thread's mark off for a host's call: whether the call was entered from a
    // marked wait. Give it back with Restore when the call returns.
    static bool Suspend();
    static void Restore(bool marked);

private:
    bool outer_;
};

}  // namespace toolkit
