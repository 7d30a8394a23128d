// The ActiveX control ZelOptCmd120 as a COM object: the dual interface _ZelOptCmd120 on
// the core's control, dispatch through the type library, its class information, error
// objects and the connection point of its outgoing interface.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "ComValue.h"
#include "ConnectionPoint.h"
#include "DualInterface.h"
#include "OleEmbedding.h"
#include "ScriptHook.h"
#include "Tavomark.h"
#include "control/ArgRef.h"
#include "control/ZelOptCmd120.h"

namespace pelmora::com {

// One parameter of an entry method: a reference of the caller's, of the catalogue's type.
struct EntryArg {
    VarType type;
    void* ref;
};
inline EntryArg Ref(SHORT* v) {
    return {VarType::I2, v};
}
inline EntryArg Ref(LONG* v) {
    return {VarType::I4, v};
}
inline EntryArg Ref(DOUBLE* v) {
    return {VarType::R8, v};
}
inline EntryArg Ref(BSTR* v) {
    return {VarType::Str, v};
}

class Control final : public DualInterface<_ZelOptCmd120, IID__ZelOptCmd120>,
                      public IProvideClassInfo2,
                      public ISupportErrorInfo,
                      public IConnectionPointContainer {
  public:
    Control();
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDispatch through the type information, holding the control while a call runs
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

    // _ZelOptCmd120: the properties and entry methods of the catalogue
#define PELMORA_CONTROL_MEMBERS
#define PELMORA_GET(id, name, value) GetProperty(id, value)
#define PELMORA_PUT(id, name, value) PutProperty(id, value)
#include "TavomarkMembers.inc"
#undef PELMORA_GET
#undef PELMORA_PUT
#undef PELMORA_CONTROL_MEMBERS

    // IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo** out) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* out) override;

    // ISupportErrorInfo
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** out) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

  private:
    template <typename T>
    HRESULT GetProperty(int32_t dispid, T* out);
    template <typename T>
    HRESULT PutProperty(int32_t dispid, T value);
    HRESULT CallEntry(int32_t dispid, VARIANT* result, std::initializer_list<EntryArg> args);
    // The property of a dispatch identifier, checked against the type T stands for.
    ArgRef PropertyOf(int32_t dispid, VarType expected);

    LONG refs_ = 1;
    ConnectionPoint events_{this};  // declared before core_: it outlives the core's last event
    ScriptHook script_{static_cast<_ZelOptCmd120*>(this)};
    OleEmbedding ole_{static_cast<_ZelOptCmd120*>(this)};
    ZelOptCmd120 core_;
};

template <typename T>
constexpr VarType VarTypeOf() {
    if constexpr (std::is_same_v<T, LONG>) return VarType::I4;
    if constexpr (std::is_same_v<T, DOUBLE>) return VarType::R8;
    if constexpr (std::is_same_v<T, BSTR>) return VarType::Str;
    if constexpr (std::is_same_v<T, VARIANT_BOOL>) return VarType::Bool;
    return VarType::I2;
}

template <typename T>
HRESULT Control::GetProperty(int32_t dispid, T* out) {
    if (out == nullptr) return E_POINTER;
    const ArgRef r = PropertyOf(dispid, VarTypeOf<T>());
    if (r.ref == nullptr) return DISP_E_MEMBERNOTFOUND;
    if constexpr (std::is_same_v<T, VARIANT_BOOL>) {
        *out = r.i2();
        return S_OK;
    } else if constexpr (std::is_same_v<T, LONG>) {
        return ReadValue(r.i4(), out);
    } else if constexpr (std::is_same_v<T, DOUBLE>) {
        return ReadValue(r.r8(), out);
    } else {
        return ReadValue(r.str(), out);
    }
}

template <typename T>
HRESULT Control::PutProperty(int32_t dispid, T value) {
    const ArgRef r = PropertyOf(dispid, VarTypeOf<T>());
    if (r.ref == nullptr) return DISP_E_MEMBERNOTFOUND;
    if constexpr (std::is_same_v<T, VARIANT_BOOL>) {
        r.i2() = value ? VARIANT_TRUE : VARIANT_FALSE;  // a Boolean is -1 or 0
    } else if constexpr (std::is_same_v<T, LONG>) {
        WriteValue(r.i4(), value);
    } else if constexpr (std::is_same_v<T, DOUBLE>) {
        WriteValue(r.r8(), value);
    } else {
        try {
            WriteValue(r.str(), value);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    return S_OK;
}

}  // namespace pelmora::com
