/*
 * Holds an edit box's ANSI text with a table of line starts and measured rectangles. Only SetText
 * changes the text and the table, and it rebuilds every line start each time; DeleteRange and
 * InsertAt build a whole new text and pass it through SetText. MeasureWith then fills the
 * rectangles and sizes from a TextMeasurer. The free helpers count the characters of ANSI text and
 * zero out strings that held a password.
 */
#include "toolkit/controls/TextBuffer.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/base/TextConversion.h"

namespace toolkit {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// The character whose measured box sets the line height: tall and wide enough for any GBK line.
constexpr char kSampleCharacter[] = "泆";
// Three bytes: the character's two bytes and the terminating zero.
static_assert(sizeof(kSampleCharacter) == 3, "the sample is one double-byte GBK character");

// Keeps every CR LF pair and drops each LF that has no CR right before it.
std::string WithoutStrayLineFeeds(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Example: "a\nb\r\nc" keeps "ab\r\nc"; a LF at index 0 has no CR before it and is
        // dropped.
        if (text[i] == kLf && (i == 0 || text[i - 1] != kCr)) continue;
        kept.push_back(text[i]);
    }
    return kept;
}

}  // namespace

void TextBuffer::SetText(std::string_view text, int multiLine, int displayMode, std::string_view passwordText) {
    // std::min turns npos into the size, so a text with no CR LF is kept whole.
    if ((multiLine & 1) == 0) text = text.substr(0, std::min(text.find("\r\n"), text.size()));
    std::string kept = WithoutStrayLineFeeds(text);
    // The old text is wiped under the mode it was stored with, because displayMode_ only takes the
    // new mode further down.
    if (displayMode_ == kPasswordDisplay) WipeText(text_);
    text_ = std::move(kept);

    lines_.assign(1, Line{1, RectF{}});
    if (multiLine != 0) {
        const int length = Length();
        for (int i = 1; i + 1 <= length; ++i) {
            if (text_[i - 1] == kCr && text_[i] == kLf) lines_.push_back(Line{i + 2, RectF{}});
        }
    }
    displayMode_ = displayMode;
    passwordText_ = std::string(passwordText);
}

void TextBuffer::Measure(GpGraphics* graphics, const RectF& layout, GpFont* font, GpStringFormat* format, int mode) {
    MeasureWith(GdiplusTextMeasurer(graphics, font, format), layout, mode);
}

void TextBuffer::MeasureWith(const TextMeasurer& measurer, const RectF& layout, int mode) {
    RectF area;
    if ((mode & 1) == 1) {
        area = RectF{layout.x, layout.y, 0, 0};
    } else if (mode == 2) {
        area = RectF{layout.x, layout.y, layout.width, 0};
    }
    // Even modes other than 0 keep each line's measured height, so a wrapped line can be several
    // rows high.
    const bool uniformHeight = (mode & 1) == 1 || mode == 0;

    textHeight_ = 0;
    textWidth_ = 0;
    RectF sample;
    measurer.MeasureText(AnsiToWide(kSampleCharacter), area, sample);
    lineHeight_ = Trunc(sample.height);
    sampleWidth_ = Trunc(sample.width);
    // Empty text still sets the sample sizes, but its single line keeps the zero rectangle that
    // SetText gave it.
    if (Length() == 0) return;

    for (int i = 1; i <= LineCount(); ++i) {
        RectF box;
        if (!measurer.MeasureText(AnsiToWide(GetLine(i, std::nullopt, true)), area, box)) {
            // A line that cannot be measured takes the sample's box at width 2, so it still gets a
            // height and a place.
            box = sample;
            box.width = 2.0f;
        }
        if (uniformHeight) box.height = static_cast<float>(lineHeight_);
        RectF& rect = lines_[static_cast<size_t>(i - 1)].rect;
        rect.y = static_cast<float>(textHeight_);
        rect.width = box.width;
        rect.height = box.height;
        if (box.width - static_cast<float>(textWidth_) > kFloatTolerance) textWidth_ = Trunc(box.width);
        textHeight_ = Trunc(static_cast<float>(textHeight_) + box.height);
    }
}

int TextBuffer::FullLineLength(int line) const {
    const int start = GetLineStart(line);
    if (line == LineCount()) return Length() + 1 - start;
    return GetLineStart(line + 1) - start - 2;
}

