#include "Control.h"

#include <windows.h>

#include <olectl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorReport.h"
#include "Module.h"
#include "ScriptArguments.h"
#include "TypeInfoCache.h"
#include "control/Catalogue.h"
#include "control/Dispatch.h"
#include "ui-win32/PlatformPort.h"
#include "ui-win32/WindowClasses.h"

namespace pelmora::com {

Control::Control() {
    // The forms and boxes as real windows, unless a host chooses the scripted interface.
    uiwin32::UseWindowsForms();
    core_.SetEventSink(&events_);
    ObjectCreated();
}

Control::~Control() {
    // The core raises ZelExitCommand as it goes (its destructor catches what it raises),
    // while the connection point and its sinks are still there.
    ObjectDestroyed();
}

STDMETHODIMP Control::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, IID__ZelOptCmd120)) {
        *out = static_cast<_ZelOptCmd120*>(this);
    } else if (IsEqualIID(iid, IID__ZelOptCmd120Script)) {
        *out = static_cast<_ZelOptCmd120Script*>(&script_);
    } else if (IsEqualIID(iid, IID_IProvideClassInfo) || IsEqualIID(iid, IID_IProvideClassInfo2)) {
        *out = static_cast<IProvideClassInfo2*>(this);
    } else if (IsEqualIID(iid, IID_ISupportErrorInfo)) {
        *out = static_cast<ISupportErrorInfo*>(this);
    } else if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
        *out = static_cast<IConnectionPointContainer*>(this);
    } else if (void* ole = ole_.Find(iid)) {
        *out = ole;
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) Control::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&refs_));
}

STDMETHODIMP_(ULONG) Control::Release() {
    const LONG r = ::InterlockedDecrement(&refs_);
    if (r == 0) {
        // Sinks may take and drop references while the destructor raises its last event;
        // they must not bring the count to zero a second time.
        refs_ = 1;
        delete this;
    }
    return static_cast<ULONG>(r);
}

STDMETHODIMP Control::Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                             VARIANT* result, EXCEPINFO* exception, UINT* argError) {
    AddRef();  // a sink may drop the caller's last reference while an entry method runs
    // Script hosts' variables and values for the typed by-reference parameters.
    ScriptArguments script;
    HRESULT hr = script.Prepare(TypeInfoOf(IID__ZelOptCmd120), id, flags, params, argError);
    if (SUCCEEDED(hr)) {
        hr = DualInterface::Invoke(id, iid, lcid, flags, script.Params(params), result, exception,
                                   argError);
        script.WriteBack();
    }
    Release();
    return hr;
}

ArgRef Control::PropertyOf(int32_t dispid, VarType expected) {
    const int32_t index = dispid - kFirstPropertyDispId;
    if (index < 0 || index >= kPropertyCount) return {};
    const ArgRef r = core_.PropertyRef(static_cast<Prop>(index));
    return r.type == expected ? r : ArgRef{};
}

HRESULT Control::CallEntry(int32_t dispid, VARIANT* result, std::initializer_list<EntryArg> args) {
    return Guarded(IID__ZelOptCmd120, [&]() -> HRESULT {
        if (result != nullptr) ::VariantInit(result);  // every entry method: an empty variant
        for (const EntryArg& a : args)
            if (a.ref == nullptr) return E_POINTER;
        // Strings travel as UTF-8 copies; what the method leaves in them goes back.
        std::vector<std::string> texts(args.size());
        std::vector<ArgRef> refs;
        refs.reserve(args.size());
        size_t i = 0;
        for (const EntryArg& a : args) {
            if (a.type == VarType::Str) {
                texts[i] = BstrText(*static_cast<BSTR*>(a.ref));
                refs.emplace_back(VarType::Str, &texts[i]);
            } else {
                refs.emplace_back(a.type, a.ref);
            }
            ++i;
        }
        const auto writeBack = [&] {
            i = 0;
            for (const EntryArg& a : args) {
                BSTR* s = static_cast<BSTR*>(a.ref);
                if (a.type == VarType::Str && texts[i] != BstrText(*s)) {
                    BSTR replaced = NewBstr(texts[i]);
                    if (replaced != nullptr) {
                        ::SysFreeString(*s);
                        *s = replaced;
                    }
                }
                ++i;
            }
        };
        AddRef();
        uiwin32::TakePlatformFailure();  // one of an earlier call is not this call's
        try {
            pelmora::Invoke(core_, dispid, InvokeKind::Method, refs);
        } catch (...) {
            uiwin32::TakePlatformFailure();
            writeBack();
            Release();
            throw;
        }
        writeBack();
        Release();
        // A form that could not be shown fails the call, also where the command ended
        // quietly on it (around its first dialog): the host must not take it for a run.
        const std::string failure = uiwin32::TakePlatformFailure();
        if (!failure.empty()) throw std::runtime_error(failure);
        return S_OK;
    });
}

STDMETHODIMP Control::GetClassInfo(ITypeInfo** out) {
    return DispatchTypeInfo(CLSID_ZelOptCmd120, 0, out);
}

STDMETHODIMP Control::GetGUID(DWORD kind, GUID* out) {
    if (out == nullptr) return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
        *out = GUID_NULL;
        return E_INVALIDARG;
    }
    *out = DIID___ZelOptCmd120;
    return S_OK;
}

STDMETHODIMP Control::InterfaceSupportsErrorInfo(REFIID iid) {
    return IsEqualIID(iid, IID__ZelOptCmd120) || IsEqualIID(iid, IID__ZelOptCmd120Script) ? S_OK
                                                                                          : S_FALSE;
}

STDMETHODIMP Control::EnumConnectionPoints(IEnumConnectionPoints** out) {
    return NewConnectionPointEnumerator(&events_, out);
}

STDMETHODIMP Control::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, DIID___ZelOptCmd120)) return CONNECT_E_NOCONNECTION;
    *out = &events_;
    events_.AddRef();
    return S_OK;
}

}  // namespace pelmora::com
