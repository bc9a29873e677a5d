// The host's one tooltip tool, which follows the element the mouse last entered. The tool is
// described to the tooltip window in the ANSI form, with the record Attach prepared.
#include "toolkit/element/Element.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {

void HostWindow::SetToolTip(Handle element, std::optional<std::string> text) {
    RunOnWindowThread(HP_WINDOW, [&] {
        if (!IsLiveElement(element)) return;
        RemoveTool();
        const Element* target = ElementAt(element);
        std::string shown = text ? std::move(*text) : target->EP_TEXT;
        if (shown.empty()) return;  // the element has no tooltip
        const RectF& r = target->EP_RECT;
        HP_TOOLINFO.rect = {Trunc(r.x), Trunc(r.y), Trunc(r.x + r.width), Trunc(r.y + r.height)};
        HP_TOOLTEXT = std::move(shown);
        HP_TOOLINFO.lpszText = HP_TOOLTEXT.data();
        if (!HP_TOOLTIPWINDOW) return;
        TOOLINFOA tool = HP_TOOLINFO;
        toolAdded_ = SendMessageA(HP_TOOLTIPWINDOW, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
    });
}

// A tool added with TTF_SUBCLASS has subclassed the window: it goes before the window gets its
// old procedure back, or the subclass would put the host's procedure back in place.
void HostWindow::RemoveTool() {
    if (!toolAdded_) return;
    TOOLINFOA tool = HP_TOOLINFO;
    SendMessageA(HP_TOOLTIPWINDOW, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    toolAdded_ = false;
}

}  // namespace toolkit
