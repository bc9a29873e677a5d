// Registry texts under a key of this process's own, removed afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "runtime/Registry.h"

namespace {

using runtime::ReadRegistryText;
using runtime::RegistryRoot;
using runtime::WriteRegistryText;

// Each test runs once under HKEY_LOCAL_MACHINE and once under HKEY_CURRENT_USER, always beneath
// key_, so TearDown can remove everything a test made by deleting that one tree.
class RegistryText : public ::testing::TestWithParam<RegistryRoot> {
protected:
    // Deletes key_ with all its subkeys, including the intermediate keys WriteRegistryText
    // creates; its result is ignored, so a test that created nothing still tears down quietly.
    void TearDown() override { RegDeleteTreeA(RootKey(), key_.c_str()); }
    // Any parameter other than LocalMachine maps to HKEY_CURRENT_USER.
    HKEY RootKey() const { return GetParam() == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    // Writes bytes of any type straight through the API, so reads can be checked against layouts
    // WriteRegistryText never produces; size is in bytes and includes a terminator only if the
    // caller counts it.
    void SetRaw(const char* value, DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        // A failing ASSERT here only returns from SetRaw; the test itself carries on.
        ASSERT_EQ(RegCreateKeyExA(RootKey(), key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, value, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // The process id keeps runs in parallel processes from sharing or deleting each other's key.
    const std::string key_ = "SOFTWARE\\zrl-runtime-test-" + std::to_string(GetCurrentProcessId());
};

TEST_P(RegistryText, WritesAndReadsBackCreatingMissingKeys) {
    // The last segment, "path", is the value name; "deeper" and "still" are keys that do not exist
    // yet.
    const std::string path = key_ + "\\deeper\\still\\path";
    EXPECT_TRUE(WriteRegistryText(GetParam(), path, "C:\\Program Files\\ZRL检测软件Z14\\"));
    EXPECT_EQ(ReadRegistryText(GetParam(), path), "C:\\Program Files\\ZRL检测软件Z14\\");
    EXPECT_TRUE(WriteRegistryText(GetParam(), path, "D:\\Tools"));
    EXPECT_EQ(ReadRegistryText(GetParam(), path), "D:\\Tools");

    // Checks that the write split at the last backslash: a REG_SZ value named "path" under
    // key_\deeper\still.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(RootKey(), (key_ + "\\deeper\\still").c_str(), 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "path", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    RegCloseKey(key);
}

TEST_P(RegistryText, ReadsEachTypeAsItsRuleSays) {
    const std::string plain = "%SystemRoot%\\kept";
    // The extra byte stores the terminating null.
    SetRaw("plain", REG_SZ, plain.c_str(), static_cast<DWORD>(plain.size() + 1));
    SetRaw("expand", REG_EXPAND_SZ, plain.c_str(), static_cast<DWORD>(plain.size() + 1));
    const DWORD number = 7;
    SetRaw("number", REG_DWORD, &number, sizeof number);
    SetRaw("binary", REG_BINARY, "abc", 3);
    // Five bytes: "a", null, "b", null and the literal's own null, a double-terminated list.
    SetRaw("multi", REG_MULTI_SZ, "a\0b\0", 5);
    // Four bytes and no terminator; the reader still has to return "open".
    SetRaw("unterminated", REG_SZ, "open", 4);

    char expanded[MAX_PATH];
    ExpandEnvironmentStringsA(plain.c_str(), expanded, MAX_PATH);
    // Without this, an unexpanded read of "expand" would pass the next check too.
    ASSERT_STRNE(expanded, plain.c_str());
    EXPECT_EQ(ReadRegistryText(GetParam(), key_ + "\\plain"), plain);
    EXPECT_EQ(ReadRegistryText(GetParam(), key_ + "\\expand"), expanded);
    // Non-string types, a missing value and a missing key all read as "", so a caller cannot tell
    // them apart.
    EXPECT_EQ(ReadRegistryText(GetParam(), key_ + "\\number"), "");
    EXPECT_EQ(ReadRegistryText(GetParam(), key_ + "\\binary"), "");
    EXPECT_EQ(ReadRegistryText(GetParam(), key_ + "\\multi"), "");
    EXPECT_EQ(ReadRegistryText(GetParam(), key_ + "\\unterminated"), "open");
    EXPECT_EQ(ReadRegistryText(GetParam(), key_ + "\\missing"), "");
    EXPECT_EQ(ReadRegistryText(GetParam(), key_ + "\\no such key\\path"), "");
}

// "乗" is 81 5C in GBK: its second byte looks like a backslash to a byte-wise split.
TEST_P(RegistryText, SplitsAtTheLastRealBackslash) {
    const std::string path = key_ + "\\名乗";
    EXPECT_TRUE(WriteRegistryText(GetParam(), path, "value"));
    HKEY key = nullptr;
    // Opens key_ itself: a split at the trail byte would leave the value under another subkey, not
    // found here.
    ASSERT_EQ(RegOpenKeyExA(RootKey(), key_.c_str(), 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    wchar_t data[16] = {};
    DWORD size = sizeof data;
    // Reads by the wide name, independent of the code page the narrow path was converted with.
    EXPECT_EQ(RegQueryValueExW(key, L"名乗", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_STREQ(data, L"value");
    EXPECT_EQ(ReadRegistryText(GetParam(), path), "value");
}

INSTANTIATE_TEST_SUITE_P(Roots, RegistryText, ::testing::Values(RegistryRoot::LocalMachine, RegistryRoot::CurrentUser),
                         [](const ::testing::TestParamInfo<RegistryRoot>& info) {
                             return info.param == RegistryRoot::LocalMachine ? "LocalMachine" : "CurrentUser";
                         });

TEST(RegistryTextRoot, UnknownRootGivesNothing) {
    EXPECT_EQ(ReadRegistryText(static_cast<RegistryRoot>(99), "SOFTWARE\\x"), "");
    EXPECT_FALSE(WriteRegistryText(static_cast<RegistryRoot>(99), "SOFTWARE\\x", "y"));
}

}  // namespace
