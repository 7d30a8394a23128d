// The type library Tavomark, loaded once from the library's own resource, and the type
// information of its interfaces and classes.
#pragma once

#include <windows.h>

#include <oaidl.h>

namespace pelmora::com {

// The library's module handle (DllMain keeps it).
HINSTANCE ModuleHandle();
void SetModuleHandle(HINSTANCE module);
// The library's own file, as LoadTypeLib and the registry want it.
const wchar_t* ModulePath();

// The loaded type library, or nullptr; not AddRef'd (it lives as long as the library).
ITypeLib* TypeLibrary();
// The type information of the interface or class guid; nullptr when missing. Not AddRef'd.
ITypeInfo* TypeInfoOf(REFGUID guid);

// Frees what was loaded (DllMain, on unloading).
void ReleaseTypeInfos();

}  // namespace pelmora::com

namespace pelmora::com {

// IDispatch of a dual interface through its type information, so that late-bound calls
// reach the same function-table members that early-bound callers use.
HRESULT DispatchTypeInfoCount(UINT* count);
HRESULT DispatchTypeInfo(REFIID iface, UINT index, ITypeInfo** out);
HRESULT DispatchIdsOfNames(REFIID iface, REFIID iid, LPOLESTR* names, UINT count, DISPID* ids);
HRESULT DispatchInvoke(REFIID iface, void* self, DISPID id, REFIID iid, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argError);

}  // namespace pelmora::com
