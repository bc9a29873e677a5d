#pragma once
// Replaces one imported system function of the test program for the spy's lifetime, so that a test
// can count the calls the toolkit makes at the system boundary (for example each presentation).
#include <windows.h>

namespace testing_support {

class ImportSpy {
public:
    // `replacement` must have the imported function's signature.
    ImportSpy(const char* module, const char* function, void* replacement);
    ~ImportSpy();
    ImportSpy(const ImportSpy&) = delete;
    ImportSpy& operator=(const ImportSpy&) = delete;

    bool Installed() const { return slot_ != nullptr; }
    // The system's own function, for the replacement to call.
    void* Original() const { return original_; }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

// Counts the program's calls of UpdateLayeredWindow, each a presentation of a layered window,
// for its lifetime. One counter at a time.
class LayeredPresentCounter {
public:
    LayeredPresentCounter();
    ~LayeredPresentCounter();
    LayeredPresentCounter(const LayeredPresentCounter&) = delete;
    LayeredPresentCounter& operator=(const LayeredPresentCounter&) = delete;

    bool Installed() const { return spy_.Installed(); }
    // The calls since the counter was made; 0 while none is counting.
    static int Count();

private:
    ImportSpy spy_;
};

}  // namespace testing_support
