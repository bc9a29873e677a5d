#pragma once
// The font of an element that draws text (the label, the buttons, the edit box): either the
// toolkit's shared default font, which no element owns, or a font the element made or was handed
// and owns. The element keeps the font it draws with and, beside it, the owner of its own one;
// these two helpers keep them in step. They run where the element changes: on its window's thread.
#include <optional>
#include <string>

#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// The font for an element's font arguments. None of the three: the shared default font itself.
// Any: a new font, which the caller owns, of the family (absent: the default font's), the size in
// pixels (absent: 12) and the GDI+ style bits (absent: 0).
GpFont* FontForArguments(const std::optional<std::string>& name, std::optional<float> size,
                         std::optional<int> style);

// `font` becomes the replacement (nullptr: none) and the font owned before is deleted. `owned`
// takes the replacement over, unless it is the shared default font, which stays the toolkit's.
void ReplaceElementFont(GpFont*& font, FontPtr& owned, GpFont* replacement);

}  // namespace toolkit
