// The Win32 owners: each frees what it holds once, a move hands it on, Release hands it out, and
// the scoped ones undo their change at the end. Freeing is observed by what only a freed
// resource allows (an exclusive file opened again, a bitmap taken by another DC), never by a
// stale handle.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "toolkit/base/WinOwners.h"

using namespace toolkit;

namespace {

HANDLE OpenExclusive(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// Whether nobody holds the file: an exclusive open succeeds only then.
bool FileIsFree(const std::string& path) {
    return static_cast<bool>(KernelHandle(OpenExclusive(path)));
}

TEST(KernelHandle, ClosesOnceWhereverAMoveTookIt) {
    const testing_support::TempFolder folder("owners");
    const std::string path = folder / "held";
    KernelHandle outer;
    {
        KernelHandle first(OpenExclusive(path));
        ASSERT_TRUE(first);
        outer = std::move(first);
        EXPECT_FALSE(first);
    }
    EXPECT_FALSE(FileIsFree(path));  // the moved-from owner closed nothing
    outer.Reset();
    EXPECT_TRUE(FileIsFree(path));
}

TEST(KernelHandle, TheFailureValuesOfCreatingCallsHoldNothing) {
    EXPECT_FALSE(KernelHandle(nullptr));
    EXPECT_FALSE(KernelHandle(INVALID_HANDLE_VALUE));
}

TEST(SelectedObject, SelectsTheBitmapBackThatWasThereSoBothCanBeFreed) {
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    GdiBitmap bitmap(CreateCompatibleBitmap(dc.Get(), 4, 4));
    ASSERT_TRUE(bitmap);
    // A bitmap is in one DC at a time: another DC takes it only once the first let it go. (Whether
    // DeleteObject succeeds would tell nothing: Wine defers the delete of a selected bitmap and
    // says yes.)
    const MemoryDc other(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(other);
    const HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_BITMAP);
    {
        const SelectedObject selected(dc.Get(), bitmap.Get());
        EXPECT_TRUE(selected.Selected());
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), bitmap.Get());
        EXPECT_EQ(SelectObject(other.Get(), bitmap.Get()), nullptr);
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), before);
    const HGDIOBJ otherBefore = SelectObject(other.Get(), bitmap.Get());
    EXPECT_NE(otherBefore, nullptr);
    if (otherBefore) SelectObject(other.Get(), otherBefore);
}

TEST(SelectedObject, NothingToSelectChangesNothing) {
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    const HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_BITMAP);
    {
        const SelectedObject selected(dc.Get(), nullptr);
        EXPECT_FALSE(selected.Selected());
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), before);
}

TEST(GlobalLockScope, UnlocksAtItsEnd) {
    const GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, 16));
    ASSERT_TRUE(memory);
    {
        const GlobalLockScope lock(memory.Get());
        ASSERT_NE(lock.Data(), nullptr);
        EXPECT_EQ(GlobalFlags(memory.Get()) & GMEM_LOCKCOUNT, 1u);
    }
    EXPECT_EQ(GlobalFlags(memory.Get()) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(GlobalLockScope(nullptr).Data(), nullptr);
}

// A COM object on the stack that counts what is done to its references.
class CountedUnknown : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++added; }
    ULONG STDMETHODCALLTYPE Release() override { return ++released; }
    ULONG added = 0;
    ULONG released = 0;
};

TEST(ComPtr, TakesTheReferenceItIsGivenAndLetsItGoOnce) {
    CountedUnknown object;
    {
        ComPtr<IUnknown> first(&object);
        ComPtr<IUnknown> second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Get(), &object);
        *second.Receive() = &object;  // a new reference in the slot: the old one went first
        EXPECT_EQ(object.released, 1u);
    }
    EXPECT_EQ(object.released, 2u);
    EXPECT_EQ(object.added, 0u);

    IUnknown* handedOut = ComPtr<IUnknown>(&object).Release();
    EXPECT_EQ(handedOut, &object);
    EXPECT_EQ(object.released, 2u);
}

}  // namespace
