#include "toolkit/controls/MessageBoxLayout.h"

#include <algorithm>

namespace toolkit {
namespace {

constexpr float kBoxWidth = 320;
constexpr float kBoxHeight = 150;
constexpr float kTextX = 30, kTextXWithIcon = 85, kTextY = 43;
constexpr float kTextMarginWidth = 60, kTextMarginWidthWithIcon = 120, kTextMarginHeight = 100;
// The label is given a little more room than its text measured, so that it draws what was measured.
constexpr float kTextSlackWidth = 10, kTextSlackHeight = 5;
// A text lower than one line of the box's height sits this much lower.
constexpr float kOneLineHeight = 30, kOneLineDrop = 4;

constexpr int kButtonWidth = 70, kButtonHeight = 24, kGlowButtonHeight = 26;
constexpr int kButtonPitch = 75, kButtonRightGap = 8, kRelaidButtonRightGap = 10, kButtonBottomGap = 35;

constexpr int kIconCell = 40;

struct KindButtons {
    std::vector<const char*> texts;  // first = rightmost
    std::vector<int> codes;
};

// The kinds follow the Win32 MB_OK ... MB_RETRYCANCEL button types; each code is the matching
// IDOK ... IDNO value minus one.
const KindButtons& KindTable(int kind) {
    static const KindButtons kinds[] = {
        {{"确认"}, {0}},
        {{"取消", "确认"}, {1, 0}},
        {{"忽略", "重试", "放弃"}, {4, 3, 2}},
        {{"取消", "否(&N)", "是(&Y)"}, {1, 6, 5}},
        {{"否(&N)", "是(&Y)"}, {6, 5}},
        {{"取消", "重试"}, {1, 3}},
    };
    return kinds[MessageBoxKindOrDefault(kind)];
}

}  // namespace

int MessageBoxKindOrDefault(std::optional<int> kind) {
    const int value = kind.value_or(0);
    return value >= 0 && value <= 5 ? value : 0;
}

std::vector<MessageBoxButtonSpec> MessageBoxButtons(int kind, const std::optional<std::vector<std::string>>& texts) {
    const KindButtons& table = KindTable(kind);
    const size_t count = texts ? std::min(texts->size(), table.codes.size()) : table.texts.size();
    std::vector<MessageBoxButtonSpec> buttons;
    for (size_t i = 0; i < count; ++i) buttons.push_back({texts ? (*texts)[i] : table.texts[i], table.codes[i]});
    return buttons;
}

int MessageBoxDefaultButton(std::optional<int> requested, int count) {
    const int index = requested.value_or(1);
    return index >= 1 && index <= count ? index : 1;
}

int MessageBoxIconCellX(int icon) {
    switch (icon) {
    case MB_ICONEXCLAMATION: return 1 * kIconCell;
    case MB_ICONQUESTION: return 2 * kIconCell;
    case MB_ICONASTERISK: return 3 * kIconCell;
    case 128: return 4 * kIconCell;  // success
    default: return 0;               // error, also for any other value
    }
}

MessageBoxGeometry InitialMessageBoxGeometry(bool hasIcon, const MessageBoxReference& reference) {
    MessageBoxGeometry geometry;
    geometry.box = {reference.left + (reference.width - kBoxWidth) / 2,
                    reference.top + (reference.height - kBoxHeight) / 2, kBoxWidth, kBoxHeight};
    const float marginWidth = hasIcon ? kTextMarginWidthWithIcon : kTextMarginWidth;
    geometry.text = {hasIcon ? kTextXWithIcon : kTextX, kTextY, kBoxWidth - marginWidth, kBoxHeight - kTextMarginHeight};
    return geometry;
}

float MessageBoxMarginWidth(const MessageBoxGeometry& geometry) { return geometry.box.width - geometry.text.width; }
float MessageBoxMarginHeight(const MessageBoxGeometry& geometry) { return geometry.box.height - geometry.text.height; }

std::optional<float> MessageBoxTextLimit(const MessageBoxGeometry& geometry, int screenWidth) {
    const float limit = static_cast<float>(screenWidth) - MessageBoxMarginWidth(geometry);
    if (limit < 1) return std::nullopt;
    return limit;
}

void GrowMessageBoxToText(MessageBoxGeometry& geometry, const RectF& measured, const MessageBoxReference& reference) {
    const float marginWidth = MessageBoxMarginWidth(geometry);
    const float marginHeight = MessageBoxMarginHeight(geometry);
    RectF& box = geometry.box;
    RectF& text = geometry.text;
    if (measured.width > text.width) {
        box.width = measured.width + marginWidth;
        box.x = reference.left + (reference.width - box.width) / 2;
        text.width = measured.width + kTextSlackWidth;
    }
    if (measured.height > text.height) {
        box.height = measured.height + marginHeight;
        box.y = reference.top + (reference.height - box.height) / 2;
        text.height = measured.height + kTextSlackHeight;
    }
    if (measured.height - kOneLineHeight < -kFloatTolerance) text.y += kOneLineDrop;
}

bool FitMessageBoxToWorkArea(MessageBoxGeometry& geometry, const MessageBoxReference& area) {
    // An unknown work area (all zero) leaves the box as it is.
    if (area.height < kBoxHeight) return false;
    RectF& box = geometry.box;
    bool cut = false;
    if (box.height > area.height) {
        box.height = area.height;
        geometry.text.height = box.height - kTextMarginHeight;
        cut = true;
    }
    box.y = std::clamp(box.y, area.top, area.top + area.height - box.height);
    box.x = std::max(area.left, std::min(box.x, area.left + area.width - box.width));
    return cut;
}

std::wstring CutMessageToHeight(const TextMeasurer& measurer, const std::wstring& message, float width, float height) {
    // Nothing to cut: an empty message shows as nothing, with no ellipsis standing for more.
    if (message.empty()) return message;
    const RectF layout{0, 0, width, 0};
    const auto fits = [&](const std::wstring& text) {
        RectF measured{};
        // What cannot be measured is shown as it is: nothing would tell how much to cut.
        return !measurer.MeasureText(text, layout, measured) || measured.height <= height;
    };
    if (fits(message)) return message;
    std::vector<size_t> ends;
    if (!measurer.MeasureLineEnds(message, width, ends)) return message;
    const std::wstring ellipsis = L"\u2026";
    // The first `count` lines as the width wraps the whole message, never half of a surrogate
    // pair, and the ellipsis line.
    const auto kept = [&](size_t count) {
        size_t length = count == 0 ? 0 : std::min(ends[count - 1], message.size());
        if (length > 0 && length < message.size() && IS_LOW_SURROGATE(message[length])) --length;
        std::wstring start = message.substr(0, length);
        while (!start.empty() && start.back() == L'\n') start.pop_back();
        return start.empty() ? ellipsis : start + L'\n' + ellipsis;
    };
    // The most lines that fit above the ellipsis: all of them would be the whole message, which
    // does not fit, and each line more only grows the text's height. The range halves each step.
    size_t low = 0, high = ends.size();
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (fits(kept(middle))) low = middle;
        else high = middle;
    }
    return kept(low);
}

RectF MessageBoxButtonRect(int index, int boxWidth, int boxHeight, bool glow) {
    return {static_cast<float>(boxWidth - index * kButtonPitch - kButtonRightGap),
            static_cast<float>(boxHeight - kButtonBottomGap), static_cast<float>(kButtonWidth),
            static_cast<float>(glow ? kGlowButtonHeight : kButtonHeight)};
}

POINT MessageBoxRelaidButtonPlace(int index, int boxWidth, int boxHeight) {
    return {boxWidth - index * kButtonPitch - kRelaidButtonRightGap, boxHeight - kButtonBottomGap};
}

std::array<MessageBoxPanelBand, 3> MessageBoxPanelBands(int boxWidth, int boxHeight) {
    const float w = static_cast<float>(boxWidth - 14);
    const float h = static_cast<float>(boxHeight);
    return {{{{7, 7, w, 96}, {0, 0, 1, 96}},
             {{7, 103, w, h - 145}, {0, 97, 1, -21}},
             {{7, h - 42, w, 35}, {0, 129, 1, 31}}}};
}

}  // namespace toolkit
