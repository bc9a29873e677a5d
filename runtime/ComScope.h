#pragma once
// Joins the calling thread to a single-threaded COM apartment for the scope's life and leaves it
// again only when this scope was the one that joined. A thread already in the multithreaded
// apartment keeps it: COM is usable there too, and it is not ours to undo.
#include <objbase.h>

namespace runtime {

class ComScope {
public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

    // True when COM can be used on this thread while the scope lives.
    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    const HRESULT result_;
};

}  // namespace runtime
