// The install flow on the real window and toolkit with the system calls recorded: the start press,
// the worker's steps and their order, the bar, the finishing steps, the finish button, failures,
// the close guard and the browse button.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "installer/InstallFlow.h"
#include "installer/MainWindow.h"
#include "installer/ProgramEntry.h"
#include "runtime/StartupWindow.h"
#include "tests/installer/InstallerFixture.h"
#include "tests/support/HostFixture.h"

namespace installer_tests {
namespace {

using installer::InstallPhase;
using installer::kBrowseButton;
using installer::kFinishButton;
using installer::kStartButton;

// A blank and Chinese characters; the default's final backslash.
const std::string kDirectory = "D:\\My Apps\\检测 软件\\";

std::string Size(payload::Bytes bytes) { return std::to_string(bytes.size()); }

class InstallFlow : public InstallerFixture {};

TEST_F(InstallFlow, RunsEveryStepOnceInOrderWithTheDirectoryOfTheStartPress) {
    // Typing into the box while the installation runs changes nothing of it.
    World().duringExtraction = [this] { installer->dirEditBox.Text("E:\\Elsewhere\\"); };
    InstallInto(kDirectory);

    const std::string app = kDirectory + "\\RERariziveze.exe";
    const std::vector<std::string> expected = {
        "read 4 SOFTWARE\\zrl\\path",
        "claim ZRLSetup.Installation",
        "thread",
        // In a folder of its own, made anew in the temp folder.
        "hold C:\\fake\\temp\\ZRLSetup-*\\temp.tmp " + Size(edition().applicationArchive),
        "make " + kDirectory,
        "prepare " + kDirectory,
        "write C:\\fake\\system32\\\\iPlotLibrary.ocx " + Size(payload::PlotControlLibrary()),
        "write C:\\fake\\system32\\\\isAnalogLibrary.ocx " + Size(payload::AnalogControlLibrary()),
        "extract temp.tmp -> " + kDirectory,
        "remove held temp.tmp",
        "register C:\\fake\\system32\\regsvr32.exe /s \"C:\\fake\\system32\\\\iPlotLibrary.ocx\" in C:\\fake\\system32\\",
        "register C:\\fake\\system32\\regsvr32.exe /s \"C:\\fake\\system32\\\\isAnalogLibrary.ocx\" in C:\\fake\\system32\\",
        // In the install directory, where its files are, not in the installer's own folder.
        "launch \"" + kDirectory + "USBDrive.exe\" in " + kDirectory,
        "registry 4 SOFTWARE\\zrl\\path = " + kDirectory,
        "shortcut C:\\fake\\desktop\\ZRL发电机组检测软件.lnk -> " + app,
        "mkdir C:\\fake\\programs\\ZRL检测软件Z14",
        "shortcut C:\\fake\\programs\\ZRL检测软件Z14\\ZRL发电机组检测软件.lnk -> " + app,
        "shortcut C:\\fake\\programs\\ZRL检测软件Z14\\卸载.lnk -> " + kDirectory + "\\uninst.exe",
        // Both registrations run beside the steps after their start and are awaited last, for the report.
        "registered /s \"C:\\fake\\system32\\\\iPlotLibrary.ocx\"",
        "registered /s \"C:\\fake\\system32\\\\isAnalogLibrary.ocx\"",
    };
    EXPECT_EQ(World().Log(), expected);
    EXPECT_EQ(World().threadStarts, 1);
    EXPECT_TRUE(World().shortcutsOnWorkerHadCom);
    EXPECT_TRUE(World().messages.empty());

    EXPECT_EQ(installer->phase, InstallPhase::kFinished);
    EXPECT_TRUE(installer->buttons[kFinishButton].IsCreated());
    EXPECT_EQ(installer->buttons[kFinishButton].Text(), "安装完成");
    EXPECT_EQ(installer->buttons[kStartButton].Visible(), 0);
    EXPECT_EQ(installer->installProgress.Position(), 100);
    EXPECT_EQ(installer->bannerBox.imageBytes.size(), payload::InstallingBanner().size());
    // The next folder browser still starts from the older directory.
    EXPECT_EQ(installer->installDir, "C:\\Program Files\\ZRL检测软件Z14\\");
}

TEST_F(InstallFlow, MovesTheBarWithEveryEventAndPausesForEach) {
    InstallInto(kDirectory);
    EXPECT_EQ(World().barPositions, World().percents);
    EXPECT_EQ(World().pauses, static_cast<int>(World().percents.size()));
}

TEST_F(InstallFlow, FinishButtonMakesTheShortcutsAgainEndsTheInstallationAndCloses) {
    InstallInto(kDirectory);
    const std::size_t before = World().Log().size();
    Click(kFinishButton);
    // Pressed again before the window is gone.
    Click(kFinishButton);
    testing_support::PumpMessages();

    const std::vector<std::string> log = World().Log();
    const std::vector<std::string> after(log.begin() + static_cast<long>(before), log.end());
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0], "shortcut C:\\fake\\desktop\\ZRL发电机组检测软件.lnk -> " + kDirectory + "\\RERariziveze.exe");
    EXPECT_EQ(after[3], "shortcut C:\\fake\\programs\\ZRL检测软件Z14\\卸载.lnk -> " + kDirectory + "\\uninst.exe");
    // Another installation may begin once these shortcuts are made, not before.
    EXPECT_EQ(after[4], "release ZRLSetup.Installation");
    EXPECT_FALSE(IsWindow(window));
    // The start press's directory rule, the worker and both shortcut runs share one look-up of the six.
    EXPECT_EQ(World().folderLookups, 6);
}

