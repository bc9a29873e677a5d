#pragma once
// The thread gate: one message-only window of the toolkit's own on each thread that attaches a
// host, through which another thread carries an operation to that thread (RunOnWindowThread)
// whatever became of the host's window: gone, detached, or answering with its old procedure while
// it is destroyed. A host's release on another thread asks there where the window's thread stands.
//
// Made on the thread at its first call and kept for the thread's life: the system destroys it
// with the thread. The gate answers only operations handed to it (MessageBlocks.h).
#include <windows.h>

namespace toolkit {

// The calling thread's gate window; nullptr when it cannot be made.
HWND ThreadGateWindow();

}  // namespace toolkit
