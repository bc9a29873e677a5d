// The toolkit's start-up under Wine: what InitToolkit leaves behind, and that it happens once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "toolkit/base/Image.h"
#include "toolkit/startup/Fonts.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace {

using namespace toolkit;

// The system's own idea of its major version, read where Windows records it.
int RecordedWindowsMajorVersion() {
    // The DWORD CurrentMajorVersionNumber is tried first. Failing that, the leading number of the
    // CurrentVersion string is used, and -1 means neither value could be read.
    const wchar_t* key = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    DWORD major = 0;
    DWORD bytes = sizeof major;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, L"CurrentMajorVersionNumber", RRF_RT_REG_DWORD, nullptr, &major,
                     &bytes) == ERROR_SUCCESS)
        return static_cast<int>(major);
    wchar_t text[32] = {};
    // The first call overwrote bytes, so it is reset to the buffer size: 64 bytes for 32 wide
    // characters.
    bytes = sizeof text;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, L"CurrentVersion", RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
        return -1;
    return _wtoi(text);  // "6.1" gives 6
}

class ToolkitStartup : public ::testing::Test {
protected:
    // Every test starts from an initialised toolkit; 0 is success. The last test shows a repeat
    // call also gives 0.
    void SetUp() override { ASSERT_EQ(InitToolkit(), 0); }
};

TEST_F(ToolkitStartup, RegistersThePopupClassWithDoubleClicks) {
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), kToolkitWindowClass, &info));
    // The class style must be exactly CS_DBLCLKS, with no other bits set.
    EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(info.hCursor, ArrowCursor());
    // Win32 encodes a system colour used as a class brush as the colour index plus 1.
    EXPECT_EQ(info.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(info.hIcon, nullptr);  // the program has no icon 129

    // A window of the class answers like a plain window until a host takes it over.
    HWND window = CreateWindowExW(0, kToolkitWindowClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    // (5, 5) lies inside the 10x10 popup, so a window that behaves plainly answers HTCLIENT.
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(5, 5)), HTCLIENT);
    DestroyWindow(window);
}

TEST_F(ToolkitStartup, DefaultFontIsSongTiAtTwelvePixelsRegular) {
    GpFont* font = DefaultFont();
    ASSERT_NE(font, nullptr);
    // The prefix has no 宋体 of its own but replaces it, so GDI+ makes the family from the
    // replacement and reports the replacement's name: the default font is whatever "宋体" gives.
    FontPtr songTi(CreateFontOrFallback("宋体", 12.0f, Gdiplus::FontStyleRegular, nullptr));
    ASSERT_NE(songTi, nullptr);
    EXPECT_FALSE(GetFontFamilyName(font).empty());
    // Comparing against a fresh 宋体 font keeps the test valid whatever replacement family the
    // prefix supplies.
    EXPECT_EQ(GetFontFamilyName(font), GetFontFamilyName(songTi.get()));
    float size = 0;
    ASSERT_EQ(gdip::GdipGetFontSize(font, &size), Gdiplus::Ok);
    EXPECT_FLOAT_EQ(size, 12.0f);
    INT style = -1;
    ASSERT_EQ(gdip::GdipGetFontStyle(font, &style), Gdiplus::Ok);
    EXPECT_EQ(style, Gdiplus::FontStyleRegular);
    Gdiplus::Unit unit{};
    ASSERT_EQ(gdip::GdipGetFontUnit(font, &unit), Gdiplus::Ok);
    // UnitPixel makes the 12 a pixel height rather than points.
    EXPECT_EQ(unit, Gdiplus::UnitPixel);
}

TEST_F(ToolkitStartup, DecodesTheCaptionGlyphStrip) {
    ASSERT_NE(CaptionGlyphs(), nullptr);
    // These sizes match those that BuiltinPicturesTest expects from the decoded strip.
    EXPECT_EQ(ImageWidth(CaptionGlyphs()), 729);
    EXPECT_EQ(ImageHeight(CaptionGlyphs()), 20);
}

TEST_F(ToolkitStartup, KnowsTheSystemsMajorVersionAndTheArrowCursor) {
    // The toolkit's value must agree with the registry reading above, including -1 if neither
    // value could be read.
    EXPECT_EQ(WindowsMajorVersion(), RecordedWindowsMajorVersion());
    EXPECT_EQ(ArrowCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
    // GdiplusStartup fills the token on success, so a nonzero value shows GDI+ was started.
    EXPECT_NE(GdiplusToken(), 0u);
}

TEST_F(ToolkitStartup, FillsTheEditContextMenu) {
    struct Item {
        const wchar_t* text;
        std::int32_t type;
        std::int32_t notify;
        std::uintptr_t command;
    };
    const Item expected[] = {
        {L"剪切(&T)", kMenuItemCommand, 1, 88}, {L"复制(&C)", kMenuItemCommand, 1, 67},
        {L"粘贴(&P)", kMenuItemCommand, 1, 86}, {L"", kMenuItemSeparator, 0, 0},
        {L"全部选择(&A)", kMenuItemCommand, 1, 65},
    };
    const std::vector<MenuItemRecord>& items = EditContextMenu().items;
    // The menu has four commands and one separator, in this order.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].type, expected[i].type);
        EXPECT_EQ(items[i].notify, expected[i].notify);
        EXPECT_EQ(items[i].command, expected[i].command);
        // Every item shares the same state and text colour, and none has an icon.
        EXPECT_EQ(items[i].state, kMenuItemNormal);
        EXPECT_TRUE(items[i].icon.empty());
        EXPECT_EQ(items[i].textColour, ColourToArgb(0, 210));
    }
}

TEST_F(ToolkitStartup, ASecondCallChangesNothing) {
    // SetUp has already run InitToolkit once, so these are the values the repeat call below must
    // leave alone.
    GpFont* font = DefaultFont();
    GpImage* glyphs = CaptionGlyphs();
    const ULONG_PTR token = GdiplusToken();
    const int version = WindowsMajorVersion();
    const size_t items = EditContextMenu().items.size();

    EXPECT_EQ(InitToolkit(), 0);

    // The pointers themselves must match, so a second call must not remake the font or the glyph
    // strip.
    EXPECT_EQ(DefaultFont(), font);
    EXPECT_EQ(CaptionGlyphs(), glyphs);
    EXPECT_EQ(GdiplusToken(), token);
    EXPECT_EQ(WindowsMajorVersion(), version);
    EXPECT_EQ(EditContextMenu().items.size(), items);
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    // The window class must still be registered after the repeat call.
    EXPECT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), kToolkitWindowClass, &info));
}

}  // namespace