TEST_F(InstallFlow, TheNormalisedDirectoryIsTheOneEveryStepGets) {
    InstallInto("D:\\Apps\\.\\Old\\..\\ZRL. ");
    const std::string directory = "D:\\Apps\\ZRL\\";
    EXPECT_EQ(installer->directory, directory);
    EXPECT_TRUE(World().Logged("prepare " + directory));
    EXPECT_TRUE(World().Logged("extract temp.tmp -> " + directory));
    EXPECT_TRUE(World().Logged("launch \"" + directory + "USBDrive.exe\" in " + directory));
    EXPECT_TRUE(World().Logged("registry 4 SOFTWARE\\zrl\\path = " + directory));
    EXPECT_TRUE(World().Logged("shortcut C:\\fake\\desktop\\ZRL发电机组检测软件.lnk -> " + directory + "\\RERariziveze.exe"));
    Click(kFinishButton);
    const std::vector<std::string> log = World().Log();
    EXPECT_TRUE(log[log.size() - 2] ==
                "shortcut C:\\fake\\programs\\ZRL检测软件Z14\\卸载.lnk -> " + directory + "\\uninst.exe");
}

// Typed through the user's own link: what is recorded, and what the shortcuts lead to, is the folder
// that was checked and written, by its final path, not the name that may lead elsewhere later.
TEST_F(InstallFlow, RecordsTheCheckedFolderByItsFinalPath) {
    World().folderNames.push_back({L"D:\\Apps\\lnk\\ZRL\\", FakeFolder{L"\\\\?\\E:\\Tools\\ZRL\\", L""}});
    InstallInto("D:\\Apps\\lnk\\ZRL\\");
    const std::string reached = "E:\\Tools\\ZRL\\";
    EXPECT_TRUE(World().Logged("prepare " + reached));
    EXPECT_TRUE(World().Logged("extract temp.tmp -> " + reached));
    EXPECT_TRUE(World().Logged("registry 4 SOFTWARE\\zrl\\path = " + reached));
    EXPECT_TRUE(World().Logged("shortcut C:\\fake\\desktop\\ZRL发电机组检测软件.lnk -> " + reached + "\\RERariziveze.exe"));
    EXPECT_EQ(installer->directory, reached);
}

