// The installer's decisions without a window: the browse rule, the directory check, the close
// guard, the paths and command lines, the name comparison and the problem list.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "installer/InstallRules.h"
#include "payload/Edition.h"
#include "runtime/ZipEntryNames.h"

namespace {

using namespace installer;

// Table-driven googletest suites check the installer's rule functions. Each case struct pairs an
// input with the answer expected, and its TEST_P passes GetParam() fields straight to one
// function: BrowsedInstallDir, NormalisedInstallDir, CloseAllowed or SameExecutableName. Plain
// TESTs build whole values through TargetsOf, RegistrationParameters and FinishProblemsText and
// compare exact strings. The only shared state is the constant kProtectedFolders and kRefused, so
// the cases can run in any order.
struct BrowseCase {
    const char* chosen;
    const char* expected;
};

class BrowseRule : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(BrowseRule, AppendsTheProductFolderWithOneBackslashOrFallsBack) {
    // "E:\\Before\\" is the directory held before browsing, and the empty choice must give it back
    // unchanged. A root such as "D:\\" already ends in a backslash and gets no second one. After
    // "乗" one is still added, so a 0x5C trail byte must not count as a final backslash.
    EXPECT_EQ(BrowsedInstallDir(GetParam().chosen, "E:\\Before\\"), GetParam().expected);
}

// "乗" is 0x81 0x5C in GBK: its trail byte is a backslash, its character is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowseRule,
    ::testing::Values(BrowseCase{"D:\\", "D:\\ZRL检测软件Z14\\"}, BrowseCase{"D:\\Apps", "D:\\Apps\\ZRL检测软件Z14\\"},
                      BrowseCase{"D:\\Apps\\乗", "D:\\Apps\\乗\\ZRL检测软件Z14\\"},
                      BrowseCase{"", "E:\\Before\\"}));

// The directory as Windows will use it: what an installation gets, or nothing when it is refused.
struct NormalisedCase {
    // Also the test's name, through the generator lambda at the end of the instantiation, so it
    // must stay a unique identifier made of letters, digits and underscores.
    const char* name;
    // A std::string rather than a pointer, so the length cases can build their input from
    // LongName.
    std::string typed;
    // std::nullopt, written kRefused in the table, means the directory is rejected.
    std::optional<std::string> expected;
    // Default lengths small enough that only the length cases, which pass their own pair, reach
    // the limit.
    runtime::EntryNameLengths entries = {.longestName = 16, .longestFolder = 0};
};

// The Windows and the system folder as the special folders give them.
const std::string kProtectedFolders[] = {"C:\\windows\\", "C:\\windows\\system32\\"};

// kProtectedFolders is lower case with final backslashes, while cases write "C:\\WINDOWS" or
// "c:\\windows\\System32". Protection must therefore ignore case and match whole path components,
// since "C:\\Windows.old" is accepted.
class DirectoryRule : public ::testing::TestWithParam<NormalisedCase> {};

TEST_P(DirectoryRule, NormalisesOrRefuses) {
    // Prints the typed input when a case fails.
    EXPECT_EQ(NormalisedInstallDir(GetParam().typed, GetParam().entries, kProtectedFolders), GetParam().expected)
        << GetParam().typed;
}

// A folder name of the given length, so that "C:\" + it + "\" has length + 4 characters.
std::string LongName(std::size_t length) { return std::string(length, 'a'); }

// An empty optional, named so that the table reads as a list of refusals.
const std::optional<std::string> kRefused;

