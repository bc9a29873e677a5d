#pragma once
// A wrapper of one GDI+ string format while an element sets it up. Elements make one, set its
// alignment, trimming, hotkey prefix and flags, take the GDI+ format and discard the wrapper;
// whether the wrapper deletes the format when it goes is its ownership flag.
#include <optional>

#include "toolkit/base/Gdiplus.h"

namespace toolkit {

// Format flags a wrapping text uses in place of kFormatNoWrap.
inline constexpr int kFormatNoWrap = 0x1000;
inline constexpr int kFormatWrapFlags = 0x400 | 0x800 | 0x4000 | 0x2000;  // no font fallback, trailing spaces,
                                                                          // no clip, line limit

// Settings of a GDI+ string format: a given value is set; the result is the current value, 0 for
// no format.
int StringFormatAlign(GpStringFormat* format, std::optional<int> value);
int StringFormatTrimming(GpStringFormat* format, std::optional<int> value);
int StringFormatHotkeyPrefix(GpStringFormat* format, std::optional<int> value);
int StringFormatFlags(GpStringFormat* format, std::optional<int> value);

class StringFormat {
public:
    StringFormat() = default;
    ~StringFormat();
    StringFormat(const StringFormat&) = delete;
    StringFormat& operator=(const StringFormat&) = delete;

    // Deletes the format it holds and forgets it, so that a later Delete, Create or destruction
    // never deletes it again.
    void Delete();
    // Absent owns: 1. An owning wrapper deletes the format it already holds first; one that does
    // not own lets it go. True when GDI+ made the format.
    bool Create(int flags, int language, std::optional<int> owns = std::nullopt);
    // Given: set; always the current value. Nothing (0) without a format.
    int Align(std::optional<int> value = std::nullopt) { return StringFormatAlign(format_, value); }
    int Trimming(std::optional<int> value = std::nullopt) { return StringFormatTrimming(format_, value); }
    int HotkeyPrefix(std::optional<int> value = std::nullopt) { return StringFormatHotkeyPrefix(format_, value); }
    int Flags(std::optional<int> value = std::nullopt) { return StringFormatFlags(format_, value); }
    GpStringFormat* GetHandle() const { return format_; }

private:
    GpStringFormat* format_ = nullptr;
    int owns_ = 0;
};

}  // namespace toolkit
