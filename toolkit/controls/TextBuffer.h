#pragma once
// The text store of an edit box: ANSI bytes split into lines at CR LF, a table of line starts and
// measured line rectangles, and edits by byte position. It draws nothing.
//
// Byte positions and line numbers count from 1. A line's text never includes its CR LF. Every edit
// composes the new text and sets it again, so the line table is always rebuilt whole and a Measure
// must follow before rectangles or text sizes are read.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/base/TextMeasurer.h"

namespace toolkit {

// The edit box's input mode in which every character shows as the password text.
inline constexpr int kPasswordDisplay = 2;

class TextBuffer : public ToolkitObject {
public:
    TextBuffer() = default;

    // Replaces the whole content. With bit 0 of `multiLine` clear the text is cut at its first
    // CR LF; a LF without a CR before it is dropped; with `multiLine` non-zero every CR LF starts a
    // line. Measured sizes keep their values until the next Measure. In password display the
    // replaced text and every copy made for an edit are wiped.
    virtual void SetText(std::string_view text, int multiLine, int displayMode, std::string_view passwordText);

    // Measures the sample character and every line's display text. `mode` is the edit box's
    // scroll-bar flags: bit 0 set measures from the layout's origin without limit, exactly 2 wraps
    // at the layout's width (a line may be several rows high), anything else measures without limit
    // from (0, 0); outside mode 2 every line is as high as the sample character.
    virtual void Measure(GpGraphics* graphics, const RectF& layout, GpFont* font, GpStringFormat* format, int mode);
    virtual void MeasureWith(const TextMeasurer& measurer, const RectF& layout, int mode);

    // The line's bytes: `count` of them from its start when given (never past the line's end), else
    // all of it. With `display` the text is what is shown: the password text once per character in
    // password display, otherwise the line itself, spaces and all. Empty for a line that does not
    // exist.
    virtual std::string GetLine(int line, std::optional<int> count = std::nullopt, bool display = false) const;
    // The line's bytes in place, without its CR LF, valid until the next change; empty for a line
    // that does not exist. No copy is made: the text may be a password.
    std::string_view LineBytes(int line) const;
    // The bytes from min(a, b) up to, not including, max(a, b); positions outside the text reach no
    // further than its ends.
    virtual std::string GetRange(int a, int b) const;
    virtual void DeleteRange(int a, int b, int multiLine);
    virtual void InsertAt(int position, std::string_view text, int multiLine);

    virtual std::string GetText() const { return text_; }
    virtual int LineCount() const { return static_cast<int>(lines_.size()); }
    virtual int LineHeight() const { return lineHeight_; }
    // Width of the sample character.
    virtual int GetMeasuredWidth() const { return sampleWidth_; }
    // All zero for a line that does not exist.
    virtual RectF GetLineRect(int line) const;
    // 0 for a line that does not exist.
    virtual int GetLineStart(int line) const;
    virtual int TextHeight() const { return textHeight_; }
    virtual int TextWidth() const { return textWidth_; }
    virtual int Length() const { return static_cast<int>(text_.size()); }
    // The text's bytes in place, Length() of them, valid until the next change.
    virtual const char* GetBytes() const { return text_.data(); }
    virtual bool IsValidLine(int line) const { return line >= 1 && line <= LineCount(); }

private:
    struct Line {
        int start;    // byte position of the line's first byte
        RectF rect;   // y within the text, measured width and height; x stays 0
    };

    // Byte count of the line without its CR LF.
    int FullLineLength(int line) const;
    // The bytes before `position` and the bytes from it on, each within the text.
    std::string_view Before(int position) const;
    std::string_view From(int position) const;
    // Sets a text composed for an edit; in password display the composed copy is wiped after.
    void SetComposed(std::string composed, int multiLine);

    std::string text_;
    std::vector<Line> lines_;  // empty until the first SetText, then at least one line
    int textWidth_ = 0;
    int textHeight_ = 0;
    int lineHeight_ = 0;
    int sampleWidth_ = 0;
    int displayMode_ = 0;
    std::string passwordText_;
};

// The parts one after the other, in a string that never grew: a string that grows as it is put
// together gives back its earlier, shorter blocks, which a password's bytes must not be left in.
std::string ComposeText(std::initializer_list<std::string_view> parts);

// Byte length (1 or 2) of the character of ANSI text, in the system's ANSI code page, that starts
// at byte `at` (inside the text). A byte starts a double-byte character exactly when the code page
// calls it a lead byte (in code page 936 the byte 0x80 is a character of its own); a lead byte at
// the very end stands alone.
size_t CharacterByteLength(std::string_view text, size_t at);

// Byte count of the first `characters` characters of ANSI text, taken as CharacterByteLength
// takes them (all of the text when it has fewer; 0 for none). This turns an edit box column, which
// counts the UTF-16 units of the line, back into bytes.
int ByteCountOfCharacters(std::string_view text, int characters);

// Number of UTF-16 units of ANSI text, counted in place.
int WideCount(std::string_view text);

// Overwrites the bytes of a text with zeros where the compiler cannot leave it out, and empties
// it: a password's bytes do not stay behind in memory that is given back.
void WipeText(std::string& text);
void WipeText(std::wstring& text);

}  // namespace toolkit
