// The control's second, non-default interface _ZelOptCmd120Script: the library's scripted
// user interface for clients without windows (tests, automation that runs whole sessions),
// and the shared entity record. It lives inside the control and shares its identity.
#pragma once

#include "DualInterface.h"
#include "Tavomark.h"

namespace pelmora::com {

class ScriptHook final : public DualInterface<_ZelOptCmd120Script, IID__ZelOptCmd120Script> {
  public:
    explicit ScriptHook(IUnknown* owner) : owner_(owner) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        return owner_->QueryInterface(iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return owner_->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return owner_->Release(); }

    STDMETHODIMP UseScript(VARIANT_BOOL on) override;
    STDMETHODIMP QueueAction(LONG kind, BSTR control, BSTR text, LONG key, LONG row, LONG col,
                             LONG width, LONG height, LONG answer) override;
    STDMETHODIMP get_Pending(LONG* count) override;
    STDMETHODIMP get_Failure(BSTR* message) override;
    STDMETHODIMP get_CurrentEntity(_MPZ_Class** record) override;

  private:
    IUnknown* owner_;
};

}  // namespace pelmora::com
