#include "Record.h"

#include "Module.h"

namespace pelmora::com {

Record::Record() {
    ObjectCreated();
}

Record::~Record() {
    ObjectDestroyed();
}

STDMETHODIMP Record::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, IID__MPZ_Class)) {
        *out = static_cast<_MPZ_Class*>(this);
    } else if (IsEqualIID(iid, IID_ISupportErrorInfo)) {
        *out = static_cast<ISupportErrorInfo*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) Record::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&refs_));
}

STDMETHODIMP_(ULONG) Record::Release() {
    const LONG r = ::InterlockedDecrement(&refs_);
    if (r == 0) delete this;
    return static_cast<ULONG>(r);
}

STDMETHODIMP Record::InterfaceSupportsErrorInfo(REFIID iid) {
    return IsEqualIID(iid, IID__MPZ_Class) ? S_OK : S_FALSE;
}

}  // namespace pelmora::com
