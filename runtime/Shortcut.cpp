#include "runtime/Shortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "runtime/AnsiPath.h"
#include "runtime/ComScope.h"
#include "toolkit/base/TextConversion.h"
#include "toolkit/base/WinOwners.h"

namespace runtime {
namespace {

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
    toolkit::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.ReceiveVoid()))) {
        return false;
    }
    if (FAILED(link->SetPath(toolkit::AnsiToWide(target).c_str())) || FAILED(link->SetShowCmd(SW_SHOW))) return false;
    toolkit::ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid()))) return false;
    return SUCCEEDED(file->Save(toolkit::AnsiToWide(WithLinkExtension(linkPath)).c_str(), TRUE));
}

}  // namespace runtime
