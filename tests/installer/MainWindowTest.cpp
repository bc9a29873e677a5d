// The program entry and the start-up window: its results when the window cannot be had, the loop
// until the window is gone, the globals, and the window's elements, look and caption.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "installer/InstallFlow.h"
#include "installer/InstallerTexts.h"
#include "installer/MainWindow.h"
#include "installer/ProgramEntry.h"
#include "tests/installer/InstallerFixture.h"
#include "tests/support/HostFixture.h"

namespace installer_tests {
namespace {

using installer::kBrowseButton;
using installer::kStartButton;

// An empty subclass, so the entry tests run under their own name on the installer that
// InstallerFixture sets up.
class ProgramEntry : public InstallerFixture {};

TEST_F(ProgramEntry, SaysSoInTheSystemsBoxAndGivesOneWhenTheWindowCannotBeLoaded) {
    // With the loader made to fail, no window ever exists. The report must go through the system
    // box, and the toolkit's list of shown messages stays empty.
    World().loadStartupWindow = [](const runtime::WindowTemplate&) { return false; };
    EXPECT_EQ(installer::RunInstaller(*installer), installer::kExitWindowNotLoaded);
    EXPECT_EQ(World().systemMessages, std::vector<std::string>{installer::kWindowNotLoadedMessage});
    EXPECT_TRUE(World().messages.empty()) << "the toolkit's box has no window to show on";
}

// Another host takes the window first, so that the installer's Attach fails.
toolkit::HostWindow g_otherHost;
// Holds the installer's own created handler, so the substitute below can still call it after the
// other host has attached.
runtime::WindowCreatedHandler g_installerCreated = nullptr;

// Runs as the window's created handler. The other host attaches first, and only then does the
// installer's handler run and find the window taken.
void AttachAnotherHostFirst() {
    g_otherHost.Attach(runtime::StartupWindowHandle());
    g_installerCreated();
}

TEST_F(ProgramEntry, DestroysAWindowItCannotAttachSaysSoAndGivesTwo) {
    World().loadStartupWindow = [](const runtime::WindowTemplate& windowTemplate) {
        runtime::WindowTemplate changed = windowTemplate;
        // The template is copied and only onCreated is swapped, so the window loads exactly as the
        // program asks, with the other host placed in front.
        g_installerCreated = windowTemplate.onCreated;
        changed.onCreated = &AttachAnotherHostFirst;
        return runtime::LoadStartupWindow(changed);
    };
    EXPECT_EQ(installer::RunInstaller(*installer), installer::kExitWindowNotAttached);
    // A null handle afterwards shows that the failed attach destroyed the window before
    // RunInstaller returned.
    EXPECT_EQ(runtime::StartupWindowHandle(), nullptr);
    EXPECT_EQ(World().systemMessages, std::vector<std::string>{installer::kWindowNotAttachedMessage});
}

TEST_F(ProgramEntry, RunsTheMessageLoopUntilTheWindowIsGone) {
    // A matching process makes the question come up at start-up. RunInstaller returning at all
    // shows its loop stops once that answer has ended the window.
    World().processes = {{42, L"RERariziveze.exe"}};
    World().messageAnswers = {1};  // "下次再说" closes the installer
    EXPECT_EQ(installer::RunInstaller(*installer), installer::kExitInstallDeferred);
    EXPECT_EQ(runtime::StartupWindowHandle(), nullptr);
}

// A plain TEST without the fixture. CreateGlobals keeps one installer per process, so a second
// call gives back the same object.
TEST(Globals, AreMadeOnceForTheEdition) {
    installer::Installer& first = installer::CreateGlobals(payload::Edition14_0_0_4());
    EXPECT_EQ(&installer::CreateGlobals(payload::Edition14_0_0_4()), &first);
    EXPECT_EQ(&first.edition, &payload::Edition14_0_0_4());
    // The globals carry the real system calls rather than the fakes, and they start with no window
    // attached.
    EXPECT_EQ(first.system.showMessageBox, installer::DefaultSystemCalls().showMessageBox);
    EXPECT_EQ(first.system.showSystemMessage, &installer::ShowSystemMessage);
    EXPECT_FALSE(first.mainHost.IsAttached());
}

class MainWindow : public InstallerFixture {};

TEST_F(MainWindow, PlacesEveryElementWithItsContent) {
    Open();
    struct Placed {
        const char* name;
        toolkit::Element& element;
        toolkit::RectF rect;
    };
    // Expected x, y, width and height for each element. SCOPED_TRACE names whichever element
    // fails.
    const Placed placed[] = {
        {"start", installer->buttons[kStartButton], {215, 312, 100, 30}},
        {"browse", installer->buttons[kBrowseButton], {400, 276, 80, 27}},
        {"box", installer->dirEditBox, {112, 276, 290, 26}},
        {"caption", installer->dirLabel, {36, 276, 80, 24}},
        {"banner", installer->bannerBox, {0, 30, 528, 238}},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        const toolkit::RectF rect = p.element.Rect();
        EXPECT_EQ(rect.x, p.rect.x);
        EXPECT_EQ(rect.y, p.rect.y);
        EXPECT_EQ(rect.width, p.rect.width);
        EXPECT_EQ(rect.height, p.rect.height);
        EXPECT_EQ(p.element.Visible(), 1);
    }
    EXPECT_EQ(installer->buttons[kStartButton].Text(), "开始安装");
    EXPECT_EQ(installer->buttons[kBrowseButton].Text(), "浏览...");
    EXPECT_EQ(installer->dirLabel.Text(), "安装目录");
    // With no directory stored, the box shows the default path, ending in a backslash.
    EXPECT_EQ(installer->dirEditBox.Text(), "C:\\Program Files\\ZRL检测软件Z14\\");
    EXPECT_EQ(installer->bannerBox.imageBytes.size(), payload::Banner().size());
    EXPECT_EQ(installer->bannerBox.Interactive(), 0);
    // Of the elements checked here, only the progress element is not yet created when the window
    // opens.
    EXPECT_FALSE(installer->installProgress.IsCreated());
    EXPECT_EQ(installer->mainHost.HP_BACKALPHA, 200);
    EXPECT_EQ(installer->mainHost.HP_CORNERRADIUS, 7);
    EXPECT_EQ(installer->mainHost.HP_CLOSEEFFECT, 7);
    EXPECT_EQ(installer->mainHost.HP_CLICKCALLBACK, &installer::OnElementClick);
    EXPECT_EQ(installer->mainHost.HP_MESSAGECALLBACK, &installer::OnMainWindowMessage);
}

// The programs carry no icon, so the caption shows none whatever its flags say.
TEST_F(MainWindow, HasTitleMinimiseAndCloseButNoSizingOrMaximising) {
    Open();
    const toolkit::HostWindow& host = installer->mainHost;
    const int expected = toolkit::kCaptionTitle | toolkit::kCaptionClose | toolkit::kCaptionMinimise;
    // Only the wanted bits are masked, so other caption flags may also be set; the maximise bit
    // must be clear.
    EXPECT_EQ(host.HP_CAPTIONFLAGS & expected, expected);
    EXPECT_EQ(host.HP_CAPTIONFLAGS & toolkit::kCaptionMaximise, 0);
    EXPECT_EQ(host.HP_RESIZABLE, 0);
    // The real window style is checked as well as the host's own flags.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    wchar_t title[32] = {};
    GetWindowTextW(window, title, 32);
    EXPECT_STREQ(title, L"ZRL安装程序");
    RECT rect{};
    GetWindowRect(window, &rect);
    // GetWindowRect measures the whole window, so these are outer sizes.
    EXPECT_EQ(rect.right - rect.left, 530);
    EXPECT_EQ(rect.bottom - rect.top, 354);
}

TEST_F(MainWindow, ShowsAStoredDirectoryExactlyAsStored) {
    // The stored value has no trailing backslash, and none is added either to the box or to
    // installDir.
    World().storedInstallDir = "D:\\Tools";
    Open();
    EXPECT_EQ(installer->dirEditBox.Text(), "D:\\Tools");
    EXPECT_EQ(installer->installDir, "D:\\Tools");
}

TEST_F(MainWindow, ClosesWhileReady) {
    Open();
    // Closing straight after Open, with no press, is expected to destroy the window at once.
    EXPECT_TRUE(CloseWindow());
    // Nothing was claimed or written.
    EXPECT_EQ(World().Log(), std::vector<std::string>{"read 4 SOFTWARE\\zrl\\path"});
}

}  // namespace
}  // namespace installer_tests
