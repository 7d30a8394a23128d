/*
 * Loads the module's type library on first use, caches type information by GUID, and answers the
 * IDispatch calls of dual interfaces from that cache. The Dispatch functions go through
 * TypeInfoOf, which relies on TypeLibrary, which in turn needs ModulePath. SetModuleHandle must
 * therefore run before any of them. The cache owns one reference to each entry until
 * ReleaseTypeInfos.
 */
#include "TypeInfoCache.h"

#include <windows.h>

#include <oleauto.h>

#include <map>
#include <string>
#include <utility>

namespace pelmora::com {
namespace {

HINSTANCE module = nullptr;
ITypeLib* library = nullptr;

struct GuidLess {
    // Byte order has no meaning for GUIDs but is consistent, which is all the map needs.
    bool operator()(const GUID& a, const GUID& b) const { return memcmp(&a, &b, sizeof a) < 0; }
};
std::map<GUID, ITypeInfo*, GuidLess>& Infos() {
    static std::map<GUID, ITypeInfo*, GuidLess> infos;
    return infos;
}

}  // namespace

HINSTANCE ModuleHandle() {
    return module;
}

void SetModuleHandle(HINSTANCE m) {
    module = m;
}

const wchar_t* ModulePath() {
    // Computed once and kept: a first call made before SetModuleHandle would fix the path of the
    // executable for good.
    static const std::wstring path = [] {
        std::wstring p(MAX_PATH, L'\0');
        for (;;) {
            const DWORD n = ::GetModuleFileNameW(module, p.data(), static_cast<DWORD>(p.size()));
            // A result equal to the buffer size means the path was cut. With 260 characters of
            // room, a path of 300 returns 260, the buffer grows to 520, and the next call returns
            // 300. A failed call returns 0 and ends the loop with an empty path.
            if (n < p.size()) {
                p.resize(n);
                return p;
            }
            p.resize(p.size() * 2);
        }
    }();
    return path.c_str();
}

ITypeLib* TypeLibrary() {
    // REGKIND_NONE loads without registering anything. After a failure library is still null, so
    // the next call tries again.
    if (library == nullptr) ::LoadTypeLibEx(ModulePath(), REGKIND_NONE, &library);
    return library;
}

ITypeInfo* TypeInfoOf(REFGUID guid) {
    auto& infos = Infos();
    if (auto it = infos.find(guid); it != infos.end()) return it->second;
    ITypeLib* lib = TypeLibrary();
    ITypeInfo* info = nullptr;
    // Failures are not cached, so a GUID that is missing now is looked up again next time.
    if (lib == nullptr || FAILED(lib->GetTypeInfoOfGuid(guid, &info))) return nullptr;
    infos.emplace(guid, info);
    return info;
}

void ReleaseTypeInfos() {
    for (auto& [guid, info] : Infos())
        info->Release();
    Infos().clear();
    if (library != nullptr) library->Release();
    // Cleared so that a later call loads afresh and does not use a released pointer.
    library = nullptr;
}

}  // namespace pelmora::com

namespace pelmora::com {

HRESULT DispatchTypeInfoCount(UINT* count) {
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT DispatchTypeInfo(REFIID iface, UINT index, ITypeInfo** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    ITypeInfo* info = TypeInfoOf(iface);
    if (info == nullptr) return TYPE_E_CANTLOADLIBRARY;
    // The cache keeps its own reference, and the caller gets one to release.
    info->AddRef();
    *out = info;
    return S_OK;
}

HRESULT DispatchIdsOfNames(REFIID iface, REFIID iid, LPOLESTR* names, UINT count, DISPID* ids) {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo* info = TypeInfoOf(iface);
    if (info == nullptr) return TYPE_E_CANTLOADLIBRARY;
    return ::DispGetIDsOfNames(info, names, count, ids);
}

// The type information calls through the function table of self, so self must point to the very
// interface that iface names; a void pointer lets no compiler check that.
HRESULT DispatchInvoke(REFIID iface, void* self, DISPID id, REFIID iid, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argError) {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo* info = TypeInfoOf(iface);
    if (info == nullptr) return TYPE_E_CANTLOADLIBRARY;
    return info->Invoke(self, id, flags, params, result, exception, argError);
}

}  // namespace pelmora::com
