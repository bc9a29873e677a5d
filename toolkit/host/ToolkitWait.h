#pragma once
// The toolkit's own retrievals of the thread's messages: the waits of its modal loops (a popup's
// loop: a message box, a menu), the system's move and size loops of a host's window (which a
// press on the window or its edge starts), the pauses of its opening and closing animations, and
// the looks it takes at messages of its own in the queue. Each ends by itself (by the user's
// input, the popup's going, the last frame, or at once), never by another thread of the program.
// A host released on another thread whose release is sent straight into one of them may wait
// until the host's calls have returned; one that reaches the thread anywhere else (the owner's
// retrieval, which may be a wait for the releasing thread itself, or a handler of another message
// that runs a retrieval of its own) may not. A release that waits looks again once the thread has
// left the retrieval it was found in: what the thread does next may be to wait for the releasing
// thread.
//
// The mark lasts for the retrieval only: what a loop dispatches runs unmarked, and so does every
// message sent into the retrieval (the outermost wait of a thread watches the sent messages it
// answers, through the thread's call-window-procedure hooks) and each of the hosts' calls
// (HostWindow::OnStack takes the mark for its own time and gives it back). The system's move and
// size loops are marked from the host's window procedure, where the command goes on to the
// window's own procedure and the system: what that procedure does first, and what the loop
// dispatches to a window that is not a host's, run marked, so a wait for the releasing thread
// there would keep the release waiting as well.
//
// Thread-local; the hooks are the outermost wait's and go with it.
#include <vector>

#include "toolkit/base/WinOwners.h"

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

    // The retrieval of the toolkit's own that the message the calling thread answers now was sent
    // straight into; nullptr when it came into any other retrieval, or no sent message is being
    // answered.
    static ToolkitWait* SentInto();

    // Takes the calling thread's mark off for a host's call: the retrieval the call was entered
    // from, nullptr for none. Give it back with Restore when the call returns.
    static ToolkitWait* Suspend();
    static void Restore(ToolkitWait* wait);

private:
    ToolkitWait* outer_;
    std::vector<UnwindGate*> gates_;
    // Set by the thread's outermost wait only.
    WindowsHook sentHook_;
    WindowsHook answeredHook_;
};

}  // namespace toolkit
