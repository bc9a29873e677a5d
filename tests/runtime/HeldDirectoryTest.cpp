// The install directory made from the deepest folder of it that exists, held while it is written,
// and the folders this run made removed again through handles.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "runtime/Files.h"
#include "runtime/FinalPath.h"
#include "runtime/FolderTree.h"
#include "runtime/HeldDirectory.h"
#include "tests/support/TempFolder.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

namespace {

using runtime::HeldDirectoryFailure;
using testing_support::TempFolder;

bool IsFolder(const std::string& path) { return runtime::IsFolder(toolkit::AnsiToWide(path)); }

// What the check was shown, and its answer.
struct SeenByCheck {
    std::wstring finalPath;
    bool isDirectory = false;
    int calls = 0;
};

runtime::ExistingFolderCheck Answering(SeenByCheck& seen, bool accept) {
    return [&seen, accept](const runtime::OpenedFolder& existing, bool isDirectory) {
        seen = {existing.finalPath, isDirectory, seen.calls + 1};
        return accept;
    };
}

TEST(HeldDirectory, MakesTheMissingLevelsBelowTheCheckedOneHoldsThemAndRemovesOnlyThose) {
    const TempFolder temp("held-directory");
    ASSERT_TRUE(CreateDirectoryA((temp / "there").c_str(), nullptr));
    SeenByCheck seen;
    HeldDirectoryFailure failure = HeldDirectoryFailure::kNotUsable;
    std::optional<runtime::HeldDirectory> held =
        runtime::MakeHeldDirectory(temp / "there\\新 层\\b\\", Answering(seen, true), &failure);
    ASSERT_TRUE(held);
    EXPECT_EQ(failure, HeldDirectoryFailure::kNone);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_FALSE(seen.isDirectory);
    EXPECT_EQ(seen.finalPath, runtime::FinalFolderPath(toolkit::AnsiToWide(temp / "there")));
    ASSERT_EQ(held->levels.size(), 3u);
    EXPECT_FALSE(held->levels[0].made);
    EXPECT_TRUE(held->levels[1].made && held->levels[2].made);
    EXPECT_EQ(held->Folder().finalPath, runtime::FinalFolderPath(toolkit::AnsiToWide(temp / "there\\新 层\\b")));

    // Held: no other program can move a level away, and a file goes in through the handle.
    EXPECT_FALSE(MoveFileA((temp / "there\\新 层").c_str(), (temp / "there\\moved").c_str()));
    EXPECT_TRUE(runtime::HeldFolderTakesFiles(held->Folder()));

    runtime::RemoveMadeFolders(*held);
    EXPECT_FALSE(IsFolder(temp / "there\\新 层"));
    EXPECT_TRUE(IsFolder(temp / "there"));
}

TEST(HeldDirectory, AnExistingDirectoryIsShownToTheCheckAsItselfAndNothingIsMade) {
    const TempFolder temp("held-directory");
    ASSERT_TRUE(CreateDirectoryA((temp / "ZRL").c_str(), nullptr));
    SeenByCheck seen;
    std::optional<runtime::HeldDirectory> held = runtime::MakeHeldDirectory(temp / "ZRL", Answering(seen, true));
    ASSERT_TRUE(held);
    EXPECT_TRUE(seen.isDirectory);
    ASSERT_EQ(held->levels.size(), 1u);
    EXPECT_FALSE(held->levels[0].made);
    runtime::RemoveMadeFolders(*held);
    EXPECT_TRUE(IsFolder(temp / "ZRL"));
}

// Refused by the check, or by a folder that is there and does not open (another program holds it,
// sharing nothing): nothing is made. A file in the way is no folder.
TEST(HeldDirectory, FailsBeforeMakingAnything) {
    const TempFolder temp("held-directory");
    ASSERT_TRUE(CreateDirectoryA((temp / "held").c_str(), nullptr));
    ASSERT_TRUE(testing_support::WriteWholeFile(temp / "file", "f"));
    const toolkit::KernelHandle holder(CreateFileA((temp / "held").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_TRUE(holder);
    struct Case {
        std::string path;
        bool accept;
        HeldDirectoryFailure failure;
        int checks;
    };
    for (const Case& c : {Case{temp / "refused\\ZRL", false, HeldDirectoryFailure::kRefused, 1},
                          Case{temp / "held\\ZRL", true, HeldDirectoryFailure::kNotUsable, 0},
                          Case{temp / "file\\ZRL", true, HeldDirectoryFailure::kNotUsable, 0}}) {
        SeenByCheck seen;
        HeldDirectoryFailure failure = HeldDirectoryFailure::kNone;
        EXPECT_FALSE(runtime::MakeHeldDirectory(c.path, Answering(seen, c.accept), &failure)) << c.path;
        EXPECT_EQ(failure, c.failure) << c.path;
        EXPECT_EQ(seen.calls, c.checks) << c.path;
        EXPECT_FALSE(IsFolder(c.path)) << c.path;
    }
    EXPECT_FALSE(IsFolder(temp / "refused"));
}

}  // namespace
