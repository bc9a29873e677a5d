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
    owns_ = owns.value_or(1);
    if (owns_ != 0) Delete();
    format_ = nullptr;
    GpStringFormat* created = nullptr;
    if (gdip::GdipCreateStringFormat(flags, static_cast<LANGID>(language), &created) != Gdiplus::Ok) return false;
    format_ = created;
    return true;
}

int StringFormat::Align(std::optional<int> value) {
    if (!format_) return 0;
    if (value) gdip::GdipSetStringFormatAlign(format_, static_cast<Gdiplus::StringAlignment>(*value));
    Gdiplus::StringAlignment current = Gdiplus::StringAlignmentNear;
    gdip::GdipGetStringFormatAlign(format_, &current);
    return static_cast<int>(current);
}

int StringFormat::Trimming(std::optional<int> value) {
    if (!format_) return 0;
    if (value) gdip::GdipSetStringFormatTrimming(format_, static_cast<Gdiplus::StringTrimming>(*value));
    Gdiplus::StringTrimming current = Gdiplus::StringTrimmingNone;
    gdip::GdipGetStringFormatTrimming(format_, &current);
    return static_cast<int>(current);
}

int StringFormat::HotkeyPrefix(std::optional<int> value) {
    if (!format_) return 0;
    if (value) gdip::GdipSetStringFormatHotkeyPrefix(format_, *value);
    INT current = 0;
    gdip::GdipGetStringFormatHotkeyPrefix(format_, &current);
    return current;
}

int StringFormat::Flags(std::optional<int> value) {
    if (!format_) return 0;
    if (value) gdip::GdipSetStringFormatFlags(format_, *value);
    INT current = 0;
    gdip::GdipGetStringFormatFlags(format_, &current);
    return current;
}

}  // namespace toolkit
