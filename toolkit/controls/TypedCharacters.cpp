/*
 * Turns WM_CHAR codes into bytes of the box's code page. Take first tries to complete a held lead
 * byte or high surrogate. Otherwise it ends any half character with EndHalf and then handles the
 * new code. Add drops bytes that repeat an expected input method result, and TakeKey ends that
 * repeat.
 */
#include "toolkit/controls/TypedCharacters.h"

namespace toolkit {
namespace {

constexpr WPARAM kFirstTrailByte = 0x40;
constexpr WPARAM kLastByte = 0xFF;

bool IsHighSurrogate(WPARAM c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(WPARAM c) { return c >= 0xDC00 && c <= 0xDFFF; }

// True when the two bytes are one character of the code page.
bool IsDoubleByteCharacter(UINT codePage, unsigned char lead, unsigned char trail) {
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    wchar_t wide[2] = {};
    // The pair counts only when it converts without error to exactly one UTF-16 unit.
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, 2, wide, 2) == 1;
}

}  // namespace

// CP_ACP is resolved once here, so AddWide's check for CP_UTF8 sees the real code page.
TypedCharacters::TypedCharacters(UINT codePage) : codePage_(codePage == CP_ACP ? GetACP() : codePage) {}

TypedText TypedCharacters::Take(WPARAM character) {
    // A held lead byte joins a code from 0x40 to 0xFF only when the code page maps the pair to one
    // character; otherwise EndHalf below flushes the lead byte.
    if (leadByte_ && character >= kFirstTrailByte && character <= kLastByte &&
        IsDoubleByteCharacter(codePage_, *leadByte_, static_cast<unsigned char>(character))) {
        const char bytes[2] = {static_cast<char>(*leadByte_), static_cast<char>(character)};
        leadByte_.reset();
        TypedText text;
        Add(text, std::string_view(bytes, 2));
        return text;
    }
    if (highSurrogate_ && IsLowSurrogate(character)) {
        const wchar_t pair[2] = {*highSurrogate_, static_cast<wchar_t>(character)};
        highSurrogate_.reset();
        TypedText text;
        AddWide(text, std::wstring_view(pair, 2));
        return text;
    }
    TypedText text = EndHalf();
    if (character < 0x80) {
        const char byte = static_cast<char>(character);
        Add(text, std::string_view(&byte, 1));
    } else if (character <= kLastByte && IsDBCSLeadByteEx(codePage_, static_cast<BYTE>(character))) {
        leadByte_ = static_cast<unsigned char>(character);
    } else if (IsHighSurrogate(character)) {
        highSurrogate_ = static_cast<wchar_t>(character);
    } else if (character > 0xFFFF || IsLowSurrogate(character)) {
        text.refused = true;
    } else {
        AddWide(text, std::wstring(1, static_cast<wchar_t>(character)));
    }
    return text;
}

TypedText TypedCharacters::EndHalf() {
    TypedText text;
    if (leadByte_) {
        // The held byte's value is taken as the UTF-16 unit U+0080 to U+00FF and converted to the
        // code page.
        AddWide(text, std::wstring(1, static_cast<wchar_t>(*leadByte_)));
        leadByte_.reset();
    }
    if (highSurrogate_) {
        text.refused = true;
        highSurrogate_.reset();
    }
    return text;
}

void TypedCharacters::Add(TypedText& text, std::string_view bytes) {
    if (!repeat_.empty()) {
        // Each matching character uses up its part of repeat_; the first character that differs
        // ends the repeat and is inserted.
        if (repeat_.starts_with(bytes)) {
            repeat_.erase(0, bytes.size());
            return;
        }
        repeat_.clear();  // the repeat is over: this is typed anew
    }
    text.bytes += bytes;
}

void TypedCharacters::TakeKey(WPARAM key) {
    if (key == VK_PROCESSKEY && !resultKeyTaken_) {
        resultKeyTaken_ = true;
        return;
    }
    repeat_.clear();
}

void TypedCharacters::AddWide(TypedText& text, std::wstring_view character) {
    char bytes[8] = {};
    // UTF-8 has every character; it takes no best-fit flag and answers no default-character
    // question, so the conversion itself says when a character (a lone surrogate) is not one.
    const bool utf8 = codePage_ == CP_UTF8;
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(codePage_, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS,
                                           character.data(), static_cast<int>(character.size()), bytes,
                                           sizeof bytes, nullptr, utf8 ? nullptr : &usedDefault);
    if (length <= 0 || usedDefault) {
        text.refused = true;
        return;
    }
    Add(text, std::string_view(bytes, static_cast<size_t>(length)));
}

}  // namespace toolkit