TEST_F(InstallFlow, AnUnusableDirectoryFailsBeforeTheSystemFolderChanges) {
    World().folderUnusable = true;
    InstallInto(kDirectory);
    for (const std::string& line : World().Log()) {
        EXPECT_EQ(line.find("system32\\\\i"), std::string::npos) << line;
        EXPECT_NE(line.rfind("extract", 0), 0u) << line;
    }
    ASSERT_EQ(World().messages.size(), 1u);
    EXPECT_EQ(World().messages[0].text, "无法创建安装目录或在其中写入文件，安装没有完成。请检查安装目录后重试。");
    EXPECT_TRUE(World().Logged("remove held temp.tmp"));
}

// The start and browse buttons, pressed in a pause of the closing animation as a key press that
// waited in the queue is handled there.
toolkit::Handle g_pressedWhileClosing[2] = {};

TEST_F(InstallFlow, NoPressStartsAnythingOnceTheWindowIsClosing) {
    Open();
    g_pressedWhileClosing[0] = installer->buttons[kStartButton].GetHandle();
    g_pressedWhileClosing[1] = installer->buttons[kBrowseButton].GetHandle();
    installer->mainHost.animationSeams.sleep = [](DWORD) {
        for (toolkit::Handle& button : g_pressedWhileClosing) {
            if (button) installer::OnElementClick(nullptr, std::exchange(button, 0), 0, 0, toolkit::kKindButton);
        }
    };
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(g_pressedWhileClosing[0], 0u) << "the closing animation made no pause";
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(World().threadStarts, 0);
    EXPECT_FALSE(World().Logged("browse C:\\Program Files\\ZRL检测软件Z14\\"));
}

// The application started again after the window opened: the start press asks once more.
struct StartedAgainCase {
    const char* name;
    int answer;
    int threadStarts;
    bool windowCloses;
};

class ApplicationStartedAgain : public InstallerFixture, public ::testing::WithParamInterface<StartedAgainCase> {};

TEST_P(ApplicationStartedAgain, AsksTheQuestionAgainAtTheStartPress) {
    Open();
    ASSERT_TRUE(World().messages.empty());
    World().processes = {{42, L"rerariziveze.EXE"}};
    World().messageAnswers = {GetParam().answer};
    Click(kStartButton);
    ASSERT_EQ(World().messages.size(), 1u);
    EXPECT_EQ(World().messages[0].text, "检测到程序未关闭，安装程序将不能正常完成\r\n是否关闭程序继续安装?");
    EXPECT_EQ(World().threadStarts, GetParam().threadStarts);
    EXPECT_EQ(World().endedProcesses, GetParam().threadStarts ? std::vector<DWORD>{42} : std::vector<DWORD>{});
    testing_support::PumpMessages();
    EXPECT_EQ(!IsWindow(window), GetParam().windowCloses);
}

