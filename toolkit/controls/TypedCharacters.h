#pragma once
// What the edit box makes of the characters that arrive as WM_CHAR: the bytes of the ANSI code
// page it inserts. A character comes as a UTF-16 unit (on-screen keyboards, remote desktops,
// layouts with accented letters, input methods that send characters), as the lead and then the
// trail byte of a double-byte character, or as the two halves of a surrogate pair; a character the
// code page lacks is refused; a UTF-8 code page lacks none. The characters the system sends after
// an input method's result that the box inserted itself repeat that result and are dropped.
//
// Plain state of one box, used on its window's thread.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// What one typed character gives.
struct TypedText {
    std::string bytes;     // to insert, in the ANSI code page; empty for nothing
    bool refused = false;  // a character the code page lacks was typed
};

class TypedCharacters {
public:
    // The code page the box's text is in; CP_ACP: the system's ANSI code page.
    explicit TypedCharacters(UINT codePage = CP_ACP);

    // A WM_CHAR's character code at or above the space range (control characters are keys). A
    // byte that can lead a double-byte character is held until the next character tells whether
    // it is a trail.
    TypedText Take(WPARAM character);
    // Something other than a character came (a key going up or down, a press, the focus going):
    // a byte still held is a character of its own (U+0080 to U+00FF: the accented letter its
    // key typed), half a surrogate pair is refused.
    TypedText EndHalf();
    // The input method's result that the box inserted: the system's characters that repeat it,
    // in order, are dropped until other input comes. A byte still held must have gone first
    // (EndHalf): it was typed before the result.
    void ExpectRepeat(std::string_view result) {
        repeat_ = result;
        resultKeyTaken_ = false;
    }
    void ForgetRepeat() { repeat_.clear(); }
    // A key went down or up. The first key of the input method (VK_PROCESSKEY) after a result is
    // the one that gave it, which the system hands on after the result and before the result's
    // repeat; any other key ends the repeat, which would otherwise drop the same characters
    // typed anew.
    void TakeKey(WPARAM key);

private:
    // A whole character's bytes, unless they repeat the input method's result.
    void Add(TypedText& text, std::string_view bytes);
    // A UTF-16 character (one unit or a pair) converted; refused when the code page lacks it.
    void AddWide(TypedText& text, std::wstring_view character);

    UINT codePage_;
    std::optional<unsigned char> leadByte_;
    std::optional<wchar_t> highSurrogate_;
    std::string repeat_;
    bool resultKeyTaken_ = false;  // the key that gave the expected result came after it
};

}  // namespace toolkit
