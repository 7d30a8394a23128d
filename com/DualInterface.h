// The IDispatch half of a dual interface, answered through the type library's description
// of the interface, as a small base in the spirit of ATL's IDispatchImpl: late-bound calls
// reach the same function-table members that early-bound callers use. The class deriving
// from it implements the interface's own members and IUnknown.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include "TypeInfoCache.h"

namespace pelmora::com {

// I is the dual interface, iid its identifier in the type library.
template <typename I, const IID& iid>
class DualInterface : public I {
  public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return DispatchTypeInfoCount(count); }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
        return DispatchTypeInfo(iid, index, out);
    }
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID,
                               DISPID* ids) override {
        return DispatchIdsOfNames(iid, riid, names, count, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* exception, UINT* argError) override {
        return DispatchInvoke(iid, static_cast<I*>(this), id, riid, flags, params, result,
                              exception, argError);
    }
};

}  // namespace pelmora::com
