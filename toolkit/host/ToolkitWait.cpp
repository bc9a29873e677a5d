#include "toolkit/host/ToolkitWait.h"

#include <utility>

#include "toolkit/host/UnwindGate.h"

namespace toolkit {
namespace {

thread_local ToolkitWait* t_modalWait = nullptr;

// Set while the thread's outermost wait lives: its hooks keep the two fields below.
thread_local bool t_watchingSends = false;
// The retrieval the sent message answered now came straight into (nullptr: any other place).
thread_local ToolkitWait* t_sentInto = nullptr;

// What a sent message found when it began, given back when it has been answered. Sent messages
// nest strictly, and the hooks outlive every message that began under them. Plain values only: a
// host released by a static object's destructor may still wait here after the thread's other
// objects have gone. A message nested past kMaxSentDepth (far deeper than any thread's messages
// go) is only counted: it finds the marks as they are.
struct SentFrame {
    ToolkitWait* mark;
    ToolkitWait* sentInto;
};
constexpr int kMaxSentDepth = 64;
thread_local SentFrame t_sentFrames[kMaxSentDepth];
thread_local int t_sentDepth = 0;

LRESULT CALLBACK BeforeSentMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        if (t_sentDepth < kMaxSentDepth) {
            t_sentFrames[t_sentDepth] = {t_modalWait, t_sentInto};
            t_sentInto = std::exchange(t_modalWait, nullptr);
        }
        ++t_sentDepth;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK AfterSentMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && t_sentDepth > 0 && --t_sentDepth < kMaxSentDepth) {
        t_modalWait = t_sentFrames[t_sentDepth].mark;
        t_sentInto = t_sentFrames[t_sentDepth].sentInto;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

ToolkitWait::ToolkitWait() : outer_(std::exchange(t_modalWait, this)) {
    // Set for the outermost retrieval only, not for the thread's life: hooked, every message sent
    // to the thread costs a trip to the system's message server, and most are sent elsewhere.
    if (t_watchingSends) return;
    const DWORD thread = GetCurrentThreadId();
    sentHook_.Reset(SetWindowsHookExW(WH_CALLWNDPROC, &BeforeSentMessage, nullptr, thread));
    answeredHook_.Reset(SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterSentMessage, nullptr, thread));
    if (sentHook_ && answeredHook_) {
        t_watchingSends = true;
    } else {
        sentHook_.Reset();
        answeredHook_.Reset();
    }
}

ToolkitWait::~ToolkitWait() {
    if (sentHook_) {
        sentHook_.Reset();
        answeredHook_.Reset();
        t_watchingSends = false;
    }
    t_modalWait = outer_;
    for (UnwindGate* gate : gates_) gate->Nudge();
}

ToolkitWait* ToolkitWait::SentInto() {
    // Without the hooks the mark is all there is to go by.
    return t_watchingSends ? t_sentInto : t_modalWait;
}

ToolkitWait* ToolkitWait::Suspend() { return std::exchange(t_modalWait, nullptr); }

void ToolkitWait::Restore(ToolkitWait* wait) { t_modalWait = wait; }

}  // namespace toolkit