// Path lengths are judged after normalisation. In "LongOnlyBeforeDotDot" the 300-character
// component is removed by ".." before any length check, leaving "C:\\ZRL\\". The lambda turns each
// case's name field into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryRule,
    ::testing::Values(
        NormalisedCase{"Default", "C:\\Program Files\\ZRL检测软件Z14\\", "C:\\Program Files\\ZRL检测软件Z14\\"},
        NormalisedCase{"FinalBackslashAdded", "D:\\Tools", "D:\\Tools\\"},
        NormalisedCase{"TrailingBlankAndDot", "D:\\Apps. \\ZRL . ", "D:\\Apps\\ZRL\\"},
        NormalisedCase{"DotAndDotDot", "D:\\Apps\\.\\Old\\..\\ZRL\\", "D:\\Apps\\ZRL\\"},
        NormalisedCase{"DotDotStopsAtTheRoot", "D:\\..\\..\\ZRL", "D:\\ZRL\\"},
        NormalisedCase{"ForwardSlashesAndDoubledBackslashes", "D:/Apps//ZRL\\\\x", "D:\\Apps\\ZRL\\x\\"},
        // A root would be recorded as the directory the uninstaller empties.
        NormalisedCase{"DriveRoot", "d:\\", kRefused},
        NormalisedCase{"DriveRootWithoutBackslash", "D:/", kRefused},
        NormalisedCase{"DriveRootThroughDotDot", "D:\\Apps\\..", kRefused},
        NormalisedCase{"DriveRootThroughDots", "D:\\. \\..\\", kRefused},
        NormalisedCase{"UncPath", "\\\\server\\share\\ZRL", "\\\\server\\share\\ZRL\\"},
        NormalisedCase{"UncShareAlone", "\\\\server\\share", kRefused},
        // The Windows folder and everything below it, the system folder included, however written.
        NormalisedCase{"WindowsFolder", "C:\\Windows", kRefused},
        NormalisedCase{"BelowTheWindowsFolder", "C:\\WINDOWS\\ZRL检测软件Z14\\", kRefused},
        NormalisedCase{"SystemFolder", "c:\\windows\\System32", kRefused},
        NormalisedCase{"BelowTheSystemFolder", "C:/Windows/system32/ZRL", kRefused},
        NormalisedCase{"WindowsFolderWithTrailingDot", "C:\\Windows.\\ZRL", kRefused},
        NormalisedCase{"WindowsFolderThroughDotDot", "C:\\Apps\\..\\Windows\\.\\ZRL", kRefused},
        NormalisedCase{"BesideTheWindowsFolder", "C:\\Windows.old\\ZRL", "C:\\Windows.old\\ZRL\\"},
        NormalisedCase{"OutOfTheWindowsFolder", "C:\\Windows\\..\\ZRL", "C:\\ZRL\\"},
        NormalisedCase{"WindowsOnAnotherDrive", "D:\\Windows\\ZRL", "D:\\Windows\\ZRL\\"},
        NormalisedCase{"GbkTrailByteBackslash", "D:\\Apps\\乗", "D:\\Apps\\乗\\"},
        NormalisedCase{"GbkTrailByteBeforeADot", "D:\\盶.\\乗 ", "D:\\盶\\乗\\"},
        NormalisedCase{"LessThan", "D:\\a<b", kRefused},
        NormalisedCase{"GreaterThan", "D:\\a>b", kRefused},
        NormalisedCase{"Quote", "D:\\a\"b", kRefused},
        NormalisedCase{"Bar", "D:\\a|b", kRefused},
        NormalisedCase{"Question", "D:\\a?b", kRefused},
        NormalisedCase{"Star", "D:\\a*", kRefused},
        NormalisedCase{"ControlCharacter", "D:\\a\tb", kRefused},
        NormalisedCase{"ColonAfterTheDrive", "D:\\a:b", kRefused},
        NormalisedCase{"ColonInAShare", "\\\\server\\c:", kRefused},
        NormalisedCase{"DeviceName", "D:\\Apps\\NUL\\ZRL", kRefused},
        NormalisedCase{"DeviceNameWithExtensionAndBlank", "D:\\com1 .txt", kRefused},
        NormalisedCase{"DeviceNameAnyCase", "D:\\Con", kRefused},
        NormalisedCase{"NotADeviceName", "D:\\Console\\COM10", "D:\\Console\\COM10\\"},
        NormalisedCase{"VerbatimPrefix", "\\\\?\\C:\\ZRL", kRefused},
        NormalisedCase{"DevicePrefix", "\\\\.\\C:\\ZRL", kRefused},
        NormalisedCase{"DevicePrefixWithSlashes", "//./C:/ZRL", kRefused},
        NormalisedCase{"UncWithoutShare", "\\\\server", kRefused},
        NormalisedCase{"Relative", "Apps\\ZRL", kRefused},
        NormalisedCase{"DriveRelative", "C:Apps", kRefused},
        NormalisedCase{"RootRelative", "\\Apps", kRefused},
        NormalisedCase{"DriveAlone", "C:", kRefused},
        NormalisedCase{"UncWithoutServer", "\\\\\\share", kRefused},
        NormalisedCase{"Empty", "", kRefused},
        // "C:\\" + 240 + "\\" leaves room for a name of 15 (259 in all) but not of 16.
        NormalisedCase{"LongestThatHoldsTheEntry", "C:\\" + LongName(240), "C:\\" + LongName(240) + "\\", {15, 0}},
        NormalisedCase{"TooLongForTheLongestEntry", "C:\\" + LongName(240), kRefused, {16, 0}},
        NormalisedCase{"TooLongForTheTemporaryTwin", "C:\\" + LongName(250), kRefused, {1, 0}},
        // Each entry's own folder must hold the temporary twin as well: "C:\\" + 230 + "\\" + "sub\\"
        // of 12 characters ends in a folder of 245 characters, the most that does.
        NormalisedCase{"DeepestFolderThatHoldsItsFiles", "C:\\" + LongName(230), "C:\\" + LongName(230) + "\\",
                       {20, 12}},
        NormalisedCase{"TooLongForTheDeepestFolder", "C:\\" + LongName(230), kRefused, {20, 13}},
        NormalisedCase{"LongOnlyBeforeDotDot", "C:\\" + LongName(300) + "\\..\\ZRL", "C:\\ZRL\\"}),
    [](const auto& info) { return std::string(info.param.name); });

// One installer phase and whether closing the window is allowed in it.
struct GuardCase {
    InstallPhase phase;
    bool closes;
};

class CloseGuard : public ::testing::TestWithParam<GuardCase> {};

// All four phases are listed, so the suite shows that kRunning is the only one that blocks
// closing.
TEST_P(CloseGuard, RefusesOnlyWhileRunning) { EXPECT_EQ(CloseAllowed(GetParam().phase), GetParam().closes); }

