// DllRegisterServer and DllUnregisterServer.
#include "Registration.h"

#include <windows.h>

#include <oleauto.h>
#include <olectl.h>

#include <cwchar>

#include "ComText.h"
#include "OleEmbedding.h"
#include "Tavomark.h"
#include "TypeInfoCache.h"
#include "control/TypeLibrary.h"
#include "text/platform/windows/WideText.h"

namespace pelmora::com {
namespace {

// A GUID in braces takes 38 characters and its terminator one more, so 40 is enough for any GUID.
std::wstring GuidText(REFGUID guid) {
    wchar_t text[40] = {};
    ::StringFromGUID2(guid, text, 40);
    return text;
}

const std::wstring kProgId = windows::Widen(pelmora::kProgId);
// Built from kProgId, so it must stay below it: constants in one source file are initialized from
// top to bottom.
const std::wstring kVersionedProgId = kProgId + L".1";
const std::wstring kDescription = L"ZelOptCmd120 Control";

std::wstring ClassKey() {
    return L"CLSID\\" + GuidText(CLSID_ZelOptCmd120);
}

// Creates the key, with any missing parents, or opens the existing one, so registering again
// overwrites the old values in place.
LONG WriteValue(const RegistryValue& v) {
    HKEY key = nullptr;
    LONG rc = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, v.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    // An empty name goes in as null, which addresses the key's default value. The size is in bytes
    // and includes the terminator: "1.0" gives (3 + 1) * 2 = 8.
    rc = ::RegSetValueExW(key, v.name.empty() ? nullptr : v.name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(v.value.c_str()),
                          static_cast<DWORD>((v.value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
    return rc;
}

// Serves both unregistration and the undoing of a failed registration, so a key that is absent is
// passed over and nothing is reported.
void RemoveClassKeys() {
    for (const std::wstring& k : ClassRegistryKeys())
        if (::RegDeleteTreeW(HKEY_CLASSES_ROOT, k.c_str()) == ERROR_SUCCESS)
            ::RegDeleteKeyW(HKEY_CLASSES_ROOT, k.c_str());
}

// Whether HKCR\TypeLib\{library}\major.minor (hexadecimal, as the system writes it) exists.
bool TypeLibraryRegistered(const TLIBATTR& attr) {
    // Version 1.10 gives "1.a"; decimal digits would look for a key that the system never wrote.
    wchar_t version[16] = {};
    ::swprintf(version, 16, L"%x.%x", attr.wMajorVerNum, attr.wMinorVerNum);
    const std::wstring key = L"TypeLib\\" + GuidText(attr.guid) + L"\\" + version;
    HKEY k = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(k);
    return true;
}

// Removes the type library's registration; one that is not there (any more) is what
// unregistration wants, so a second unregistration succeeds too.
HRESULT UnregisterTypeLibrary() {
    ITypeLib* lib = TypeLibrary();
    if (lib == nullptr) return SELFREG_E_TYPELIB;
    TLIBATTR* attr = nullptr;
    if (FAILED(lib->GetLibAttr(&attr))) return SELFREG_E_TYPELIB;
    HRESULT hr = S_OK;
    // No return may be added between here and ReleaseTLibAttr, since attr belongs to lib and has
    // to go back to it.
    if (TypeLibraryRegistered(*attr)) {
        hr = ::UnRegisterTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid,
                                 attr->syskind);
        if (hr == TYPE_E_REGISTRYACCESS) hr = S_OK;
    }
    lib->ReleaseTLibAttr(attr);
    return hr;
}

}  // namespace

// The first entry that fails to be written ends registration. A new entry must lie under one of
// the keys ClassRegistryKeys lists, or unregistration will leave it behind.
std::vector<RegistryValue> ClassRegistryValues(const std::wstring& modulePath) {
    const std::wstring clsid = GuidText(CLSID_ZelOptCmd120);
    const std::wstring cls = ClassKey();
    return {
        {cls, L"", kDescription},
        {cls + L"\\InprocServer32", L"", modulePath},
        {cls + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {cls + L"\\ProgID", L"", kVersionedProgId},
        {cls + L"\\VersionIndependentProgID", L"", kProgId},
        {cls + L"\\TypeLib", L"", GuidText(LIBID_Tavomark)},
        {cls + L"\\Version", L"", L"1.0"},
        {cls + L"\\Control", L"", L""},
        {cls + L"\\MiscStatus", L"", L"0"},
        {cls + L"\\MiscStatus\\1", L"", std::to_wstring(kMiscStatus)},
        {kProgId, L"", kDescription},
        {kProgId + L"\\CLSID", L"", clsid},
        {kProgId + L"\\CurVer", L"", kVersionedProgId},
        {kVersionedProgId, L"", kDescription},
        {kVersionedProgId + L"\\CLSID", L"", clsid},
    };
}

std::vector<std::wstring> ClassRegistryKeys() {
    return {ClassKey(), kProgId, kVersionedProgId};
}

}  // namespace pelmora::com

using namespace pelmora::com;

// Writes the class first and the type library second. Any failure removes the class keys whole,
// including those an earlier registration left, and the result tells which half failed. Exceptions
// become an HRESULT because callers of this exported function expect no C++ exception.
STDAPI DllRegisterServer() {
    try {
        for (const RegistryValue& v : ClassRegistryValues(ModulePath())) {
            if (WriteValue(v) != ERROR_SUCCESS) {
                RemoveClassKeys();
                return SELFREG_E_CLASS;
            }
        }
        ITypeLib* lib = TypeLibrary();
        if (lib == nullptr ||
            FAILED(::RegisterTypeLib(lib, const_cast<wchar_t*>(ModulePath()), nullptr))) {
            RemoveClassKeys();
            return SELFREG_E_TYPELIB;
        }
        return S_OK;
    } catch (...) {
        RemoveClassKeys();
        return E_OUTOFMEMORY;
    }
}

STDAPI DllUnregisterServer() {
    try {
        // Goes first, so the class is unregistered even when the type library cannot be loaded and
        // an error is returned.
        RemoveClassKeys();
        const HRESULT hr = UnregisterTypeLibrary();
        return SUCCEEDED(hr) ? S_OK : hr;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}
