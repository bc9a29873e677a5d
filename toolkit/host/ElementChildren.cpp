/*
 * Copies the child handles of an element, or of the host's top-level list, into a vector by
 * walking the sibling list from its first child.
 */
#include "toolkit/host/ElementChildren.h"

#include "toolkit/element/ChildList.h"
#include "toolkit/element/Element.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {

std::vector<Handle> ElementChildren(const HostWindow& host, Handle parent) {
    const bool topLevel = parent == 0 || parent == reinterpret_cast<Handle>(host.HP_WINDOW);
    std::vector<Handle> children;
    for (Element& child : SiblingRange(topLevel ? host.HP_FIRSTCHILD : ElementAt(parent)->EP_FIRSTCHILD))
        children.push_back(child.Self());
    return children;
}

}  // namespace toolkit
