#include "runtime/Shortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "runtime/AnsiPath.h"
#include "runtime/ComScope.h"
#include "toolkit/base/TextConversion.h"

namespace runtime {
namespace {

template <typename T>
class ComPtr {
public:
    ~ComPtr() {
        if (pointer_) pointer_->Release();
    }
    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }
    void** Receive() { return reinterpret_cast<void**>(&pointer_); }

private:
    T* pointer_ = nullptr;
};

std::string WithLinkExtension(const std::string& path) {
    const std::size_t cut = FindLastBackslash(path);
    const std::size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
    // '.' is never a trail byte of a double-byte character, so a byte search is exact here.
    return path.find('.', nameStart) == std::string::npos ? path + ".lnk" : path;
}

}  // namespace

bool CreateShortcut(const std::string& linkPath, const std::string& target) {
    if (linkPath.empty()) return false;
    const ComScope com;
    if (!com.Usable()) return false;
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Receive()))) {
        return false;
    }
    if (FAILED(link->SetPath(toolkit::AnsiToWide(target).c_str())) || FAILED(link->SetShowCmd(SW_SHOW))) return false;
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Receive()))) return false;
    return SUCCEEDED(file->Save(toolkit::AnsiToWide(WithLinkExtension(linkPath)).c_str(), TRUE));
}

}  // namespace runtime
