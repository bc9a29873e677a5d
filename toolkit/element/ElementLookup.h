#pragma once
// Finding elements of a window, and typed views of an element known only by its handle.
#include <windows.h>

#include <optional>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/element/Element.h"

namespace toolkit {

// Starts after `after` (its next sibling) when given, else at the parent's first child when given,
// else at the window host's first top-level element; gives that element, or with a kind the first
// one of that kind along the sibling list. 0 when there is none. One level only.
Handle FindElement(HWND window, std::optional<Handle> parent = std::nullopt,
                   std::optional<Handle> after = std::nullopt, std::optional<int> kind = std::nullopt);

// The graphics on an element's bitmap (EP_GRAPHICS); nullptr for handle 0.
GpGraphics* GetElementGraphics(Handle element);

// Points a view of class T at the element, parking the view's own object in the element's
// EP_SCRATCH until ReleaseElementView. False, with nothing changed, for handle 0, an empty view or
// an element that is not of class T.
template <class T>
bool BindElementView(Handle element, T*& view) {
    if (element == 0 || view == nullptr) return false;
    Element* target = ElementAt(element);
    T* typed = dynamic_cast<T*>(target);
    if (!typed) return false;
    target->EP_SCRATCH = view;
    view = typed;
    return true;
}

// Gives the view back its own object.
template <class T>
void ReleaseElementView(Handle element, T*& view) {
    if (element == 0) return;
    Element* target = ElementAt(element);
    if (!target->EP_SCRATCH) return;
    view = static_cast<T*>(target->EP_SCRATCH);
    target->EP_SCRATCH = nullptr;
}

}  // namespace toolkit
