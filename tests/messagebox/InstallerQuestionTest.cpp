// The installer's question when it finds its application running, asked over the installer's
// window as the installer asks it, and a picture of it for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payload/Edition.h"
#include "tests/messagebox/BoxDriver.h"
#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/controls/MessageBox.h"
#include "toolkit/host/DibSurface.h"
#include "toolkit/startup/ToolkitStartup.h"

using namespace toolkit;
using namespace messagebox_testing;
using testing_support::TestWindow;

namespace {

constexpr char kQuestion[] = "检测到ZRL测试软件正在运行，安装前需要先结束它。\r\n是否结束程序并继续安装？";

// The installer's window with the installer's background, attached as the installer attaches it.
class InstallerQuestionSerial : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitToolkit(); }
    void SetUp() override {
        ASSERT_TRUE(host.Attach(window.hwnd, payload::WindowBackground(), std::nullopt, 0, 200, std::nullopt, 7));
        SetWindowPos(window.hwnd, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    static MessageBoxOptions Question() {
        return {.kind = 1,
                .title = "提示",
                .icon = MB_ICONEXCLAMATION,
                .centreOnOwner = true,
                .buttonTexts = std::vector<std::string>{"下次再说", "结束程序"},
                .ownLook = true,
                .backgroundImage = payload::WindowBackground(),
                .backgroundAlpha = 111,
                .showEffect = 7};
    }

    TestWindow window{530, 354, WS_OVERLAPPEDWINDOW, L"安装程序"};
    HostWindow host;
    const BeepRecorder beeps;
};

TEST_F(InstallerQuestionSerial, ComesUpCentredOnTheWindowWithTheWarningAndTwoButtons) {
    bool visible = false, topmost = false;
    wchar_t title[16] = {};
    BoxRun run({[&](BoxRun& r) {
        GetWindowTextW(r.seen.window, title, 16);
        visible = IsWindowVisible(r.seen.window) != FALSE;
        topmost = (GetWindowLongPtrW(r.seen.window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        r.PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(run.Show(window.hwnd, kQuestion, Question()), 1);

    const SeenBox& box = run.seen;
    ASSERT_EQ(box.buttons.size(), 2u);
    EXPECT_EQ(box.buttons[0].text, AnsiToWide("下次再说"));
    EXPECT_EQ(box.buttons[1].text, AnsiToWide("结束程序"));
    EXPECT_EQ(box.buttons[0].rect.x, box.size.cx - 83) << "rightmost";
    EXPECT_EQ(box.buttons[1].rect.x, box.buttons[0].rect.x - 75);
    EXPECT_EQ(box.focus, box.buttons[0].handle);
    EXPECT_EQ(box.labelRect.x, 85) << "beside the icon";
    EXPECT_EQ(BeepRecorder::Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_GT(box.animationFrames, 2) << "the zoom played";
    EXPECT_TRUE(visible);
    EXPECT_TRUE(topmost);
    EXPECT_EQ(box.host->HP_BACKALPHA, 111);
    EXPECT_EQ(std::wstring(title), AnsiToWide("提示"));
    // Centred on the installer's window.
    RECT owner{};
    GetWindowRect(window.hwnd, &owner);
    EXPECT_EQ(box.windowRect.left, owner.left + (530 - box.size.cx) / 2);
    EXPECT_EQ(box.windowRect.top, owner.top + (354 - box.size.cy) / 2);
}

TEST_F(InstallerQuestionSerial, OnlyEndingTheProgramGivesZero) {
    struct Case {
        const char* name;
        BoxStep step;
        int result;
    };
    const Case cases[] = {
        {"结束程序", [](BoxRun& r) { r.ClickButton(2); }, 0},
        {"下次再说", [](BoxRun& r) { r.ClickButton(1); }, 1},
        {"Enter", [](BoxRun& r) { r.PressKey(VK_RETURN); }, 1},
        {"Escape", [](BoxRun& r) { r.PressKey(VK_ESCAPE); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRun run({c.step});
        EXPECT_EQ(run.Show(window.hwnd, kQuestion, Question()), c.result);
    }
}

// What the layered box shows over the window, composed from both back buffers as a compositor
// would (the test display has none and blends every layered window over black).
bool SaveComposed(const HostWindow& owner, const HostWindow& box, POINT boxAt, const wchar_t* path) {
    HDC dc = nullptr;
    HBITMAP dib = nullptr;
    HGDIOBJ old = nullptr;
    const SIZE size = owner.HP_SIZE;
    CreateDibSurface(nullptr, nullptr, size.cx, size.cy, dc, dib, old);
    if (!dc || !dib) {
        FreeDibSurface(nullptr, dc, dib, old);
        return false;
    }
    BitBlt(dc, 0, 0, size.cx, size.cy, owner.HP_MEMDC, 0, 0, SRCCOPY);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, boxAt.x, boxAt.y, box.HP_SIZE.cx, box.HP_SIZE.cy, box.HP_MEMDC, 0, 0, box.HP_SIZE.cx,
                  box.HP_SIZE.cy, blend);
    GdiFlush();
    GpBitmap* bitmap = nullptr;
    bool saved = false;
    if (gdip::GdipCreateBitmapFromHBITMAP(dib, nullptr, &bitmap) == Gdiplus::Ok) {
        const ImagePtr owned(bitmap);
        saved = testing_support::SavePng(bitmap, path);
    }
    FreeDibSurface(nullptr, dc, dib, old);
    return saved;
}

TEST_F(InstallerQuestionSerial, LeavesAPictureOfItselfOverTheWindow) {
    bool saved = false;
    BoxRun run({[&](BoxRun& r) {
        RECT owner{}, box{};
        GetWindowRect(window.hwnd, &owner);
        GetWindowRect(r.seen.window, &box);
        saved = SaveComposed(host, *r.seen.host, {box.left - owner.left, box.top - owner.top},
                             L"message_box_screenshot.png");
        r.PressKey(VK_ESCAPE);
    }});
    run.Show(window.hwnd, kQuestion, Question());
    EXPECT_TRUE(saved);
}

}  // namespace
