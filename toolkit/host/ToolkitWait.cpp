#include "toolkit/host/ToolkitWait.h"

#include <utility>

#include "toolkit/host/UnwindGate.h"

namespace toolkit {
namespace {

thread_local ToolkitWait* t_modalWait = nullptr;

}  // namespace

ToolkitWait::ToolkitWait() : outer_(std::exchange(t_modalWait, this)) {}

ToolkitWait::~ToolkitWait() {
    t_modalWait = outer_;
    for (UnwindGate* gate : gates_) gate->Nudge();
}

ToolkitWait* ToolkitWait::Suspend() { return std::exchange(t_modalWait, nullptr); }

void ToolkitWait::Restore(ToolkitWait* wait) { t_modalWait = wait; }

}  // namespace toolkit
