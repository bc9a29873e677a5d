#include "toolkit/host/ElementChildren.h"

#include "toolkit/element/Element.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {

std::vector<Handle> ElementChildren(const HostWindow& host, Handle parent) {
    const bool topLevel = parent == 0 || parent == reinterpret_cast<Handle>(host.HP_WINDOW);
    std::vector<Handle> children;
    for (Handle h = topLevel ? host.HP_FIRSTCHILD : ElementAt(parent)->EP_FIRSTCHILD; h != 0;
         h = ElementAt(h)->EP_NEXTSIBLING)
        children.push_back(h);
    return children;
}

}  // namespace toolkit
