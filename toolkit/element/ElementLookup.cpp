#include "toolkit/element/ElementLookup.h"

#include "toolkit/host/HostWindow.h"

namespace toolkit {

Handle FindElement(HWND window, std::optional<Handle> parent, std::optional<Handle> after, std::optional<int> kind) {
    Handle start = 0;
    if (after && *after != 0) {
        start = ElementAt(*after)->EP_NEXTSIBLING;
    } else if (parent && *parent != 0) {
        start = ElementAt(*parent)->EP_FIRSTCHILD;
    } else if (const HostWindow* host = HostOfWindow(window)) {
        start = host->HP_FIRSTCHILD;
    }
    if (!kind) return start;
    for (Handle h = start; h != 0; h = ElementAt(h)->EP_NEXTSIBLING)
        if (ElementAt(h)->EP_KIND == *kind) return h;
    return 0;
}

GpGraphics* GetElementGraphics(Handle element) { return GetObjectField(element, &Element::EP_GRAPHICS); }

}  // namespace toolkit
