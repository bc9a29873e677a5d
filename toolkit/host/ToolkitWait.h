#pragma once
// The toolkit's own retrievals of the thread's messages: the waits of its modal loops (a popup's
// loop: a message box, a menu), the pauses of its opening and closing animations, and the looks it
// takes at messages of its own in the queue. Each ends by itself (by the user's input, the
// popup's going, the last frame, or at once), never by another thread of the program. A host
// released on another thread whose release reaches the window's thread inside one of them may
// wait until the host's calls have returned; one that reaches it in any other retrieval (the
// owner's, which may be a wait for the releasing thread itself) may not. A release that waits
// looks again once the thread has left the retrieval it was found in: what the thread does next
// may be to wait for the releasing thread.
//
// The mark lasts for the retrieval only: what a loop dispatches runs unmarked, and so does each
// of the hosts' calls (HostWindow::OnStack takes the mark for its own time and gives it back).
// Thread-local; nothing to release.
#include <vector>

namespace toolkit {

class UnwindGate;

// Marks the calling thread while it takes or looks at messages in a retrieval of the toolkit's own.
class ToolkitWait {
public:
    ToolkitWait();
    // Nudges the gates of the releases that were found here.
    ~ToolkitWait();
    ToolkitWait(const ToolkitWait&) = delete;
    ToolkitWait& operator=(const ToolkitWait&) = delete;

    // A release that waits at the gate found the thread here: it is nudged when this retrieval
    // ends. The gate outlives the retrieval: the host's call that keeps the release waiting
    // encloses it.
    void NudgeWhenLeft(UnwindGate& gate) { gates_.push_back(&gate); }

    // Takes the calling thread's mark off for a host's call: the retrieval the call was entered
    // from, nullptr for none. Give it back with Restore when the call returns.
    static ToolkitWait* Suspend();
    static void Restore(ToolkitWait* wait);

private:
    ToolkitWait* outer_;
    std::vector<UnwindGate*> gates_;
};

}  // namespace toolkit