INSTANTIATE_TEST_SUITE_P(Answers, ApplicationStartedAgain,
                         ::testing::Values(StartedAgainCase{"EndProgram", 0, 1, false},
                                           StartedAgainCase{"Later", 1, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallFlow, AFinishedWindowClosedAnotherWayEndsTheInstallation) {
    InstallInto(kDirectory);
    EXPECT_FALSE(World().Logged("release ZRLSetup.Installation"));
    EXPECT_TRUE(CloseWindow());
    EXPECT_TRUE(World().Logged("release ZRLSetup.Installation"));
}

// Another installer (of either edition) is under way, however far: this one asks, ends and writes
// nothing, and can try again once the other has ended.
TEST_F(InstallFlow, AnotherInstallationUnderWayIsToldAndLeftAlone) {
    World().otherInstallerRunning = true;
    Open();
    World().processes = {{42, L"RERariziveze.exe"}};
    Click(kStartButton);
    ASSERT_EQ(World().messages.size(), 1u);
    EXPECT_EQ(World().messages[0].text, "另一个安装程序正在运行，安装没有开始。请等它结束后重试。");
    EXPECT_EQ(World().Log(), (std::vector<std::string>{"read 4 SOFTWARE\\zrl\\path", "claim ZRLSetup.Installation",
                                                       "message " + World().messages[0].text}));
    EXPECT_TRUE(World().endedProcesses.empty());
    EXPECT_EQ(World().threadStarts, 0);
    EXPECT_EQ(installer->phase, InstallPhase::kReady);
    EXPECT_TRUE(InputsVisible());

    World().otherInstallerRunning = false;
    World().processes.clear();
    Click(kStartButton);
    RunWorker();
    EXPECT_EQ(installer->phase, InstallPhase::kFinished);
}

TEST_F(InstallFlow, RefusesToCloseFromTheStartPressUntilTheWorkerHasEnded) {
    Open();
    World().duringExtraction = [this] { SendMessageW(window, WM_CLOSE, 0, 0); };
    // Between the extraction's end and the finishing steps' end.
    World().duringShortcut = [this] { SendMessageW(window, WM_CLOSE, 0, 0); };
    Click(kStartButton);
    EXPECT_EQ(installer->phase, InstallPhase::kRunning);
    EXPECT_EQ(installer::OnMainWindowMessage(window, WM_CLOSE, 0, 0), 0);
    RunWorker();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(installer->phase, InstallPhase::kFinished);
    EXPECT_TRUE(CloseWindow());
}

TEST_F(InstallFlow, ASecondStartPressStartsNothing) {
    Open();
    Click(kStartButton);
    Click(kStartButton);
    EXPECT_EQ(World().threadStarts, 1);
}

TEST_F(InstallFlow, AClickOfAnotherKindDoesNothing) {
    Open();
    Click(kStartButton, toolkit::kKindEditBox);
    installer::OnElementClick(window, installer->dirEditBox.GetHandle(), 0, 0, toolkit::kKindEditBox);
    EXPECT_EQ(World().threadStarts, 0);
    EXPECT_EQ(installer->phase, InstallPhase::kReady);
}

TEST_F(InstallFlow, AThreadThatCannotStartLeavesTheWindowReady) {
    World().threadStartFails = true;
    Open();
    Click(kStartButton);
    EXPECT_EQ(installer->phase, InstallPhase::kReady);
    ASSERT_EQ(World().messages.size(), 1u);
    EXPECT_EQ(World().messages[0].text, "无法开始安装，请重试。");
}

class DirectoryRefused : public InstallerFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(DirectoryRefused, BeforeAnythingIsWritten) {
    Open();
    installer->dirEditBox.Text(GetParam());
    Click(kStartButton);
    EXPECT_EQ(World().threadStarts, 0);
    EXPECT_EQ(installer->phase, InstallPhase::kReady);
    ASSERT_EQ(World().messages.size(), 1u);
    EXPECT_NE(World().messages[0].text.find("安装目录无效"), std::string::npos);
    EXPECT_TRUE(InputsVisible());
    // Another installation may begin.
    EXPECT_TRUE(World().Logged("release ZRLSetup.Installation"));
}

// The fake Windows folder is C:\fake\, its system folder C:\fake\system32\.
INSTANTIATE_TEST_SUITE_P(Cases, DirectoryRefused,
                         ::testing::Values("", "ZRL检测软件Z14", "D:Apps", "\\Apps", "D:\\", "c:\\FAKE\\ZRL",
                                           "C:\\fake\\system32"));

// One failing step and what the user is told.
struct FailureCase {
    const char* name;
    void (*arrange)(FakeWorld& world);
    const char* message;
    bool archiveWritten;
};

class Failure : public InstallerFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failure, ShowsItsMessageReturnsToReadyAndLetsTheWindowClose) {
    GetParam().arrange(World());
    InstallInto(kDirectory);

    ASSERT_EQ(World().messages.size(), 1u);
    EXPECT_EQ(World().messages[0].text, GetParam().message);
    EXPECT_EQ(World().messages[0].options.title, "提示");
    EXPECT_EQ(installer->phase, InstallPhase::kReady);
    EXPECT_TRUE(InputsVisible());
    EXPECT_FALSE(installer->installProgress.IsCreated());
    EXPECT_FALSE(installer->buttons[kFinishButton].IsCreated());
    EXPECT_EQ(installer->bannerBox.imageBytes.size(), payload::Banner().size());
    // No finishing step ran.
    for (const std::string& line : World().Log()) {
        EXPECT_NE(line.rfind("register", 0), 0u) << line;
        EXPECT_NE(line.rfind("registry", 0), 0u) << line;
        EXPECT_NE(line.rfind("shortcut", 0), 0u) << line;
    }
    EXPECT_EQ(World().Logged("remove held temp.tmp"), GetParam().archiveWritten);
    // The worker has ended: another installation may begin while the message shows.
    EXPECT_TRUE(World().Logged("release ZRLSetup.Installation"));

    // Another try is possible, and so is leaving.
    Click(kStartButton);
    EXPECT_EQ(World().threadStarts, 2);
    RunWorker();
    EXPECT_TRUE(CloseWindow());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Failure,
    ::testing::Values(
        FailureCase{"TempFolder", [](FakeWorld& w) { w.temp.clear(); },
                    "找不到 Windows 文件夹、系统文件夹或临时文件夹，安装没有完成。", false},
        FailureCase{"WindowsFolder", [](FakeWorld& w) { w.windows.clear(); },
                    "找不到 Windows 文件夹、系统文件夹或临时文件夹，安装没有完成。", false},
        FailureCase{"Archive", [](FakeWorld& w) { w.archiveWriteFails = true; },
                    "无法写入临时文件，安装没有完成。请检查磁盘空间后重试。", false},
        FailureCase{"PlotLibrary",
                    [](FakeWorld& w) { w.failingWrites.insert("C:\\fake\\system32\\\\iPlotLibrary.ocx"); },
                    "无法写入控件 iPlotLibrary.ocx 到系统文件夹，安装没有完成。请关闭正在使用该控件的程序，并以管理员身份运行安装程序后重试。", true},
        FailureCase{"AnalogLibrary",
                    [](FakeWorld& w) { w.failingWrites.insert("C:\\fake\\system32\\\\isAnalogLibrary.ocx"); },
                    "无法写入控件 isAnalogLibrary.ocx 到系统文件夹，安装没有完成。请关闭正在使用该控件的程序，并以管理员身份运行安装程序后重试。", true},
        // A failed entry: the last event still brings 100.
        FailureCase{"EntryFailed", [](FakeWorld& w) { w.extractResult = runtime::kExtractFailed; },
                    "无法把程序文件解压到安装目录，安装没有完成。请检查安装目录后重试。", true},
        // An unusable archive or target folder: the only event brings 0.
        // A running copy of the application holds a file: the message says so, not the directory.
        FailureCase{"EntryInUse",
                    [](FakeWorld& w) {
                        w.extractResult = runtime::kExtractFailed;
                        w.entryInUse = true;
                    },
                    "安装目录中的程序文件正被其他程序使用，无法替换，安装没有完成。请关闭正在运行的程序后重试。", true},
        FailureCase{"Directory", [](FakeWorld& w) { w.folderUnusable = true; },
                    "无法创建安装目录或在其中写入文件，安装没有完成。请检查安装目录后重试。", true},
        FailureCase{"NotStarted",
                    [](FakeWorld& w) {
                        w.percents = {0};
                        w.extractResult = runtime::kExtractNotStarted;
                    },
                    "无法把程序文件解压到安装目录，安装没有完成。请检查安装目录后重试。", true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(InstallFlow, FailedFinishingStepsAreListedInOneMessageAfterTheFinishButtonAppears) {
    World().failingRegistrations.insert("/s \"C:\\fake\\system32\\\\iPlotLibrary.ocx\"");
    World().launchFails = true;
    World().registryWriteFails = true;
    World().failingShortcuts.insert("C:\\fake\\programs\\ZRL检测软件Z14\\卸载.lnk");
    InstallInto(kDirectory);

    EXPECT_EQ(installer->phase, InstallPhase::kFinished);
    ASSERT_EQ(World().messages.size(), 1u);
    const ShownMessage& shown = World().messages[0];
    EXPECT_TRUE(shown.finishButtonShown);
    EXPECT_EQ(shown.text,
              "安装已完成，但以下步骤没有成功：\r\n注册控件 iPlotLibrary.ocx\r\n启动 USB 驱动安装程序 USBDrive.exe"
              "\r\n在注册表中记录安装目录\r\n创建开始菜单的快捷方式");
    // Every later step still ran.
    EXPECT_TRUE(World().Logged("shortcut C:\\fake\\programs\\ZRL检测软件Z14\\卸载.lnk -> " + kDirectory + "\\uninst.exe"));
    EXPECT_TRUE(CloseWindow());
}

// The USB driver installer starts only as the file the extraction wrote and held since: without
// that file nothing starts by its name.
TEST_F(InstallFlow, StartsTheUsbDriverInstallerOnlyAsTheFileTheExtractionHeld) {
    World().extractionHoldsNothing = true;
    InstallInto(kDirectory);
    EXPECT_EQ(World().heldEntry, L"USBDrive.exe");
    for (const std::string& line : World().Log()) EXPECT_NE(line.rfind("launch", 0), 0u) << line;
    ASSERT_EQ(World().messages.size(), 1u);
    EXPECT_EQ(World().messages[0].text, "安装已完成，但以下步骤没有成功：\r\n启动 USB 驱动安装程序 USBDrive.exe");
}

// A desktop or Start-menu folder the system does not tell, or one that is a link, a junction or a
// mount point or leads outside the user's profile (the product folder in the Start menu among
// them): only the shortcuts that go there fail, nothing is saved there.
struct UnknownShortcutFolderCase {
    const char* name;
    void (*arrange)(FakeWorld& world);
    const char* problem;  // the line the finishing steps' message gives it
    std::vector<std::string> shortcuts;  // the links still saved, at each of both runs
};

class UnknownShortcutFolder : public InstallerFixture,
                              public ::testing::WithParamInterface<UnknownShortcutFolderCase> {};

TEST_P(UnknownShortcutFolder, FailsOnlyItsShortcutsAndNamesThem) {
    GetParam().arrange(World());
    InstallInto(kDirectory);

    EXPECT_EQ(installer->phase, InstallPhase::kFinished);
    ASSERT_EQ(World().messages.size(), 1u);
    EXPECT_EQ(World().messages[0].text, std::string("安装已完成，但以下步骤没有成功：\r\n") + GetParam().problem);
    // The files, the system folder's libraries and their registrations, the driver and the value.
    for (const std::string& line : std::vector<std::string>{
             "write C:\\fake\\system32\\\\iPlotLibrary.ocx " + Size(payload::PlotControlLibrary()),
          "write C:\\fake\\system32\\\\isAnalogLibrary.ocx " + Size(payload::AnalogControlLibrary()),
          "extract temp.tmp -> " + kDirectory, "registered /s \"C:\\fake\\system32\\\\iPlotLibrary.ocx\"",
          "registered /s \"C:\\fake\\system32\\\\isAnalogLibrary.ocx\"",
          "launch \"" + kDirectory + "USBDrive.exe\" in " + kDirectory,
          "registry 4 SOFTWARE\\zrl\\path = " + kDirectory}) {
        EXPECT_TRUE(World().Logged(line)) << line;
    }

    Click(kFinishButton);
    testing_support::PumpMessages();
    EXPECT_FALSE(IsWindow(window));
    // Nothing lands where a folder of no name would put it: a drive's root, the current folder.
    std::vector<std::string> saved;
    for (const std::string& line : World().Log()) {
        if (line.rfind("shortcut ", 0) == 0) saved.push_back(line.substr(9, line.find(" -> ") - 9));
        EXPECT_EQ(line.find(" \\"), std::string::npos) << line;
    }
    std::vector<std::string> expected = GetParam().shortcuts;
    expected.insert(expected.end(), GetParam().shortcuts.begin(), GetParam().shortcuts.end());
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(installer::ExitCodeOf(*installer), installer::kExitInstalledWithProblems);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnknownShortcutFolder,
    ::testing::Values(
        UnknownShortcutFolderCase{"Desktop", [](FakeWorld& w) { w.desktop.clear(); }, "创建桌面的快捷方式",
                                  {"C:\\fake\\programs\\ZRL检测软件Z14\\ZRL发电机组检测软件.lnk",
                                   "C:\\fake\\programs\\ZRL检测软件Z14\\卸载.lnk"}},
        UnknownShortcutFolderCase{"StartMenu", [](FakeWorld& w) { w.programs.clear(); }, "创建开始菜单的快捷方式",
                                  {"C:\\fake\\desktop\\ZRL发电机组检测软件.lnk"}},
        UnknownShortcutFolderCase{"DesktopALinkToTheSystemFolder",
                                  [](FakeWorld& w) {
                                      w.folderNames.push_back(
                                          {L"C:\\fake\\desktop\\", FakeFolder{L"\\\\?\\C:\\fake\\system32\\", L""}, false, true});
                                  },
                                  "创建桌面的快捷方式",
                                  {"C:\\fake\\programs\\ZRL检测软件Z14\\ZRL发电机组检测软件.lnk",
                                   "C:\\fake\\programs\\ZRL检测软件Z14\\卸载.lnk"}},
        // A link further up: the folder itself is plain, its final path leads elsewhere.
        UnknownShortcutFolderCase{"DesktopOutsideTheProfile",
                                  [](FakeWorld& w) {
                                      w.folderNames.push_back(
                                          {L"C:\\fake\\desktop\\", FakeFolder{L"\\\\?\\D:\\elsewhere\\", L""}});
                                  },
                                  "创建桌面的快捷方式",
                                  {"C:\\fake\\programs\\ZRL检测软件Z14\\ZRL发电机组检测软件.lnk",
                                   "C:\\fake\\programs\\ZRL检测软件Z14\\卸载.lnk"}},
        UnknownShortcutFolderCase{"ProductFolderALink",
                                  [](FakeWorld& w) {
                                      w.folderNames.push_back({L"C:\\fake\\programs\\ZRL检测软件Z14\\",
                                                               FakeFolder{L"\\\\?\\C:\\fake\\system32\\", L""}, false, true});
                                  },
                                  "创建开始菜单的快捷方式", {"C:\\fake\\desktop\\ZRL发电机组检测软件.lnk"}},
        UnknownShortcutFolderCase{"StartMenuOutsideTheProfile",
                                  [](FakeWorld& w) {
                                      w.folderNames.push_back(
                                          {L"C:\\fake\\programs\\", FakeFolder{L"\\\\?\\E:\\Windows\\System32\\", L""}});
                                  },
                                  "创建开始菜单的快捷方式", {"C:\\fake\\desktop\\ZRL发电机组检测软件.lnk"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrowseCase {
    const char* chosen;
    const char* expected;
};

class BrowseButton : public InstallerFixture, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseButton, SetsTheBoxAndTheDirectoryOrRestoresTheDirectory) {
    World().storedInstallDir = "E:\\Before\\";
    World().browseResult = GetParam().chosen;
    Open();
    installer->dirEditBox.Text("F:\\typed");
    Click(kBrowseButton);
    EXPECT_TRUE(World().Logged("browse E:\\Before\\"));
    EXPECT_EQ(installer->dirEditBox.Text(), GetParam().expected);
    EXPECT_EQ(installer->installDir, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrowseButton,
                         ::testing::Values(BrowseCase{"D:\\", "D:\\ZRL检测软件Z14\\"},
                                           BrowseCase{"D:\\Apps", "D:\\Apps\\ZRL检测软件Z14\\"},
                                           BrowseCase{"D:\\Apps\\乗", "D:\\Apps\\乗\\ZRL检测软件Z14\\"},
                                           BrowseCase{"", "E:\\Before\\"}));

// The program's exit code after each way the window can go.
class ExitCode;
struct ExitCase {
    const char* name;
    void (*run)(ExitCode& fixture);
    int code;
};

class ExitCode : public InstallerFixture, public ::testing::WithParamInterface<ExitCase> {
public:
    using InstallerFixture::Click;
    using InstallerFixture::CloseWindow;
    using InstallerFixture::InstallInto;
    using InstallerFixture::Open;
};

TEST_P(ExitCode, TellsHowTheInstallerEnded) {
    GetParam().run(*this);
    testing_support::PumpMessages();
    EXPECT_FALSE(IsWindow(runtime::StartupWindowHandle()));
    EXPECT_EQ(installer::ExitCodeOf(*installer), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ExitCode,
    ::testing::Values(
        ExitCase{"Finished",
                 [](ExitCode& f) {
                     f.InstallInto(kDirectory);
                     f.CloseWindow();
                 },
                 installer::kExitInstalled},
        // A deployment script tells an installation with a failed finishing step from a whole one.
        ExitCase{"FinishedWithAFailedStep",
                 [](ExitCode& f) {
                     World().launchFails = true;
                     f.InstallInto(kDirectory);
                     f.CloseWindow();
                 },
                 installer::kExitInstalledWithProblems},
        ExitCase{"Failed",
                 [](ExitCode& f) {
                     World().folderUnusable = true;
                     f.InstallInto(kDirectory);
                     f.CloseWindow();
                 },
                 installer::kExitInstallFailed},
        // Nothing was tried: the machine was busy, and a later try is all it takes.
        ExitCase{"AnotherInstallationUnderWay",
                 [](ExitCode& f) {
                     World().otherInstallerRunning = true;
                     f.Open();
                     f.Click(installer::kStartButton);
                     f.CloseWindow();
                 },
                 installer::kExitOtherInstallerRunning},
        // A failed installation needs a fix whatever a later press met: 7 would say nothing was tried.
        ExitCase{"FailedThenAnotherInstallationUnderWay",
                 [](ExitCode& f) {
                     World().folderUnusable = true;
                     f.InstallInto(kDirectory);
                     World().otherInstallerRunning = true;
                     f.Click(installer::kStartButton);
                     f.CloseWindow();
                 },
                 installer::kExitInstallFailed},
        // Both control libraries are in the system folder already when the extraction fails.
        ExitCase{"FailedAfterWritingTheLibrariesThenAnotherInstallationUnderWay",
                 [](ExitCode& f) {
                     World().extractResult = runtime::kExtractFailed;
                     f.InstallInto(kDirectory);
                     EXPECT_TRUE(World().Logged("write C:\\fake\\system32\\\\isAnalogLibrary.ocx " +
                                                Size(payload::AnalogControlLibrary())));
                     World().otherInstallerRunning = true;
                     f.Click(installer::kStartButton);
                     ASSERT_EQ(World().messages.size(), 2u);
                     EXPECT_EQ(World().messages[1].text, "另一个安装程序正在运行，安装没有开始。请等它结束后重试。");
                     f.CloseWindow();
                 },
                 installer::kExitInstallFailed},
        // The application started meanwhile, and the user puts the next try off: the failure stays.
        ExitCase{"FailedThenLaterAtTheNextPress",
                 [](ExitCode& f) {
                     World().folderUnusable = true;
                     f.InstallInto(kDirectory);
                     World().folderUnusable = false;
                     World().processes = {{42, L"RERariziveze.exe"}};
                     World().messageAnswers = {1};
                     // The answer closes the window, which the test then finds gone.
                     f.Click(installer::kStartButton);
                 },
                 installer::kExitInstallFailed},
        ExitCase{"ClosedWithoutInstalling",
                 [](ExitCode& f) {
                     f.Open();
                     f.CloseWindow();
                 },
                 installer::kExitNotInstalled},
        ExitCase{"Later",
                 [](ExitCode& f) {
                     World().processes = {{42, L"RERariziveze.exe"}};
                     World().messageAnswers = {1};
                     f.Open();
                 },
                 installer::kExitInstallDeferred}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace installer_tests
