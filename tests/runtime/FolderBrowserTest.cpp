// The folder dialog, driven from a second thread while the test thread waits in it.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <string>
#include <thread>

#include "runtime/FolderBrowser.h"

namespace {

struct DialogSearch {
    HWND dialog = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM search) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (process == GetCurrentProcessId() && std::string(className) == "#32770" && IsWindowVisible(window)) {
        reinterpret_cast<DialogSearch*>(search)->dialog = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForDialog() {
    for (int i = 0; i < 200; ++i) {
        DialogSearch search;
        EnumWindows(&FindDialog, reinterpret_cast<LPARAM>(&search));
        if (search.dialog) return search.dialog;
        Sleep(50);
    }
    return nullptr;
}

struct TextSearch {
    const std::string* text;
    bool found;
};

BOOL CALLBACK FindText(HWND child, LPARAM context) {
    auto* const search = reinterpret_cast<TextSearch*>(context);
    char shown[256] = {};
    GetWindowTextA(child, shown, sizeof shown);
    search->found = *search->text == shown;
    return !search->found;
}

// Whether a child of the dialog shows the text (the caption is shown above the folder tree).
bool ShowsText(HWND dialog, const std::string& text) {
    TextSearch search{&text, false};
    EnumChildWindows(dialog, &FindText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND MakeTopLevelWindow(const wchar_t* title) {
    const HWND window = CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    return window;
}

class FolderBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        owner_ = MakeTopLevelWindow(L"owner");
        other_ = MakeTopLevelWindow(L"other");
        ASSERT_TRUE(owner_ && other_);
        SetActiveWindow(owner_);
        ASSERT_EQ(GetActiveWindow(), owner_);
    }
    void TearDown() override {
        DestroyWindow(owner_);
        DestroyWindow(other_);
        CoUninitialize();
    }
    HWND owner_ = nullptr;
    HWND other_ = nullptr;
};

TEST_F(FolderBrowser, IsOwnedByTheActiveWindowShowsTheCaptionAndDisablesTheOthersMeanwhile) {
    HWND dialogOwner = nullptr;
    bool ownerEnabled = true;
    bool otherEnabled = true;
    bool dialogSeen = false;
    bool captionShown = false;
    const std::string caption = "C:\\Program Files\\ZRL检测软件Z14\\";
    std::thread driver([&] {
        const HWND dialog = WaitForDialog();
        dialogSeen = dialog != nullptr;
        if (!dialog) return;
        Sleep(100);
        dialogOwner = GetWindow(dialog, GW_OWNER);
        ownerEnabled = IsWindowEnabled(owner_);
        otherEnabled = IsWindowEnabled(other_);
        captionShown = ShowsText(dialog, caption);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const std::string result = runtime::BrowseForFolder(caption);
    driver.join();
    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(result, "");
    EXPECT_EQ(dialogOwner, owner_);
    EXPECT_TRUE(captionShown);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(otherEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_TRUE(IsWindowEnabled(other_));
}

}  // namespace