INSTANTIATE_TEST_SUITE_P(Phases, CloseGuard,
                         ::testing::Values(GuardCase{InstallPhase::kReady, true}, GuardCase{InstallPhase::kRunning, false},
                                           GuardCase{InstallPhase::kFailed, true},
                                           GuardCase{InstallPhase::kFinished, true}));

// Wide strings, the form the executable names are compared in.
struct NameCase {
    const wchar_t* first;
    const wchar_t* second;
    bool same;
};

class NameComparison : public ::testing::TestWithParam<NameCase> {};

// Only A to Z are folded against a to z. "ZIVU14.exe." differs from "ZIVU14.exe", so a trailing
// dot is not trimmed as Windows would trim it. Chinese characters must match exactly.
TEST_P(NameComparison, FoldsAsciiLettersOnly) {
    EXPECT_EQ(SameExecutableName(GetParam().first, GetParam().second), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameComparison,
    ::testing::Values(NameCase{L"RERariziveze.exe", L"rerariziveze.EXE", true},
                      NameCase{L"检测A.exe", L"检测a.EXE", true}, NameCase{L"检测.exe", L"检验.exe", false},
                      // Full-width and accented letters are not ASCII: they keep their case.
                      NameCase{L"\xFF32\xFF25.exe", L"\xFF52\xFF45.exe", false}, NameCase{L"\x00C4.exe", L"\x00E4.exe", false},
                      NameCase{L"ZIVU14.exe", L"ZIVU14.exe.", false}, NameCase{L"ZIVU14.exe", L"ZIVU15.exe", false}));

TEST(InstallTargets, JoinEveryNameWithABackslashAndQuoteTheCommandLines) {
    // Every folder ends in a backslash, as the special folders give them.
    const InstallFolders folders{.temp = "C:\\T\\", .system = "C:\\W\\system32\\", .desktop = "C:\\U\\桌面\\",
                                 .startMenuPrograms = "C:\\U\\程序\\", .windows = "C:\\W\\", .profile = "C:\\U\\"};
    // A blank and Chinese characters, ending in a backslash as the default does.
    const std::string directory = "D:\\My Apps\\检测 软件\\";
    // The edition's values supply the library and executable names that are joined to the folders.
    const InstallTargets targets = TargetsOf(folders, directory, payload::Edition14_5_0_1().values);

    // A backslash is inserted even after a folder that already ends in one, so "system32\\" + "\\"
    // + name gives the doubled separator the expectations spell out.
    EXPECT_EQ(targets.plotLibrary, "C:\\W\\system32\\\\iPlotLibrary.ocx");
    EXPECT_EQ(targets.analogLibrary, "C:\\W\\system32\\\\isAnalogLibrary.ocx");
    // Unlike the libraries, regsvr32's path has a single backslash after the system folder.
    EXPECT_EQ(targets.registrationProgram, "C:\\W\\system32\\regsvr32.exe");
    // "/s" followed by the library path in quotes, so a folder with blanks stays one argument.
    EXPECT_EQ(RegistrationParameters(targets.plotLibrary), "/s \"C:\\W\\system32\\\\iPlotLibrary.ocx\"");
    // The blank and the Chinese characters in the chosen directory pass through without being
    // escaped.
    EXPECT_EQ(targets.applicationTarget, "D:\\My Apps\\检测 软件\\\\RERariziveze.exe");
    EXPECT_EQ(targets.uninstallerTarget, "D:\\My Apps\\检测 软件\\\\uninst.exe");

    // A directory without a final backslash gets exactly one, and another edition gives a
    // different executable name.
    const InstallTargets other = TargetsOf(folders, "D:\\Z14", payload::Edition14_0_0_4().values);
    EXPECT_EQ(other.applicationTarget, "D:\\Z14\\ZIVU14.exe");
}

TEST(FinishProblems, ListEachFailedStepOnItsOwnLineUnderOneHeading) {
    // With no flags set the text is empty, not a heading with nothing under it.
    EXPECT_EQ(FinishProblemsText(0), "");
    // Flags combine with bitwise OR. The heading comes first and each failed step follows on its
    // own CRLF-separated line, the plot registration before the desktop shortcut.
    EXPECT_EQ(FinishProblemsText(kPlotRegistrationFailed | kDesktopShortcutNotSaved),
              "安装已完成，但以下步骤没有成功：\r\n注册控件 iPlotLibrary.ocx\r\n创建桌面的快捷方式");
    const std::string all =
        FinishProblemsText(kPlotRegistrationFailed | kAnalogRegistrationFailed | kUsbDriverNotStarted |
                           kRegistryNotWritten | kDesktopShortcutNotSaved | kStartMenuShortcutNotSaved);
    // With every flag set, only the presence of each step's text is checked, not its order. The
    // plot library's line is already covered by the exact comparison above.
    for (const char* line : {"isAnalogLibrary.ocx", "USBDrive.exe", "注册表", "桌面的快捷方式", "开始菜单的快捷方式"}) {
        EXPECT_NE(all.find(line), std::string::npos) << line;
    }
}

}  // namespace
