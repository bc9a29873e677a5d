/*
 * Finds one level of a window's element tree at a time and reads an element's graphics field
 * through its handle.
 */
#include "toolkit/element/ElementLookup.h"

#include "toolkit/host/HostWindow.h"

namespace toolkit {

Handle FindElement(HWND window, std::optional<Handle> parent, std::optional<Handle> after, std::optional<int> kind) {
    Handle start = 0;
    // A non-zero after wins over the parent; with neither, a window without a host gives 0.
    if (after && *after != 0) {
        start = ElementAt(*after)->EP_NEXTSIBLING;
    } else if (parent && *parent != 0) {
        start = ElementAt(*parent)->EP_FIRSTCHILD;
    } else if (HostWindow* host = FindHostWindow(window)) {
        start = host->HP_FIRSTCHILD;
    }
    if (!kind) return start;
    for (const Element& element : SiblingRange(start))
        if (element.EP_KIND == *kind) return element.Self();
    return 0;
}

GpGraphics* GetElementGraphics(Handle element) { return GetObjectField(element, &Element::EP_GRAPHICS); }

}  // namespace toolkit
