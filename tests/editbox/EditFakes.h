#pragma once
// Stand-ins for what the edit box measures with, copies to and reads from, and takes input from.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "toolkit/controls/EditClipboard.h"
#include "toolkit/controls/EditIme.h"
#include "toolkit/controls/EditLayout.h"

namespace edit_testing {

// Fixed-width text: 6 pixels per unit below U+0080 (a space too; a tab, whose stops Wine's GDI+
// ignores, nothing), 12 per wider unit, rows 15.5
// high, never wrapped; the font is 14 pixels high. A run outside the text cannot be measured;
// with lastAloneFails, as under Wine's GDI+, neither can the last character by itself.
class FakeMeasurer final : public toolkit::EditMeasurer {
public:
    bool lastAloneFails = false;

    static constexpr float kRowHeight = 15.5f;
    static float WidthOf(const std::wstring& text, size_t from, size_t count);

    bool MeasureText(const std::wstring& text, const toolkit::RectF& layout, toolkit::RectF& bounds) const override;
    bool MeasureRange(const std::wstring& text, int first, int count, const toolkit::RectF& layout,
                      std::vector<toolkit::RectF>& rows) const override;
    float FontHeight() const override { return 14.0f; }
};

// A clipboard of the test's own; it records the owner of every access.
class FakeClipboard final : public toolkit::EditClipboard {
public:
    std::string text;
    bool failWrites = false;
    std::vector<HWND> owners;
    int writes = 0;

    std::string ReadText(HWND owner) override {
        owners.push_back(owner);
        return text;
    }
    bool WriteText(HWND owner, std::string_view written) override {
        owners.push_back(owner);
        ++writes;
        if (failWrites) return false;
        text = std::string(written);
        return true;
    }
};

// An input method whose window context and result string the test sets; it records every
// association.
class FakeIme final : public toolkit::EditIme {
public:
    HIMC windowContext = reinterpret_cast<HIMC>(0x1234);
    std::string result;
    std::vector<std::pair<HWND, HIMC>> associations;

    HIMC Associate(HWND window, HIMC context) override {
        associations.emplace_back(window, context);
        return std::exchange(windowContext, context);
    }
    std::string ResultString(HWND) override { return result; }
};

}  // namespace edit_testing
