// The cut of a message too high for its box, made with the real GDI+ measurer and the default
// font as the box makes it, and judged by GDI+'s own line breaks of the whole message: where the
// units that GDI+ lays out in the first k lines of a layout end. (Wine's character ranges wrap a
// little wider than its measuring and drawing, so they cannot judge this.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/DibCanvas.h"
#include "toolkit/base/TextMeasurer.h"
#include "toolkit/controls/MessageBoxLayout.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;

namespace {

const std::wstring kEllipsisLine = L"\n\u2026";

class MessageBoxCut : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }

    float HeightOf(const std::wstring& text, float width) const {
        RectF measured{};
        EXPECT_TRUE(measurer.MeasureText(text, {0, 0, width, 0}, measured));
        return measured.height;
    }

    // Where each line of the whole text wrapped at the width ends: GDI+ counts the units of the
    // lines that begin inside its layout, so a layout reaching into the middle of line k holds k.
    std::vector<size_t> LineEndsOf(const std::wstring& text, float width) const {
        const float lineHeight = HeightOf(L"A", 0);
        EXPECT_GT(lineHeight, 0);
        std::vector<size_t> ends;
        for (int lines = 1; ends.empty() || ends.back() < text.size(); ++lines) {
            const Gdiplus::RectF layout(0, 0, width, (static_cast<float>(lines) - 0.5f) * lineHeight);
            Gdiplus::RectF measured;
            INT fitted = 0;
            EXPECT_EQ(gdip::GdipMeasureString(canvas.Graphics(), text.c_str(), -1, DefaultFont(), &layout, nullptr,
                                              &measured, &fitted, nullptr),
                      Gdiplus::Ok);
            if (fitted <= 0 || (!ends.empty() && static_cast<size_t>(fitted) <= ends.back()) || lines > 1000) {
                ADD_FAILURE() << "GDI+ laid out no more of the text in " << lines << " lines";
                break;
            }
            ends.push_back(static_cast<size_t>(fitted));
        }
        return ends;
    }

    testing_support::DibCanvas canvas{400, 400};
    // The box measures with no string format of its own.
    GdiplusTextMeasurer measurer{canvas.Graphics(), DefaultFont(), nullptr};
};

TEST_F(MessageBoxCut, EveryLineKeptIsAWholeLineOfTheMessageAsGdiplusWrapsIt) {
    const std::wstring latin =
        L"The installer checks whether the application is running, installs the payload it carries on a "
        L"worker thread with progress, registers the two control libraries, records the install "
        L"directory in the registry and creates the shortcuts.\nClose the application and press Retry "
        L"to try again, or Cancel to leave the installation.";
    struct Case {
        const char* name;
        std::wstring message;
        float width, height;
    };
    const Case cases[] = {
        {"a Latin paragraph, narrow", latin, 200, 75},
        {"a Latin paragraph, wide", latin, 330, 60},
        // No blanks: a line ends at whatever character fills it.
        {"Chinese", L"检测到应用程序正在运行，继续安装之前必须先结束它，否则文件无法被替换。请先关闭应用程序，然后重试。", 150, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(HeightOf(c.message, c.width), c.height) << "the message must be too high to show whole";
        const std::wstring shown = CutMessageToHeight(measurer, c.message, c.width, c.height);
        ASSERT_GT(shown.size(), kEllipsisLine.size());
        ASSERT_EQ(shown.substr(shown.size() - kEllipsisLine.size()), kEllipsisLine) << "no ellipsis line last";
        const std::wstring kept = shown.substr(0, shown.size() - kEllipsisLine.size());
        ASSERT_EQ(c.message.substr(0, kept.size()), kept);
        EXPECT_LE(HeightOf(shown, c.width), c.height);

        const std::vector<size_t> ends = LineEndsOf(c.message, c.width);
        const auto line = std::find(ends.begin(), ends.end(), kept.size());
        if (line == ends.end() || line + 1 == ends.end()) {
            ADD_FAILURE() << "the cut ends inside a line: what is kept ends with "
                          << testing::PrintToString(kept.substr(kept.size() - std::min<size_t>(kept.size(), 16)))
                          << " and its line goes on with " << testing::PrintToString(c.message.substr(kept.size(), 12));
            continue;
        }
        // As many lines as fit: the next one too would not.
        EXPECT_GT(HeightOf(c.message.substr(0, *(line + 1)) + kEllipsisLine, c.width), c.height);
    }
}

}  // namespace
