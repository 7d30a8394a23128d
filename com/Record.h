// The entity record MPZ_Class as hosts see it: the dual interface _MPZ_Class over the
// library's shared record currentEntity (created with its initial values when missing).
#pragma once

#include <windows.h>

#include <oaidl.h>

#include "ComValue.h"
#include "DualInterface.h"
#include "Tavomark.h"
#include "control/CurrentEntity.h"

namespace pelmora::com {

class Record final : public DualInterface<_MPZ_Class, IID__MPZ_Class>, public ISupportErrorInfo {
  public:
    Record();
    ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

#define PELMORA_RECORD_MEMBERS
#define PELMORA_GET(id, name, value) Get(EnsureCurrentEntity().name, value)
#define PELMORA_PUT(id, name, value) Put(EnsureCurrentEntity().name, value)
#include "TavomarkMembers.inc"
#undef PELMORA_GET
#undef PELMORA_PUT
#undef PELMORA_RECORD_MEMBERS

  private:
    template <typename F, typename T>
    static HRESULT Get(const F& field, T* out) {
        if (out == nullptr) return E_POINTER;
        return ReadValue(field, out);
    }
    template <typename F, typename T>
    static HRESULT Put(F& field, T value) {
        try {
            WriteValue(field, value);
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

    LONG refs_ = 1;
};

}  // namespace pelmora::com
