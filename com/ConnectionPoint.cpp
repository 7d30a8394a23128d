/*
 * Keeps the list of advised sinks and passes the control's events on to them. Advise stores one
 * counted IDispatch per connection, which Unadvise or the destructor releases. OnEvent works on a
 * held copy of the list, because sinks run foreign code that can change it during the call. The
 * object has no count of its own: AddRef and Release go to the container.
 */
#include "ConnectionPoint.h"

#include <windows.h>

#include <oleauto.h>
#include <olectl.h>

#include <algorithm>
#include <new>
#include <string>

#include "ComText.h"
#include "Enumerator.h"
#include "Tavomark.h"
#include "control/abi/HostCallbacks.h"

namespace pelmora::com {
namespace {

// Tells the enumerator how to take and give up the reference inside one item; the two must
// balance.
struct ConnectionTraits {
    static void Copy(CONNECTDATA& c) { c.pUnk->AddRef(); }
    static void Drop(CONNECTDATA& c) { c.pUnk->Release(); }
};
using ConnectionEnumerator =
    Enumerator<IEnumConnections, IID_IEnumConnections, CONNECTDATA, ConnectionTraits>;

struct PointTraits {
    static void Copy(IConnectionPoint*& p) { p->AddRef(); }
    static void Drop(IConnectionPoint*& p) { p->Release(); }
};
using PointEnumerator =
    Enumerator<IEnumConnectionPoints, IID_IEnumConnectionPoints, IConnectionPoint*, PointTraits>;

}  // namespace

HRESULT NewConnectionPointEnumerator(IConnectionPoint* point, IEnumConnectionPoints** out) {
    if (out == nullptr) return E_POINTER;
    *out = new (std::nothrow) PointEnumerator({point});
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The list holds plain pointers, so references of sinks that never unadvised have to be released
// by hand.
ConnectionPoint::~ConnectionPoint() {
    for (Connection& c : connections_)
        c.sink->Release();
}

// Answers for its own interfaces only and does not forward others to the container, although the
// reference it adds is the container's.
STDMETHODIMP ConnectionPoint::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (iid == nullptr) return E_POINTER;
    *iid = DIID___ZelOptCmd120;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
    if (out == nullptr) return E_POINTER;
    *out = container_;
    // container_ is held without a reference, since the control owns this object and a counted one
    // would keep the control alive for ever. The caller gets a counted one.
    container_->AddRef();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (cookie == nullptr) return E_POINTER;
    *cookie = 0;
    if (sink == nullptr) return E_POINTER;
    // The outgoing interface is dispatch only: a sink that implements it, or any IDispatch
    // (what scripting hosts hand out), receives the events through Invoke.
    IDispatch* dispatch = nullptr;
    // Whichever query succeeds leaves a reference in dispatch, and that is the one the connection
    // keeps.
    if (FAILED(sink->QueryInterface(DIID___ZelOptCmd120, reinterpret_cast<void**>(&dispatch))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
        return CONNECT_E_CANNOTCONNECT;
    try {
        connections_.push_back({nextCookie_, dispatch});
    } catch (...) {
        // Nothing was stored, so the reference from the query is given back. nextCookie_ has not
        // moved either, so the next successful Advise gets this number.
        dispatch->Release();
        return E_OUTOFMEMORY;
    }
    *cookie = nextCookie_++;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](const Connection& c) { return c.cookie == cookie; });
    if (it == connections_.end()) return CONNECT_E_NOCONNECTION;
    // The entry is erased before Release, which may run the sink's own code. If that calls back
    // into Advise or Unadvise, the list is already consistent and the iterator is no longer used.
    IDispatch* sink = it->sink;
    connections_.erase(it);
    sink->Release();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    try {
        // A separate list, so later Advise and Unadvise calls do not change what the enumerator
        // walks over.
        std::vector<CONNECTDATA> items;
        for (const Connection& c : connections_)
            items.push_back({c.sink, c.cookie});
        *out = new ConnectionEnumerator(std::move(items));
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

void ConnectionPoint::OnEvent(int32_t number, std::span<const ArgRef> args) {
    // Without sinks no argument is converted or touched.
    if (connections_.empty()) return;
    // The sinks of this moment, held: a sink may unadvise itself or others from inside.
    std::vector<IDispatch*> sinks;
    for (const Connection& c : connections_) {
        c.sink->AddRef();
        sinks.push_back(c.sink);
    }
    // DISPPARAMS carries the arguments last first. Strings go as BSTRs of our own, which
    // a sink may replace (freeing ours); whatever is there at the end is read back and
    // freed here, once.
    const size_t n = args.size();
    std::vector<VARIANTARG> variants(n);
    // Sized up front and not resized afterwards, as the variants point at its elements.
    std::vector<BSTR> strings(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        // With three arguments, args[0] goes to variants[2] and args[2] to variants[0]. strings
        // keeps the order of args, so the loop at the end can pair them by the same index.
        VARIANTARG& v = variants[n - 1 - i];
        ::VariantInit(&v);
        const ArgRef& a = args[i];
        switch (a.type) {
            case VarType::I2:
                V_VT(&v) = VT_I2 | VT_BYREF;
                V_I2REF(&v) = static_cast<SHORT*>(a.ref);
                break;
            case VarType::I4:
                // A by-value argument is copied into the variant, so nothing a sink does reaches
                // the control's variable.
                if (a.byValue) {
                    V_VT(&v) = VT_I4;
                    V_I4(&v) = a.i4();
                } else {
                    V_VT(&v) = VT_I4 | VT_BYREF;
                    V_I4REF(&v) = reinterpret_cast<LONG*>(a.ref);
                }
                break;
            case VarType::R8:
                V_VT(&v) = VT_R8 | VT_BYREF;
                V_R8REF(&v) = static_cast<DOUBLE*>(a.ref);
                break;
            case VarType::Str:
                // The control holds UTF-8, so a sink cannot write to the string directly as it
                // does with the numbers; it gets the address of a BSTR copy.
                strings[i] = NewBstr(a.str());
                V_VT(&v) = VT_BSTR | VT_BYREF;
                V_BSTRREF(&v) = &strings[i];
                break;
            case VarType::Bool:
                V_VT(&v) = VT_BOOL | VT_BYREF;
                V_BOOLREF(&v) = static_cast<VARIANT_BOOL*>(a.ref);
                break;
            case VarType::Empty:
                break;
        }
    }
    // One set of arguments serves all sinks in turn: a later sink sees what an earlier one wrote.
    DISPPARAMS params{n ? variants.data() : nullptr, nullptr, static_cast<UINT>(n), 0};
    for (IDispatch* sink : sinks) {
        // A sink's failure is its own: the event has no result, the others still hear it.
        const HostCallbackScope hostCode;  // the sink must not replace the user interface
        sink->Invoke(number, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                     nullptr, nullptr);
        // Gives back the reference taken for the copy of the list; it can be the last one if the
        // sink was unadvised during the event.
        sink->Release();
    }
    for (size_t i = 0; i < n; ++i) {
        if (args[i].type != VarType::Str) continue;
        std::string text = BstrText(strings[i]);
        // Strings reach the control only here, after the last sink, and only when the text
        // differs. Numbers and Booleans passed by reference have changed in place already.
        if (text != args[i].str()) args[i].str() = std::move(text);
        ::SysFreeString(strings[i]);
    }
}

}  // namespace pelmora::com
