// The control's one connection point, for its outgoing interface __ZelOptCmd120. It is
// also the core's event sink: every event goes to each advised sink through its
// IDispatch::Invoke, with VT_BYREF arguments at the control's own variables.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <cstdint>
#include <span>
#include <vector>

#include "control/EventSink.h"

namespace pelmora::com {

class ConnectionPoint final : public IConnectionPoint, public EventSink {
  public:
    // container: the control, whose references this object shares.
    explicit ConnectionPoint(IConnectionPointContainer* container) : container_(container) {}
    ~ConnectionPoint() override;
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return container_->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return container_->Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** out) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** out) override;

    void OnEvent(int32_t number, std::span<const ArgRef> args) override;

  private:
    struct Connection {
        DWORD cookie;
        IDispatch* sink;
    };
    IConnectionPointContainer* container_;
    std::vector<Connection> connections_;
    DWORD nextCookie_ = 1;
};

// An enumerator over one connection point (EnumConnectionPoints).
HRESULT NewConnectionPointEnumerator(IConnectionPoint* point, IEnumConnectionPoints** out);

}  // namespace pelmora::com
