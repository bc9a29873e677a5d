// Shortcuts, read back through the shell's own link object.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <thread>

#include "runtime/Shortcut.h"
#include "tests/support/TempFolder.h"
#include "toolkit/base/TextConversion.h"

namespace {

using runtime::CreateShortcut;
using testing_support::TempFolder;

// target and showCommand are filled even when the load failed; loaded alone says whether they mean
// anything.
struct LinkReadBack {
    bool loaded = false;
    std::string target;
    int showCommand = 0;
};

// Loads the link on a thread of its own, so the test thread's COM state stays untouched.
LinkReadBack ReadLink(const std::string& path) {
    LinkReadBack result;
    std::thread([&] {
        // If COM cannot start on the fresh thread, the default result, with loaded false, is
        // returned.
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return;
        IShellLinkW* link = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                       reinterpret_cast<void**>(&link)))) {
            IPersistFile* file = nullptr;
            if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
                result.loaded = SUCCEEDED(file->Load(toolkit::AnsiToWide(path).c_str(), STGM_READ));
                wchar_t target[MAX_PATH] = {};
                // SLGP_RAWPATH returns the path as stored, without expanding environment strings,
                // so it can be compared with target_ directly.
                link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
                result.target = toolkit::WideToAnsi(target);
                link->GetShowCmd(&result.showCommand);
                file->Release();
            }
            link->Release();
        }
        CoUninitialize();
    }).join();
    return result;
}

// target_ is declared after temp_ and so built from it; SetUp gives the shortcut an existing file
// to point at.
class Shortcut : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testing_support::WriteWholeFile(target_, "MZ")); }
    TempFolder temp_{"lnk"};
    const std::string target_ = temp_ / "RERariziveze.exe";
};

// Only a dot in the final name counts: "dotted.folder\\plain" still gains .lnk.
TEST_F(Shortcut, AddsLnkOnlyWhenTheNameHasNoDot) {
    struct Case {
        std::string given;
        std::string saved;
    };
    const Case cases[] = {
        {"卸载", "卸载.lnk"},
        {"ZRL发电机组检测软件.lnk", "ZRL发电机组检测软件.lnk"},
        {"tool.app", "tool.app"},
        {"dotted.folder\\plain", "dotted.folder\\plain.lnk"},
        {"名乗", "名乗.lnk"},
    };
    // Must exist beforehand, as CreateShortcut reports a missing folder as failure.
    CreateDirectoryA((temp_ / "dotted.folder").c_str(), nullptr);
    for (const Case& c : cases) {
        EXPECT_TRUE(CreateShortcut(temp_ / c.given, target_)) << c.given;
        const LinkReadBack link = ReadLink(temp_ / c.saved);
        EXPECT_TRUE(link.loaded) << c.saved;
        EXPECT_EQ(link.target, target_) << c.saved;
        // A link file keeps only normal, maximised and minimised; the SW_SHOW it is given reads back as normal.
        EXPECT_EQ(link.showCommand, SW_SHOWNORMAL) << c.saved;
    }
    // "tool.app" is saved as given, never also with .lnk appended.
    EXPECT_FALSE(testing_support::FileExists(temp_ / "tool.app.lnk"));
}

TEST_F(Shortcut, ReplacesAnExistingShortcut) {
    const std::string other = temp_ / "uninst.exe";
    ASSERT_TRUE(testing_support::WriteWholeFile(other, "MZ"));
    ASSERT_TRUE(CreateShortcut(temp_ / "app.lnk", target_));
    // A second save to the same path must overwrite the first link.
    ASSERT_TRUE(CreateShortcut(temp_ / "app.lnk", other));
    EXPECT_EQ(ReadLink(temp_ / "app.lnk").target, other);
}

TEST_F(Shortcut, ReportsAFolderThatDoesNotExist) {
    EXPECT_FALSE(CreateShortcut(temp_ / "missing\\app.lnk", target_));
    // An empty name fails the same way as a missing folder.
    EXPECT_FALSE(CreateShortcut("", target_));
}

// The installer's worker thread has no COM of its own; the call brings it and takes it away.
TEST_F(Shortcut, WorksOnThreadsInAnyApartmentAndLeavesThemAsTheyWere) {
    struct Case {
        const char* what;
        std::optional<DWORD> apartment;  // absent: the thread never joined COM
    };
    const Case cases[] = {{"no COM", std::nullopt},
                          {"single-threaded", COINIT_APARTMENTTHREADED},
                          {"multithreaded", COINIT_MULTITHREADED}};
    for (const Case& c : cases) {
        const std::string link = temp_ / (std::string(c.what) + ".lnk");
        bool saved = false;
        HRESULT afterwards = S_OK;
        // A fresh thread per case, so no apartment carries over between cases.
        std::thread([&] {
            if (c.apartment) CoInitializeEx(nullptr, *c.apartment);
            saved = CreateShortcut(link, target_);
            APTTYPE type;
            APTTYPEQUALIFIER qualifier;
            // S_OK where the thread had COM shows CreateShortcut did not uninitialise it;
            // CO_E_NOTINITIALIZED otherwise shows its own initialisation was undone.
            afterwards = CoGetApartmentType(&type, &qualifier);
            if (c.apartment) CoUninitialize();
        }).join();
        EXPECT_TRUE(saved) << c.what;
        EXPECT_EQ(ReadLink(link).target, target_) << c.what;
        if (c.apartment) {
            EXPECT_EQ(afterwards, S_OK) << c.what;
        } else {
            EXPECT_EQ(afterwards, CO_E_NOTINITIALIZED) << c.what;
        }
    }
}

}  // namespace
