// Stand-in for a self-registering control library. It registers one class under its own
// CLSID (STANDIN_CLSID) with this file as its in-process server, so that regsvr32 has real
// work to do; it serves no objects.
#include <windows.h>

#include <string>

#include "runtime/ModulePath.h"

namespace {

// Set when the library is loaded, so DllRegisterServer can name this file rather than the host
// process as the in-process server.
HMODULE g_module = nullptr;

// Built once when the library loads, from STANDIN_CLSID, so registering and unregistering use the
// same key.
const std::wstring kClassKey = std::wstring(L"CLSID\\") + STANDIN_CLSID;

bool SetText(HKEY key, const wchar_t* name, const std::wstring& value) {
    // REG_SZ sizes count the terminating zero: a 3-character value takes 4 wide units, which is 8
    // bytes.
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllRegisterServer() {
    const std::wstring path = runtime::ModuleFilePath(g_module);
    if (path.empty()) return E_UNEXPECTED;
    HKEY server = nullptr;
    const std::wstring serverKey = kClassKey + L"\\InprocServer32";
    // Any failure to create or open the key is reported as E_ACCESSDENIED, not only a denied
    // access.
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, serverKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &server,
                        nullptr) != ERROR_SUCCESS)
        return E_ACCESSDENIED;
    // The unnamed value holds the server path. The threading model is written only when the path
    // was written.
    const bool ok = SetText(server, nullptr, path) && SetText(server, L"ThreadingModel", L"Apartment");
    RegCloseKey(server);
    return ok ? S_OK : E_FAIL;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllUnregisterServer() {
    // A key that is already gone counts as success, so unregistering twice still returns S_OK. The
    // result of the second delete is not checked.
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, kClassKey.c_str());
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) {
        RegDeleteKeyW(HKEY_CLASSES_ROOT, kClassKey.c_str());
        return S_OK;
    }
    return E_ACCESSDENIED;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllGetClassObject(const CLSID*, const IID*, void** object) {
    if (object) *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllCanUnloadNow() { return S_OK; }
