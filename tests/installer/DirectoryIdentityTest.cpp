// The install directory decided by what its name leads to, through the system-call table's folder
// opening: at the start press, before any folder is made, and again in the worker once the
// directory is made, before anything is written into it or into the system folder. Wine has no
// shares and its links cannot be made from inside, so the fake table says where each name leads,
// as Windows reports it (final path and identity).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/InstallFlow.h"
#include "installer/ProgramEntry.h"
#include "tests/installer/InstallerFixture.h"

namespace installer_tests {
namespace {

using installer::InstallPhase;
using installer::kStartButton;

constexpr char kInvalidDirMessage[] =
    "安装目录无效：请填写完整且不太长的路径，不能是磁盘的根目录或 Windows 文件夹，例如 C:\\Program Files\\ZRL检测软件Z14\\";

// Both folders as the special folders give them; what the names below lead to.
constexpr char kWindows[] = "C:\\Windows\\";
constexpr char kSystem[] = "C:\\Windows\\System32\\";
const wchar_t kWindowsFinal[] = L"\\\\?\\C:\\Windows\\";
const wchar_t kSystemFinal[] = L"\\\\?\\C:\\Windows\\System32\\";

FolderName Missing(const wchar_t* name) { return {name, std::nullopt}; }
// There, and held by another program that shares nothing (or closed to this user).
FolderName Closed(const wchar_t* name) { return {name, std::nullopt, true}; }
FolderName Leads(const wchar_t* name, const wchar_t* finalPath, const wchar_t* sameAs = L"") {
    return {name, FakeFolder{finalPath, sameAs}};
}

struct ReachCase {
    const char* name;
    const char* typed;  // passes the text rule
    std::vector<FolderName> names;
    bool refused;
};

class DirectoryReached : public InstallerFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(DirectoryReached, IsRefusedAtTheStartPressByWhatItIs) {
    World().windows = kWindows;
    World().system = kSystem;
    World().folderNames = GetParam().names;
    Open();
    installer->dirEditBox.Text(GetParam().typed);
    Click(kStartButton);

