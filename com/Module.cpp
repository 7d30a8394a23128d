// The entry points of the in-process server: DllMain, DllGetClassObject, DllCanUnloadNow.
// Registration is in Registration.cpp.
#include "Module.h"

#include <windows.h>

#include "ClassFactory.h"
#include "Tavomark.h"
#include "TypeInfoCache.h"
#include "ui-win32/WindowClasses.h"

namespace pelmora::com {
namespace {

LONG objects = 0;
LONG locks = 0;

}  // namespace

void ObjectCreated() {
    ::InterlockedIncrement(&objects);
}

void ObjectDestroyed() {
    ::InterlockedDecrement(&objects);
}

void LockServer(bool lock) {
    if (lock) {
        ::InterlockedIncrement(&locks);
    } else {
        ::InterlockedDecrement(&locks);
    }
}

bool ServerInUse() {
    return objects > 0 || locks > 0;
}

}  // namespace pelmora::com

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        pelmora::com::SetModuleHandle(instance);
        ::DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        // Unloaded by FreeLibrary (not at process exit): OLE is still there to release to,
        // and classes of this module must not outlive it (none is left unless a form's run
        // was cut short).
        pelmora::com::ReleaseTypeInfos();
        pelmora::uiwin32::UnregisterWindowClasses();
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_ZelOptCmd120)) return CLASS_E_CLASSNOTAVAILABLE;
    return pelmora::com::ControlFactory().QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() {
    return pelmora::com::ServerInUse() ? S_FALSE : S_OK;
}

}  // extern "C"
