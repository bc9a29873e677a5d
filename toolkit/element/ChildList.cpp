/*
 * Implements the sibling-list operations over elements addressed by Handle. ElementAt turns a
 * handle into its element, and 0 means none. The list's first and last handles live in the owner
 * and are reached by reference. Iteration reads ahead so the current element may be unlinked, and
 * removal checks membership by walking the list.
 */
#include "toolkit/element/ChildList.h"

#include "toolkit/element/Element.h"

namespace toolkit {

SiblingRange::Iterator::Iterator(Handle current)
    : current_(current), next_(current ? ElementAt(current)->EP_NEXTSIBLING : 0) {}

Element& SiblingRange::Iterator::operator*() const { return *ElementAt(current_); }

SiblingRange::Iterator& SiblingRange::Iterator::operator++() {
    *this = Iterator(next_);
    return *this;
}

void ChildList::Append(Element& element) {
    const Handle self = element.Self();
    element.EP_PREVSIBLING = last_;
    element.EP_NEXTSIBLING = 0;
    // An empty list also gets the element as its first, which keeps first and last both set or
    // both 0.
    if (last_) ElementAt(last_)->EP_NEXTSIBLING = self;
    else first_ = self;
    last_ = self;
}

void ChildList::Prepend(Element& element) {
    const Handle self = element.Self();
    element.EP_PREVSIBLING = 0;
    element.EP_NEXTSIBLING = first_;
    if (first_) ElementAt(first_)->EP_PREVSIBLING = self;
    else last_ = self;
    first_ = self;
}

bool ChildList::Contains(const Element& element) const {
    for (const Element& member : *this)
        if (&member == &element) return true;
    return false;
}

void ChildList::TakeEachFirst(void (*take)(Element& element)) {
    while (first_ != 0) {
        Element& element = *ElementAt(first_);
        take(element);
        // If `take` left the first member linked, it is removed here so the loop moves on; if
        // `take` unlinked it, first_ has already changed.
        if (first_ == element.Self()) Remove(element);
    }
}

bool ChildList::Remove(Element& element) {
    // Membership is found by walking the list, so removal takes time linear in the list's length.
    if (!Contains(element)) return false;
    // The end fields move before the neighbours are relinked; an element that is both first and
    // last leaves both at 0.
    if (first_ == element.Self()) first_ = element.EP_NEXTSIBLING;
    if (last_ == element.Self()) last_ = element.EP_PREVSIBLING;
    if (element.EP_PREVSIBLING) ElementAt(element.EP_PREVSIBLING)->EP_NEXTSIBLING = element.EP_NEXTSIBLING;
    if (element.EP_NEXTSIBLING) ElementAt(element.EP_NEXTSIBLING)->EP_PREVSIBLING = element.EP_PREVSIBLING;
    // Clearing the links means a removed element carries no stale neighbours into a later Append
    // or Prepend.
    element.EP_PREVSIBLING = element.EP_NEXTSIBLING = 0;
    return true;
}

}  // namespace toolkit
