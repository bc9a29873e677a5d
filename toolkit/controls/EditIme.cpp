#include "toolkit/controls/EditIme.h"

#include <algorithm>
#include <vector>

namespace toolkit {
namespace {

// The window's input context for as long as the object lives.
class WindowContext {
public:
    explicit WindowContext(HWND window) : window_(window), context_(ImmGetContext(window)) {}
    ~WindowContext() {
        if (context_) ImmReleaseContext(window_, context_);
    }
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;
    HIMC Get() const { return context_; }

private:
    HWND window_;
    HIMC context_;
};

class Imm32Ime final : public EditIme {
public:
    HIMC Associate(HWND window, HIMC context) override { return ImmAssociateContext(window, context); }

    std::string ResultString(HWND window) override {
        const WindowContext context(window);
        if (!context.Get()) return {};
        const LONG size = ImmGetCompositionStringA(context.Get(), GCS_RESULTSTR, nullptr, 0);
        if (size <= 0) return {};
        std::vector<char> bytes(static_cast<size_t>(size));
        const LONG read = ImmGetCompositionStringA(context.Get(), GCS_RESULTSTR, bytes.data(), static_cast<DWORD>(size));
        if (read <= 0) return {};
        return std::string(bytes.data(), static_cast<size_t>(std::min(read, size)));
    }
};

}  // namespace

EditIme& SystemEditIme() {
    // Never destroyed: an edit box with static storage gives its input context back while the
    // program ends.
    static Imm32Ime* const ime = new Imm32Ime;
    return *ime;
}

}  // namespace toolkit
