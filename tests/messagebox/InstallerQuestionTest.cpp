// The installer's question when it finds its application running, asked over the installer's
// window as the installer asks it, and a picture of it for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "payload/Edition.h"
#include "tests/messagebox/BoxDriver.h"
#include "tests/support/HostFixture.h"
#include "tests/support/HostTestWindow.h"
#include "tests/support/InstallerLook.h"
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
        // Each test needs the installer's window attached. The move to 300,200 keeps the size and
        // shows the window, so the centring check has a known, visible owner to measure against.
        ASSERT_TRUE(installer.Attach());
        SetWindowPos(window.hwnd, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    // The first button text returns 1 and ends up rightmost. The second returns 0.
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

    // The window and host are references into the installer, so they must be declared after it for
    // member initialisation to find it built.
    testing_support::InstallerWindow installer;
    TestWindow& window = installer.window;
    HostWindow& host = installer.host;
    // Made anew for each test, so Beeps() holds only what the current box sounded.
    const BeepRecorder beeps;
};

TEST_F(InstallerQuestionSerial, ComesUpCentredOnTheWindowWithTheWarningAndTwoButtons) {
    bool visible = false, topmost = false;
    wchar_t title[16] = {};
    // This step runs when the box's loop first asks for a message, so the window already exists
    // and is shown. The title is read into a 16-character buffer, and Escape then closes the box.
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
    // Buttons are recorded in sibling order. The first sits 83 units in from the box's right edge
    // and the second 75 further left, so the first is the rightmost.
    EXPECT_EQ(box.buttons[0].rect.x, box.size.cx - 83) << "rightmost";
    EXPECT_EQ(box.buttons[1].rect.x, box.buttons[0].rect.x - 75);
    // Focus as recorded when the box was prepared, before any step ran.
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
    // The owner is taken as 530 by 354. For example, a box 400 wide gives a left of owner.left +
    // 65, with the integer division dropping any half.
    EXPECT_EQ(box.windowRect.left, owner.left + (530 - box.size.cx) / 2);
    EXPECT_EQ(box.windowRect.top, owner.top + (354 - box.size.cy) / 2);
}

// Enter gives 1, the same as the focused first button. Only a click on the second button gives 0.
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
    // Each case gets a fresh run, because a run's step index and its recorded box are spent by one
    // Show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxRun run({c.step});
        EXPECT_EQ(run.Show(window.hwnd, kQuestion, Question()), c.result);
    }
}

// What the layered box shows over the window, composed from both back buffers as a compositor
// would (the test display has none and blends every layered window over black).
class ComposedPicture {
public:
    // Copies the owner's back buffer, then blends the box's buffer over it at boxAt using the
    // box's per-pixel alpha at full constant opacity. If the surface cannot be made, nothing is
    // drawn and Save returns false.
    ComposedPicture(const HostWindow& owner, const HostWindow& box, POINT boxAt) : boxAt_(boxAt) {
        const SIZE size = owner.HP_SIZE;
        CreateDibSurface(nullptr, nullptr, size.cx, size.cy, dc_, dib_, old_);
        if (!dc_ || !dib_) return;
        BitBlt(dc_, 0, 0, size.cx, size.cy, owner.HP_MEMDC, 0, 0, SRCCOPY);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc_, boxAt.x, boxAt.y, box.HP_SIZE.cx, box.HP_SIZE.cy, box.HP_MEMDC, 0, 0, box.HP_SIZE.cx,
                      box.HP_SIZE.cy, blend);
        // Batched GDI drawing must be finished before pixels are read straight from the DIB.
        GdiFlush();
    }
    ~ComposedPicture() { FreeDibSurface(nullptr, dc_, dib_, old_); }
    // The picture owns its DC and DIB, which are freed once in the destructor, so copies are
    // refused.
    ComposedPicture(const ComposedPicture&) = delete;
    ComposedPicture& operator=(const ComposedPicture&) = delete;

    // A point of the box, in the box's own coordinates.
    std::uint32_t BoxPixel(int x, int y) const { return testing_support::DibPixel(dib_, boxAt_.x + x, boxAt_.y + y); }
    // GDI+ wraps the DIB in a bitmap, and ImagePtr releases that bitmap after the save.
    bool Save(const wchar_t* path) const {
        GpBitmap* bitmap = nullptr;
        if (!dib_ || gdip::GdipCreateBitmapFromHBITMAP(dib_, nullptr, &bitmap) != Gdiplus::Ok) return false;
        const ImagePtr owned(bitmap);
        return testing_support::SavePng(bitmap, path);
    }

private:
    POINT boxAt_;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

int Red(std::uint32_t p) { return testing_support::RedOf(p); }
int Green(std::uint32_t p) { return testing_support::GreenOf(p); }
int Blue(std::uint32_t p) { return testing_support::BlueOf(p); }
// The plain average of the three channels. For example, 255,128,0 gives 127.
int Lightness(std::uint32_t p) { return (Red(p) + Green(p) + Blue(p)) / 3; }

// The picture shows the box's light face over the dark window, the warning's orange-red disc,
// and each button with its dark text.
TEST_F(InstallerQuestionSerial, LeavesAPictureOfItselfOverTheWindow) {
    bool saved = false;
    std::uint32_t face = 0, icon = 0, windowBeside = 0;
    std::vector<int> darkestInButtons;
    BoxRun run({[&](BoxRun& r) {
        RECT owner{}, box{};
        GetWindowRect(window.hwnd, &owner);
        GetWindowRect(r.seen.window, &box);
        // The box's offset within the owner, because each back buffer starts at its own window's
        // top-left.
        const POINT boxAt{box.left - owner.left, box.top - owner.top};
        const ComposedPicture picture(host, *r.seen.host, boxAt);
        saved = picture.Save(L"message_box_screenshot.png");
        face = picture.BoxPixel(20, r.seen.size.cy - 16);  // the button band, left of the buttons
        icon = picture.BoxPixel(37, 60);
        // Read from the owner's buffer alone, 10 pixels left of the box.
        windowBeside = testing_support::DibPixel(host.HP_DIB, boxAt.x - 10, boxAt.y + 60);
        for (const SeenButton& button : r.seen.buttons) {
            int darkest = 255;
            // The scan stays 2 pixels inside each edge so the border is skipped. Starting at 255
            // means a button with nothing dark inside fails the later check.
            for (int y = Trunc(button.rect.y) + 2; y < Trunc(button.rect.y + button.rect.height) - 2; ++y)
                for (int x = Trunc(button.rect.x) + 2; x < Trunc(button.rect.x + button.rect.width) - 2; ++x)
                    darkest = std::min(darkest, Lightness(picture.BoxPixel(x, y)));
            darkestInButtons.push_back(darkest);
        }
        // Closes the box only after the picture was taken while it was open.
        r.PressKey(VK_ESCAPE);
    }});
    run.Show(window.hwnd, kQuestion, Question());
    EXPECT_TRUE(saved);
    EXPECT_GT(Lightness(face), 190) << std::hex << face;
    EXPECT_GT(Lightness(face), Lightness(windowBeside) + 100) << std::hex << face << " over " << windowBeside;
    // Orange-red here means red exceeds both green and blue by more than 60.
    EXPECT_GT(Red(icon), Green(icon) + 60) << std::hex << icon;
    EXPECT_GT(Red(icon), Blue(icon) + 60) << std::hex << icon;
    ASSERT_EQ(darkestInButtons.size(), 2u);
    for (const int darkest : darkestInButtons) EXPECT_LT(darkest, 100) << "a button without its text";
}

}  // namespace
