// The arguments script hosts give the by-reference parameters of the entry methods: VBScript
// passes a variable as a reference to a variant (VT_BYREF | VT_VARIANT) holding any type,
// JScript every value by value. The type library declares each parameter as a reference of
// one type, which the system's Invoke would refuse both as a type mismatch. Such an argument
// is converted into a temporary of the declared type that the call gets by reference, and
// what the method leaves there goes back into the caller's variant, in that type. Arguments
// already of the declared reference type pass untouched, as typed callers have them.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <vector>

namespace pelmora::com {

class ScriptArguments {
  public:
    ScriptArguments() = default;
    ScriptArguments(const ScriptArguments&) = delete;
    ScriptArguments& operator=(const ScriptArguments&) = delete;
    ~ScriptArguments();

    // Prepares the arguments of a call of method id of info. DISP_E_TYPEMISMATCH (with
    // *argError the argument's index) for a value that does not convert.
    HRESULT Prepare(ITypeInfo* info, DISPID id, WORD flags, DISPPARAMS* params, UINT* argError);
    // What the call gets: the caller's own parameters when none needed converting.
    DISPPARAMS* Params(DISPPARAMS* callers);
    // Writes what the method left in the temporaries into the callers' variants.
    void WriteBack();

  private:
    struct Converted {
        VARIANT value;  // of the declared type
        VARIANT* back;  // the caller's variable, or null for a value
    };
    std::vector<Converted> converted_;
    std::vector<VARIANTARG> args_;
    DISPPARAMS params_{};
};

}  // namespace pelmora::com