    if (!GetParam().refused) {
        EXPECT_TRUE(World().messages.empty());
        EXPECT_EQ(World().threadStarts, 1);
        return;
    }
    ASSERT_EQ(World().messages.size(), 1u);
    EXPECT_EQ(World().messages[0].text, kInvalidDirMessage);
    EXPECT_EQ(World().threadStarts, 0);
    EXPECT_EQ(installer->phase, InstallPhase::kReady);
    EXPECT_TRUE(InputsVisible());
    // Nothing was made, held or written; another installation may begin.
    EXPECT_EQ(World().Log(), (std::vector<std::string>{"read 4 SOFTWARE\\zrl\\path", "claim ZRLSetup.Installation",
                                                       std::string("message ") + kInvalidDirMessage,
                                                       "release ZRLSetup.Installation"}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, DirectoryReached,
    ::testing::Values(
        // This machine's own shares: the share's final path names the server, its identity is the
        // Windows folder's.
        ReachCase{"LocalhostShareOfTheWindowsFolder",
                  "\\\\localhost\\C$\\Windows\\ZRL",
                  {Missing(L"\\\\localhost\\C$\\Windows\\ZRL\\"),
                   Leads(L"\\\\localhost\\C$\\Windows\\", L"\\\\?\\UNC\\localhost\\C$\\Windows\\", kWindowsFinal)},
                  true},
        ReachCase{"AdministrativeShareOfTheLoopbackAddress",
                  "\\\\127.0.0.1\\admin$\\ZRL",
                  {Missing(L"\\\\127.0.0.1\\admin$\\ZRL\\"),
                   Leads(L"\\\\127.0.0.1\\admin$\\", L"\\\\?\\UNC\\127.0.0.1\\admin$\\", kWindowsFinal)},
                  true},
        ReachCase{"ComputersOwnNameOfTheSystemFolder",
                  "\\\\ZRL-PC\\C$\\Windows\\System32\\ZRL",
                  {Missing(L"\\\\ZRL-PC\\C$\\Windows\\System32\\ZRL\\"),
                   Leads(L"\\\\ZRL-PC\\C$\\Windows\\System32\\", L"\\\\?\\UNC\\ZRL-PC\\C$\\Windows\\System32\\",
                         kSystemFinal)},
                  true},
        // Only a folder above the one reached is protected, and it too is known by its identity.
        ReachCase{"ComputersOwnNameBelowTheWindowsFolder",
                  "\\\\ZRL-PC\\C$\\Windows\\Temp\\ZRL",
                  {Missing(L"\\\\ZRL-PC\\C$\\Windows\\Temp\\ZRL\\"),
                   Leads(L"\\\\ZRL-PC\\C$\\Windows\\Temp\\", L"\\\\?\\UNC\\ZRL-PC\\C$\\Windows\\Temp\\",
                         L"\\\\?\\C:\\Windows\\Temp\\"),
                   Leads(L"\\\\?\\UNC\\ZRL-PC\\C$\\Windows\\", L"\\\\?\\UNC\\ZRL-PC\\C$\\Windows\\", kWindowsFinal)},
                  true},
        // A link or junction of the user's own folder, to the system folder, as the directory's
        // parent and as the directory itself.
        ReachCase{"LinkOnTheWay",
                  "C:\\Users\\u\\w\\ZRL\\",
                  {Missing(L"C:\\Users\\u\\w\\ZRL\\"), Leads(L"C:\\Users\\u\\w\\", kSystemFinal)},
                  true},
        ReachCase{"LinkAsTheDirectory", "C:\\Users\\u\\w\\", {Leads(L"C:\\Users\\u\\w\\", kSystemFinal)}, true},
        // A junction two levels up, into a folder below the Windows folder.
        ReachCase{"JunctionFurtherUp",
                  "D:\\Apps\\j\\x\\ZRL",
                  {Missing(L"D:\\Apps\\j\\x\\ZRL\\"), Leads(L"D:\\Apps\\j\\x\\", L"\\\\?\\C:\\Windows\\Temp\\x\\")},
                  true},
        ReachCase{"ShortName",
                  "C:\\WINDOW~1\\ZRL",
                  {Missing(L"C:\\WINDOW~1\\ZRL\\"), Leads(L"C:\\WINDOW~1\\", kWindowsFinal)},
                  true},
        // A link to a drive's or a share's root would make the root the recorded directory.
        ReachCase{"LinkToADrivesRoot", "D:\\Apps\\root\\", {Leads(L"D:\\Apps\\root\\", L"\\\\?\\E:\\")}, true},
        ReachCase{"LinkToASharesRoot",
                  "D:\\Apps\\share\\",
                  {Leads(L"D:\\Apps\\share\\", L"\\\\?\\UNC\\server\\apps\\")},
                  true},
        // A folder that cannot tell where it lies is not known to lie elsewhere.
        ReachCase{"NoFinalPath", "D:\\Mounted\\ZRL", {Missing(L"D:\\Mounted\\ZRL\\"), Leads(L"D:\\Mounted\\", L"")}, true},
        // What the rule lets pass.
        ReachCase{"OtherServersShare", "\\\\fileserver\\apps\\ZRL", {}, false},
        ReachCase{"BelowALinkToADrivesRoot",
                  "D:\\Apps\\root\\ZRL",
                  {Missing(L"D:\\Apps\\root\\ZRL\\"), Leads(L"D:\\Apps\\root\\", L"\\\\?\\E:\\")},
                  false},
        ReachCase{"LinkElsewhere",
                  "D:\\Apps\\lnk\\ZRL",
                  {Missing(L"D:\\Apps\\lnk\\ZRL\\"), Leads(L"D:\\Apps\\lnk\\", L"\\\\?\\E:\\Tools\\")},
                  false},
        // Nothing of it is there: the making finds out.
        ReachCase{"NothingOpens", "F:\\ZRL", {Missing(L"F:\\ZRL\\"), Missing(L"F:\\")}, false},
        // A folder that is there and does not open cannot be told apart from the system folder: the
        // user's link to a system folder that another program of theirs holds open, sharing nothing.
        ReachCase{"LinkThatDoesNotOpen", "C:\\lnk\\ZRL\\", {Missing(L"C:\\lnk\\ZRL\\"), Closed(L"C:\\lnk\\")}, true},
        ReachCase{"DirectoryThatDoesNotOpen", "C:\\lnk\\", {Closed(L"C:\\lnk\\")}, true},
        // Nor can a folder that the final path goes through, or a protected folder itself.
        ReachCase{"FolderAboveThatDoesNotOpen",
                  "D:\\Apps\\lnk\\ZRL",
                  {Missing(L"D:\\Apps\\lnk\\ZRL\\"), Leads(L"D:\\Apps\\lnk\\", L"\\\\?\\E:\\Tools\\"),
                   Closed(L"\\\\?\\E:\\")},
                  true},
        ReachCase{"SystemFolderThatDoesNotOpen", "D:\\Apps\\ZRL", {Closed(L"C:\\Windows\\System32\\")}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The log of an installation whose directory the worker refuses, having removed those folders.
std::vector<std::string> RefusedInTheWorker(const std::string& directory, std::size_t archiveSize,
                                            const std::vector<std::string>& removed) {
    std::vector<std::string> log = {
        "read 4 SOFTWARE\\zrl\\path",
        "claim ZRLSetup.Installation",
        "thread",
        "hold C:\\fake\\temp\\ZRLSetup-*\\temp.tmp " + std::to_string(archiveSize),
        "make " + directory,
    };
    for (const std::string& folder : removed) log.push_back("rmdir " + folder);
    log.insert(log.end(), {"remove held temp.tmp", "release ZRLSetup.Installation",
                           std::string("message ") + kInvalidDirMessage});
    return log;
}

// A link put in the directory's place between the start press and the making: the worker finds
// out before anything is written into the directory or the system folder, removes only the folders
// it made, tells the directory message and leaves the window ready.
class DirectoryMade : public InstallerFixture {};

TEST_F(DirectoryMade, ThatLeadsIntoTheSystemFolderIsTakenBackBeforeAnythingIsWritten) {
    const std::string directory = "D:\\My Apps\\检测 软件\\";
    World().madeFolders = {L"D:\\My Apps", L"D:\\My Apps\\检测 软件"};
    World().duringMakeFolders = [] {
        World().folderNames.push_back(Leads(L"D:\\My Apps\\检测 软件\\", L"\\\\?\\C:\\fake\\system32\\检测 软件\\"));
    };
    InstallInto(directory);

    // The innermost first: each is empty when its turn comes.
    const std::vector<std::string> expected = RefusedInTheWorker(
        directory, edition().applicationArchive.size(), {"D:\\My Apps\\检测 软件", "D:\\My Apps"});
    EXPECT_EQ(World().Log(), expected);
    EXPECT_EQ(installer->phase, InstallPhase::kReady);
    EXPECT_TRUE(InputsVisible());
    EXPECT_FALSE(installer->installProgress.IsCreated());
    EXPECT_TRUE(CloseWindow());
    EXPECT_EQ(installer::ExitCodeOf(*installer), installer::kExitInstallFailed);
}

// The user's link on the way re-pointed into the system folder after the start press: the worker
// decides about the deepest folder that exists before it makes anything below it.
TEST_F(DirectoryMade, ThatWouldBeMadeInTheSystemFolderIsNotMadeAtAll) {
    const std::string directory = "C:\\lnk\\ZRL\\";
    World().madeFolders = {L"C:\\lnk\\ZRL"};
    Open();
    installer->dirEditBox.Text(directory);
    Click(kStartButton);
    World().folderNames.push_back(Leads(L"C:\\lnk\\", L"\\\\?\\C:\\fake\\system32\\"));
    RunWorker();

    const std::vector<std::string> expected = RefusedInTheWorker(directory, edition().applicationArchive.size(), {});
    EXPECT_EQ(World().Log(), expected);
    EXPECT_EQ(installer->phase, InstallPhase::kReady);
}

}  // namespace
}  // namespace installer_tests
