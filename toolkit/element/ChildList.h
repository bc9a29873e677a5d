#pragma once
// A list of sibling elements: the top-level elements of a host (HP_FIRSTCHILD, HP_LASTCHILD) or
// the children of an element (EP_FIRSTCHILD, EP_LASTCHILD), linked through each member's
// EP_PREVSIBLING and EP_NEXTSIBLING. The order is the painting order: first undermost, last on
// top. The first member has no previous sibling, the last no next one, and the list has a first
// exactly when it has a last.
//
// A ChildList is a view: it holds the owner's first and last fields, not the elements, and is
// made where it is used (HostWindow::Children, Element::Children). Like every tree change, its
// changes run on the window's thread.
#include "toolkit/base/Handle.h"

namespace toolkit {

class Element;

// Walks a sibling list from `first` along EP_NEXTSIBLING. The next member is read before the
// current one is handed out, so the body may unlink or destroy the current element, but no other:
// a walk whose body may run handlers goes by a copy (ElementChildren) or TakeEachFirst.
class SiblingRange {
public:
    class Iterator {
    public:
        explicit Iterator(Handle current);
        Element& operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return current_ == other.current_; }

    private:
        Handle current_;
        Handle next_;
    };

    explicit SiblingRange(Handle first) : first_(first) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(0); }

private:
    Handle first_;
};

class ChildList {
public:
    ChildList(Handle& first, Handle& last) : first_(first), last_(last) {}

    Handle First() const { return first_; }
    Handle Last() const { return last_; }
    bool Empty() const { return first_ == 0; }

    // Link an element that is in no list (its sibling links are overwritten) at the end or the
    // start.
    void Append(Element& element);
    void Prepend(Element& element);
    // Found by walking the list, so stale links on an element outside it cannot pass for
    // membership.
    bool Contains(const Element& element) const;
    // Takes the element out and clears its sibling links; false, changing nothing, when the
    // element is not in this list.
    bool Remove(Element& element);
    // Hands the first member to `take`, which takes it out of the list (destroys it), until the
    // list is empty. The first is read afresh each time, so `take` may destroy, delete or add
    // any member on the way; one that it left in place is taken out here.
    void TakeEachFirst(void (*take)(Element& element));

    SiblingRange::Iterator begin() const { return SiblingRange(first_).begin(); }
    SiblingRange::Iterator end() const { return SiblingRange(first_).end(); }

private:
    Handle& first_;
    Handle& last_;
};

}  // namespace toolkit
