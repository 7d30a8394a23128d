/*
 * Hands out one static class object whose CreateInstance makes a new Control for each call. The
 * factory is never deleted by its count: references to it go to the module's lock through
 * LockServer.
 */
#include "ClassFactory.h"

#include <new>

#include "Control.h"
#include "Module.h"

namespace pelmora::com {
namespace {

class Factory final : public IClassFactory {
  public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Static: its references keep the library, not the object, alive.
    STDMETHODIMP_(ULONG) AddRef() override {
        LockServer(true);
        // A constant, as no count is kept here; Release likewise answers 1, never the 0 that would
        // mean a destroyed object.
        return 2;
    }
    STDMETHODIMP_(ULONG) Release() override {
        LockServer(false);
        return 1;
    }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        Control* control = new (std::nothrow) Control();
        if (control == nullptr) return E_OUTOFMEMORY;
        const HRESULT hr = control->QueryInterface(iid, out);
        // After a failed QueryInterface this is the last reference, and it deletes the control.
        control->Release();  // the creation reference; QueryInterface's one remains
        return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        // Qualified, since the bare name would find this method and recurse.
        com::LockServer(lock != FALSE);
        return S_OK;
    }
};

}  // namespace

IClassFactory& ControlFactory() {
    static Factory factory;
    return factory;
}

}  // namespace pelmora::com