std::string_view TextBuffer::LineBytes(int line) const {
    if (!IsValidLine(line)) return {};
    return std::string_view(text_).substr(static_cast<size_t>(GetLineStart(line) - 1),
                                          static_cast<size_t>(FullLineLength(line)));
}

std::string TextBuffer::GetLine(int line, std::optional<int> count, bool display) const {
    if (!IsValidLine(line)) return {};
    const std::string_view whole = LineBytes(line);
    const int full = static_cast<int>(whole.size());
    const std::string_view bytes = whole.substr(0, static_cast<size_t>(count ? std::clamp(*count, 0, full) : full));
    if (!display || displayMode_ != kPasswordDisplay) return std::string(bytes);
    std::string shown;
    // The password text appears once per UTF-16 unit, so a double-byte character shows it once and
    // not twice.
    const int characters = WideCount(bytes);
    for (int i = 0; i < characters; ++i) shown += passwordText_;
    return shown;
}

std::string_view TextBuffer::Before(int position) const {
    const int count = std::clamp(position - 1, 0, Length());
    return std::string_view(text_).substr(0, static_cast<size_t>(count));
}

std::string_view TextBuffer::From(int position) const {
    const int skipped = std::clamp(position - 1, 0, Length());
    return std::string_view(text_).substr(static_cast<size_t>(skipped));
}

std::string TextBuffer::GetRange(int a, int b) const {
    // Example with 3 bytes: GetRange(5, 2) clamps to 2 and 4 and returns bytes 2 and 3.
    const int first = std::clamp(std::min(a, b), 1, Length() + 1);
    const int end = std::clamp(std::max(a, b), 1, Length() + 1);
    return text_.substr(static_cast<size_t>(first - 1), static_cast<size_t>(end - first));
}

void TextBuffer::DeleteRange(int a, int b, int multiLine) {
    // Bytes min(a, b) through max(a, b) - 1 are removed.
    SetComposed(ComposeText({Before(std::min(a, b)), From(std::max(a, b))}), multiLine);
}

void TextBuffer::InsertAt(int position, std::string_view text, int multiLine) {
    SetComposed(ComposeText({Before(position), text, From(position)}), multiLine);
}

std::string ComposeText(std::initializer_list<std::string_view> parts) {
    size_t length = 0;
    for (const std::string_view part : parts) length += part.size();
    std::string composed;
    composed.reserve(length);
    for (const std::string_view part : parts) composed += part;
    return composed;
}

void TextBuffer::SetComposed(std::string composed, int multiLine) {
    const bool password = displayMode_ == kPasswordDisplay;
    SetText(composed, multiLine, displayMode_, std::string(passwordText_));
    // password is read before SetText runs; the composed copy also holds the password and is
    // zeroed once SetText has made its own copy.
    if (password) WipeText(composed);
}

RectF TextBuffer::GetLineRect(int line) const {
    return IsValidLine(line) ? lines_[static_cast<size_t>(line - 1)].rect : RectF{};
}

int TextBuffer::GetLineStart(int line) const {
    return IsValidLine(line) ? lines_[static_cast<size_t>(line - 1)].start : 0;
}

size_t CharacterByteLength(std::string_view text, size_t at) {
    const bool lead = IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[at])) != FALSE;
    // A lead byte that is the text's last byte counts as one byte, so a caller stepping by this
    // length never passes the end.
    return (lead && at + 1 < text.size()) ? 2 : 1;
}

int ByteCountOfCharacters(std::string_view text, int characters) {
    size_t i = 0;
    for (int taken = 0; taken < characters && i < text.size(); ++taken) i += CharacterByteLength(text, i);
    return static_cast<int>(i);
}

int WideCount(std::string_view text) {
    if (text.empty()) return 0;
    return std::max(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0), 0);
}

void WipeText(std::string& text) {
    // SecureZeroMemory is not removed as a dead store, unlike a plain memset placed just before
    // clear.
    if (!text.empty()) SecureZeroMemory(text.data(), text.size());
    text.clear();
}

void WipeText(std::wstring& text) {
    if (!text.empty()) SecureZeroMemory(text.data(), text.size() * sizeof(wchar_t));
    text.clear();
}

}  // namespace toolkit
