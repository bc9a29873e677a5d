// Keyboard input of a host window: the focus among its elements, Tab, Enter and Space, and the
// access keys that turn Alt+letter into clicks.
#include <algorithm>
#include <cstdint>

#include "toolkit/element/Element.h"
#include "toolkit/element/ElementMessages.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/ElementChildren.h"
#include "toolkit/host/HostWindow.h"

namespace toolkit {
namespace {

wchar_t UpperCase(wchar_t c) {
    const auto single = static_cast<UINT_PTR>(c);
    return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(single))));
}

// The character of a registered key: its low byte, a character of the ANSI code page; 0 for a
// byte that is no character by itself (0, or a lead byte).
wchar_t KeyCharacter(std::uint32_t key) {
    const char byte = static_cast<char>(key & 0xFF);
    wchar_t character = 0;
    if (byte == 0 || MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &byte, 1, &character, 1) != 1) return 0;
    return character;
}

// The typed character is the whole UTF-16 unit of the window's WM_SYSCHAR: a Chinese character
// whose low byte is a letter is not that letter. Letter case is ignored.
bool SameKey(wchar_t key, WPARAM typed) {
    if (typed == 0 || typed > 0xFFFF) return false;
    const auto character = static_cast<wchar_t>(typed);
    return key == character || UpperCase(key) == UpperCase(character);
}

}  // namespace

bool HostWindow::IsFocusable(Handle element) const {
    if (!IsLiveElement(element)) return false;
    const Element* e = ElementAt(element);
    return e->EP_VISIBLE == 1 && e->EP_DISABLED == 0 && e->EP_INTERACTIVE != 0 && e->EP_KIND != kKindCaptionButton;
}

void HostWindow::SetFocus(Handle element, std::optional<bool> byKeyboard) {
    RunOnWindowThread(HP_WINDOW, [&] {
        const OnStack onStack(*this);  // both elements' handlers
        if (!IsFocusable(element) || element == HP_FOCUS) return;
        const Handle old = HP_FOCUS;
        HP_FOCUS = element;
        HP_KEYFOCUS = 0;
        Deliver(old, EM_KILLFOCUS, 0, static_cast<LPARAM>(element));
        if (byKeyboard.value_or(false)) HP_KEYFOCUS = element;
        Deliver(element, EM_SETFOCUS, 0, static_cast<LPARAM>(old));
    });
}

void HostWindow::OnKeyDown(UINT msg, WPARAM wParam, LPARAM lParam) {
    const Handle focus = HP_FOCUS;
    if (IsLiveElement(focus) && Deliver(focus, msg, wParam, lParam) != -1) return;  // the element used the key
    switch (wParam) {
    case VK_TAB:  // Shift+Tab moves forward too
        MoveFocusByTab();
        break;
    case VK_RETURN:
    case VK_SPACE:
        if (IsLiveElement(focus) && ElementAt(focus)->EP_VISIBLE == 1 && ElementAt(focus)->EP_DISABLED == 0)
            ClickByKey(focus, 0, 0);
        break;
    default:
        break;
    }
}

// Only top-level elements take the focus by Tab. The walk starts after the focused element's
// top-level element and wraps; it gives up when it comes back to the focus or has seen every
// element once, so without a focus the first element is tried last.
void HostWindow::MoveFocusByTab() {
    const std::vector<Handle> order = ElementChildren(*this, 0);
    if (order.empty()) return;
    const Handle start = IsLiveElement(HP_FOCUS) ? HP_FOCUS : 0;
    Handle top = start ? start : order.front();
    auto at = std::find(order.begin(), order.end(), top);
    // An element out of the tree has no parent (or names the window): the climb ends there.
    while (at == order.end() && top != 0 && top != reinterpret_cast<Handle>(HP_WINDOW)) {
        top = ElementAt(top)->EP_PARENT;
        at = std::find(order.begin(), order.end(), top);
    }
    if (at == order.end()) return;
    const size_t from = static_cast<size_t>(at - order.begin());
    for (size_t step = 1; step <= order.size(); ++step) {
        const Handle candidate = order[(from + step) % order.size()];
        if (candidate == start) return;
        if (IsFocusable(candidate)) {
            SetFocus(candidate, true);
            return;
        }
    }
}

void HostWindow::ClickByKey(Handle element, WPARAM wParam, LPARAM lParam) {
    Deliver(element, EM_CLICK, 0, 0);
    Notify(HP_CLICKCALLBACK, element, wParam, lParam);
}

int HostWindow::OnSysChar(UINT msg, WPARAM wParam, LPARAM lParam) {
    Deliver(HP_FOCUS, msg, wParam, lParam);
    // A copy: a click may change the table.
    const std::vector<AccessKeyEntry> table = HP_ACCESSKEYTABLE;
    for (const AccessKeyEntry& entry : table) {
        const wchar_t key = KeyCharacter(entry.key);
        if (key == 0 || !SameKey(key, wParam)) continue;
        // An entry left by an element that went is passed over like a hidden one.
        if (!IsLiveElement(entry.element)) continue;
        const Element* element = ElementAt(entry.element);
        if (element->EP_VISIBLE != 1 || element->EP_DISABLED != 0) continue;
        ClickByKey(entry.element, wParam, lParam);
        return 1;
    }
    return 0;
}

int HostWindow::RegisterAccessKey(Handle element, std::uint32_t key) {
    auto entry = std::find_if(HP_ACCESSKEYTABLE.begin(), HP_ACCESSKEYTABLE.end(),
                              [element](const AccessKeyEntry& e) { return e.element == element; });
    if (key == 0) {
        if (entry != HP_ACCESSKEYTABLE.end()) HP_ACCESSKEYTABLE.erase(entry);
        return 1;
    }
    if (!IsLiveElement(element)) return 0;
    if (entry != HP_ACCESSKEYTABLE.end()) entry->key = key;
    else HP_ACCESSKEYTABLE.push_back({element, key});
    return 1;
}

}  // namespace toolkit
