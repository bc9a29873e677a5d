/*
 * Tests how StringFormat owns the format it creates. Delete drops the handle, so a second Delete
 * or the destructor finds none. Each setting both sets a value and, given no value, reads it back
 * unchanged. A wrapper created again without ownership hands its earlier format on instead of
 * deleting it.
 */
#include <gtest/gtest.h>

#include "toolkit/controls/StringFormat.h"

using namespace toolkit;

namespace {

// After Delete the handle reads null, so the second Delete has no format to free and the settings
// read 0.
TEST(StringFormat, DeleteForgetsTheFormatSoNothingDeletesItTwice) {
    StringFormat format;
    ASSERT_TRUE(format.Create(kFormatNoWrap, 0));
    ASSERT_NE(format.GetHandle(), nullptr);
    format.Delete();
    EXPECT_EQ(format.GetHandle(), nullptr);
    format.Delete();  // nothing left to delete
    EXPECT_EQ(format.Align(), 0) << "settings of no format read 0";
    // Created again after a delete, and destroyed owning it: the new format goes once.
    ASSERT_TRUE(format.Create(0, 0));
    EXPECT_EQ(format.Flags(), 0);
}

TEST(StringFormat, SettingsAreSetOrReadWithoutChange) {
    StringFormat format;
    ASSERT_TRUE(format.Create(kFormatNoWrap, 0));
    EXPECT_EQ(format.Flags(), kFormatNoWrap);
    // Every setting shares one signature, int(std::optional<int>): a value sets it and nullopt
    // only reads it, and either way the setting held afterwards is returned. For example, Align(2)
    // returns 2 and a following Align(nullopt) returns 2 again.
    struct Case {
        const char* what;
        int (StringFormat::*setting)(std::optional<int>);
        int value;
    };
    const Case cases[] = {
        {"alignment", &StringFormat::Align, 2},
        {"trimming", &StringFormat::Trimming, 3},
        {"hotkey prefix", &StringFormat::HotkeyPrefix, 1},
        {"flags", &StringFormat::Flags, kFormatWrapFlags},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ((format.*c.setting)(c.value), c.value);
        EXPECT_EQ((format.*c.setting)(std::nullopt), c.value) << "reading leaves it";
    }
}

TEST(StringFormat, WrapperWithoutOwnershipLeavesItsFormatAlive) {
    GpStringFormat* kept = nullptr;
    {
        StringFormat wrapper;
        ASSERT_TRUE(wrapper.Create(kFormatNoWrap, 0, 0));
        // Alignment 1 marks the first format, so it can still be read from the kept handle after
        // the wrapper is gone.
        wrapper.Align(1);
        kept = wrapper.GetHandle();
        // Created again without ownership, it lets the first format go rather than deleting it.
        ASSERT_TRUE(wrapper.Create(0, 0, 0));
        EXPECT_NE(wrapper.GetHandle(), kept);
        // second takes the wrapper's current format, so it is freed once, through second, when the
        // scope ends.
        StringFormatPtr second(wrapper.GetHandle());
    }
    // owner frees the first format at the test's end; it can only be read here if the wrapper's
    // re-creation and its end both left it alive.
    const StringFormatPtr owner(kept);
    EXPECT_EQ(StringFormatAlign(kept, std::nullopt), 1) << "still a live format";
}

}  // namespace
