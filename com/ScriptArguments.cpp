#include "ScriptArguments.h"

#include <oleauto.h>

#include <map>

namespace pelmora::com {
namespace {

// The type a parameter refers to, when it is a reference to one of the plain types.
VARTYPE ReferredType(const ELEMDESC& e) {
    if (e.tdesc.vt != VT_PTR || e.tdesc.lptdesc == nullptr) return VT_EMPTY;
    const VARTYPE vt = e.tdesc.lptdesc->vt;
    switch (vt) {
        case VT_I2:
        case VT_I4:
        case VT_R4:
        case VT_R8:
        case VT_BOOL:
        case VT_BSTR:
            return vt;
        default:
            return VT_EMPTY;
    }
}

// Whether any argument is one a typed caller would not pass: a value, or a variant by
// reference. Typed callers' calls go on without a look at the type information.
bool FromScript(const DISPPARAMS& params) {
    for (UINT k = 0; k < params.cArgs; ++k) {
        const VARTYPE vt = V_VT(&params.rgvarg[k]);
        if ((vt & VT_BYREF) == 0 || vt == (VT_BYREF | VT_VARIANT)) return true;
    }
    return false;
}

// The referred type of each parameter of each method of info (VT_EMPTY where a parameter is
// not a reference to a plain type), read once: the type information (of the control's one
// interface) does not change.
const std::vector<VARTYPE>* DeclaredReferences(ITypeInfo* info, DISPID id) {
    static std::map<DISPID, std::vector<VARTYPE>> methods = [info] {
        std::map<DISPID, std::vector<VARTYPE>> read;
        TYPEATTR* attr = nullptr;
        if (FAILED(info->GetTypeAttr(&attr))) return read;
        const WORD count = attr->cFuncs;
        info->ReleaseTypeAttr(attr);
        for (WORD i = 0; i < count; ++i) {
            FUNCDESC* f = nullptr;
            if (FAILED(info->GetFuncDesc(i, &f))) continue;
            if (f->invkind == INVOKE_FUNC) {
                std::vector<VARTYPE>& types = read[f->memid];
                for (SHORT p = 0; p < f->cParams; ++p)
                    types.push_back(ReferredType(f->lprgelemdescParam[p]));
            }
            info->ReleaseFuncDesc(f);
        }
        return read;
    }();
    const auto found = methods.find(id);
    return found == methods.end() ? nullptr : &found->second;
}

}  // namespace

ScriptArguments::~ScriptArguments() {
    for (Converted& c : converted_)
        ::VariantClear(&c.value);
}

HRESULT ScriptArguments::Prepare(ITypeInfo* info, DISPID id, WORD flags, DISPPARAMS* params,
                                 UINT* argError) {
    if (info == nullptr || params == nullptr || (flags & DISPATCH_METHOD) == 0 ||
        !FromScript(*params))
        return S_OK;
    const std::vector<VARTYPE>* declaredTypes = DeclaredReferences(info, id);
    if (declaredTypes == nullptr) return S_OK;  // not a method: the system's Invoke answers
    HRESULT hr = S_OK;
    const UINT count = params->cArgs;
    converted_.reserve(count);  // the references below point into it
    for (UINT k = 0; k < count && SUCCEEDED(hr); ++k) {
        // rgvarg holds the named arguments first, then the positional ones last to first.
        const LONG param = k < params->cNamedArgs ? params->rgdispidNamedArgs[k]
                                                  : static_cast<LONG>(count - 1 - k);
        if (param < 0 || static_cast<size_t>(param) >= declaredTypes->size()) continue;
        const VARTYPE declared = (*declaredTypes)[static_cast<size_t>(param)];
        VARIANTARG& a = params->rgvarg[k];
        if (declared == VT_EMPTY || V_VT(&a) == (VT_BYREF | declared)) continue;
        VARIANT* back = nullptr;
        VARIANT* source = &a;
        if (V_VT(&a) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(&a) != nullptr) {
            back = V_VARIANTREF(&a);
            source = back;
        } else if ((V_VT(&a) & VT_BYREF) != 0) {
            continue;  // a reference of another type: refused as before
        }
        Converted c{};
        ::VariantInit(&c.value);
        c.back = back;
        if (FAILED(::VariantChangeType(&c.value, source, 0, declared))) {
            if (argError != nullptr) *argError = k;
            hr = DISP_E_TYPEMISMATCH;
            break;
        }
        converted_.push_back(c);
        if (args_.empty()) args_.assign(params->rgvarg, params->rgvarg + count);
        V_VT(&args_[k]) = VT_BYREF | declared;
        V_BYREF(&args_[k]) = &V_I4(&converted_.back().value);  // every type starts there
    }
    if (!args_.empty()) {
        params_ = *params;
        params_.rgvarg = args_.data();
    }
    return hr;
}

DISPPARAMS* ScriptArguments::Params(DISPPARAMS* callers) {
    return args_.empty() ? callers : &params_;
}

void ScriptArguments::WriteBack() {
    for (Converted& c : converted_) {
        if (c.back == nullptr) continue;
        // The caller's variable takes the value over, a string included.
        ::VariantClear(c.back);
        *c.back = c.value;
        ::VariantInit(&c.value);
    }
}

}  // namespace pelmora::com
