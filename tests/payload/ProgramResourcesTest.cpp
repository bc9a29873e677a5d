// The version block and the manifest of each edition's built program, read back from its file.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "EditionTable.h"
#include "toolkit/base/TextConversion.h"

namespace {

// The path is the test executable's folder, the build's installer folder and the name. With no
// separator, find_last_of gives npos, npos + 1 wraps to 0, and the folder part is empty.
std::wstring BuiltProgram(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self, length);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + INSTALLER_FOLDER_FROM_TESTS + L"\\" + name;
}

// Holds a file's whole version resource. It stays empty when the size query or the read fails, and
// then every query returns null.
class VersionBlock {
public:
    explicit VersionBlock(const std::wstring& path) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        if (size == 0) return;
        data_.resize(size);
        if (!GetFileVersionInfoW(path.c_str(), 0, size, data_.data())) data_.clear();
    }
    bool Loaded() const { return !data_.empty(); }
    const VS_FIXEDFILEINFO* Fixed() const {
        // The root path "\\" yields the fixed-size block with the binary file and product
        // versions.
        return static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\"));
    }
    std::vector<DWORD> Translations() const {
        UINT bytes = 0;
        const void* value = Query(L"\\VarFileInfo\\Translation", &bytes);
        const auto* words = static_cast<const WORD*>(value);
        std::vector<DWORD> result;
        // Each translation is a language word followed by a code-page word, packed as language
        // high and code page low: 0x0804 and 1200 give 0x080404B0. With 4 bytes there are 2 words,
        // so one entry is read, and an odd trailing word is skipped.
        for (UINT i = 0; value && i + 1 < bytes / sizeof(WORD); i += 2) result.push_back(MAKELONG(words[i + 1], words[i]));
        return result;
    }
    std::wstring Text(const wchar_t* name) const {
        // Strings are read only from the 080404B0 table, the same language 0x0804 and code page
        // 0x04B0 = 1200 that Translations must list.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\080404B0\\") + name;
        const void* value = Query(query.c_str());
        // A missing string becomes "<missing>", so the comparison fails with a readable value
        // rather than dereferencing null.
        return value ? static_cast<const wchar_t*>(value) : L"<missing>";
    }

private:
    const void* Query(const wchar_t* path, UINT* bytes = nullptr) const {
        void* value = nullptr;
        UINT length = 0;
        if (!Loaded() || !VerQueryValueW(data_.data(), path, &value, &length)) return nullptr;
        if (bytes) *bytes = length;
        return value;
    }
    std::vector<BYTE> data_;
};

// Maps the program only for its resources, so none of its code runs. module is null when loading
// fails, and it is freed only when it was loaded.
struct LoadedAsData {
    explicit LoadedAsData(const std::wstring& path)
        : module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~LoadedAsData() {
        if (module) FreeLibrary(module);
    }
    HMODULE module;
};

// Counts every name EnumResourceNamesW reports through the int whose address rides in the last
// argument. TRUE keeps the enumeration going.
BOOL CALLBACK CountName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// The edition's texts are GBK (see the TextsAreGbk test), so code page 936 turns them into the
// UTF-16 the version block holds.
std::wstring Wide(const char* gbk) { return toolkit::AnsiToWide(gbk, 936); }

TEST(EditionProgram, CarriesTheEditionsVersionBlockInTheChineseLanguageBlock) {
    for (const ExpectedEdition& expected : kExpectedEditions) {
        SCOPED_TRACE(expected.values.version);
        const VersionBlock block(BuiltProgram(expected.program));
        ASSERT_TRUE(block.Loaded());
        const VS_FIXEDFILEINFO* fixed = block.Fixed();
        ASSERT_NE(fixed, nullptr);
        const std::string version = expected.values.version;  // "a.b.c.d"
        const std::string fileVersion = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                        std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                        std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
                                        std::to_string(LOWORD(fixed->dwFileVersionLS));
        EXPECT_EQ(fileVersion, version);
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
        EXPECT_EQ(block.Translations(), std::vector<DWORD>{MAKELONG(1200, 0x0804)});
        EXPECT_EQ(block.Text(L"FileVersion"), Wide(expected.values.version));
        EXPECT_EQ(block.Text(L"ProductVersion"), Wide(expected.values.version));
        EXPECT_EQ(block.Text(L"FileDescription"), Wide(expected.values.fileDescription));
        EXPECT_EQ(block.Text(L"Comments"), Wide(expected.values.comments));
        EXPECT_EQ(block.Text(L"ProductName"), L"泽岚安装程序");
        EXPECT_EQ(block.Text(L"CompanyName"), L"ZRL");
    }
}

TEST(EditionProgram, CarriesExactlyOneManifestWithTheEditionsRequests) {
    for (const ExpectedEdition& expected : kExpectedEditions) {
        SCOPED_TRACE(expected.values.version);
        const LoadedAsData program(BuiltProgram(expected.program));
        ASSERT_NE(program.module, nullptr);
        int manifests = 0;
        // Type 24 is the manifest resource type. Counting every name under it catches a second
        // manifest that the ID 1 lookup below would miss.
        EnumResourceNamesW(program.module, MAKEINTRESOURCEW(24), CountName, reinterpret_cast<LONG_PTR>(&manifests));
        EXPECT_EQ(manifests, 1);  // no default manifest beside ours
        HRSRC resource = FindResourceW(program.module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
        ASSERT_NE(resource, nullptr);
        HGLOBAL loaded = LoadResource(program.module, resource);
        ASSERT_NE(loaded, nullptr);
        const std::string manifest(static_cast<const char*>(LockResource(loaded)), SizeofResource(program.module, resource));
        EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
        // The Common-Controls dependency must appear exactly when the edition asks for it, and
        // then at version 6.0.0.0.
        EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls") != std::string::npos,
                  expected.values.dependsOnCommonControls6);
        if (expected.values.dependsOnCommonControls6) {
            EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
        }
    }
}

}  // namespace
