/*
 * A thread-local flag stays set while a ModalWait lives; on destruction it goes back to its
 * earlier value, and Suspend clears it, returning the old value for Restore.
 */
#include "toolkit/host/ModalWait.h"

#include <utility>

namespace toolkit {
namespace {

thread_local bool t_inModalWait = false;

}  // namespace

// Saves the outer value, so a nested wait that ends leaves the enclosing wait still marked.
ModalWait::ModalWait() : outer_(std::exchange(t_inModalWait, true)) {}

ModalWait::~ModalWait() { t_inModalWait = outer_; }

bool ModalWait::Suspend() { return std::exchange(t_inModalWait, false); }

void ModalWait::Restore(bool marked) { t_inModalWait = marked; }

}  // namespace toolkit
