// The folder dialog, driven from a second thread while the test thread waits in it.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <string>
#include <thread>

#include "runtime/FolderBrowser.h"
#include "tests/support/Waits.h"

namespace {

// The dialog made on the test thread, told to the driver thread once its set-up is done: the
// hook sees its WM_INITDIALOG after the dialog handled it (a dialog inside it is no top level).
HANDLE g_dialogReady = nullptr;
HWND g_dialog = nullptr;

LRESULT CALLBACK NoteDialog(int code, WPARAM wParam, LPARAM lParam) {
    const auto* const call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG && !g_dialog &&
        (GetWindowLongPtrW(call->hwnd, GWL_STYLE) & WS_CHILD) == 0) {
        g_dialog = call->hwnd;
        SetEvent(g_dialogReady);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class DialogHook {
public:
    DialogHook() : hook_(SetWindowsHookExW(WH_CALLWNDPROCRET, &NoteDialog, nullptr, GetCurrentThreadId())) {
        g_dialog = nullptr;
        g_dialogReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~DialogHook() {
        UnhookWindowsHookEx(hook_);
        CloseHandle(g_dialogReady);
    }
    DialogHook(const DialogHook&) = delete;
    DialogHook& operator=(const DialogHook&) = delete;

    bool Installed() const { return hook_ != nullptr && g_dialogReady != nullptr; }
    // The dialog once it waits in its modal loop: a message sent to it returns only from there,
    // after everything its showing does (the owner disabled among it). nullptr: no dialog came.
    static HWND WaitInItsLoop() {
        // A bound for a dialog that never comes, far beyond any start of it on a loaded machine.
        if (WaitForSingleObject(g_dialogReady, testing_support::kHangMs) != WAIT_OBJECT_0) return nullptr;
        SendMessageW(g_dialog, WM_NULL, 0, 0);
        return g_dialog;
    }

private:
    HHOOK hook_;
};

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
    const DialogHook hook;
    ASSERT_TRUE(hook.Installed());
    std::thread driver([&] {
        const HWND dialog = DialogHook::WaitInItsLoop();
        dialogSeen = dialog != nullptr;
        if (!dialog) return;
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
