/*
 * Wraps a GDI+ string format that the object may own or merely hold, and reads or writes a
 * format's settings. Create records ownership first, releases any previous format only when
 * owning, then makes a new one; the destructor also releases only when owning. The free functions
 * work on any format pointer: they apply a given value, then return what GDI+ reports, and 0 for a
 * null format.
 */
#include "toolkit/controls/StringFormat.h"

namespace toolkit {

StringFormat::~StringFormat() {
    if (owns_ != 0) Delete();
}

void StringFormat::Delete() {
    if (format_) gdip::GdipDeleteStringFormat(format_);
    format_ = nullptr;
}

bool StringFormat::Create(int flags, int language, std::optional<int> owns) {
    // Ownership is stored before the release check, so the previous format is released according
    // to this call's owns value.
    owns_ = owns.value_or(1);
    if (owns_ != 0) Delete();
    format_ = nullptr;
    GpStringFormat* created = nullptr;
    // On failure format_ stays null and false is returned.
    if (gdip::GdipCreateStringFormat(flags, static_cast<LANGID>(language), &created) != Gdiplus::Ok) return false;
    format_ = created;
    return true;
}

// The value returned is read back after the set; if the read fails, StringAlignmentNear is
// returned.
int StringFormatAlign(GpStringFormat* format, std::optional<int> value) {
    if (!format) return 0;
    if (value) gdip::GdipSetStringFormatAlign(format, static_cast<Gdiplus::StringAlignment>(*value));
    Gdiplus::StringAlignment current = Gdiplus::StringAlignmentNear;
    gdip::GdipGetStringFormatAlign(format, &current);
    return static_cast<int>(current);
}

int StringFormatTrimming(GpStringFormat* format, std::optional<int> value) {
    if (!format) return 0;
    if (value) gdip::GdipSetStringFormatTrimming(format, static_cast<Gdiplus::StringTrimming>(*value));
    Gdiplus::StringTrimming current = Gdiplus::StringTrimmingNone;
    gdip::GdipGetStringFormatTrimming(format, &current);
    return static_cast<int>(current);
}

int StringFormatHotkeyPrefix(GpStringFormat* format, std::optional<int> value) {
    if (!format) return 0;
    if (value) gdip::GdipSetStringFormatHotkeyPrefix(format, *value);
    INT current = 0;
    gdip::GdipGetStringFormatHotkeyPrefix(format, &current);
    return current;
}

int StringFormatFlags(GpStringFormat* format, std::optional<int> value) {
    if (!format) return 0;
    if (value) gdip::GdipSetStringFormatFlags(format, *value);
    INT current = 0;
    gdip::GdipGetStringFormatFlags(format, &current);
    return current;
}

}  // namespace toolkit
