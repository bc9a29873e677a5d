#pragma once
// The one walk over a sibling list that the host's input code uses: hit testing from the top, the
// Tab order and the search of the element under a point all read a list through it, so the list's
// shape is known in one place.
#include <vector>

#include "toolkit/base/Handle.h"

namespace toolkit {

class HostWindow;

// The children of an element in list order (first drawn first); parent 0 or the host's window
// (as a handle): the host's top-level elements. A copy, so that handlers that change the tree
// while the caller goes through it cannot break the walk.
std::vector<Handle> ElementChildren(const HostWindow& host, Handle parent);

}  // namespace toolkit
