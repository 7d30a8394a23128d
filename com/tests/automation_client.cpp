// The automation client of the tests: drives Pelmora.ocx under Wine through standard COM
// only (program identifier, IDispatch, the type library, connection points), one case per
// run: automation_client CASE [ARGS]. Exit status 0 when every check of the case held.
#include <windows.h>

#include <oaidl.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ClientSupport.h"
#include "Tavomark.h"
#include "control/Catalogue.h"
#include "control/MPZ_Class.h"
#include "pelmora/host_abi.h"

using namespace client;

namespace {

// ---- Type library ------------------------------------------------------------------------

std::string NameOf(ITypeInfo* info, MEMBERID id) {
    // The caller owns the string GetDocumentation returns, so it is copied to UTF-8 and freed
    // here. A failure gives an empty name, which matches no expected one. MEMBERID_NIL as id asks
    // for the name of the type itself.
    BSTR name = nullptr;
    if (FAILED(info->GetDocumentation(id, &name, nullptr, nullptr, nullptr))) return {};
    std::string r = Utf8(name, ::SysStringLen(name));
    ::SysFreeString(name);
    return r;
}

// GetNames puts the member's own name first and its parameters after it in order, so parameter k
// is found at index k + 1. A failure gives an empty list, which callers must test before they read
// index 0.
std::vector<std::string> NamesOf(ITypeInfo* info, MEMBERID id) {
    BSTR names[64] = {};
    UINT count = 0;
    std::vector<std::string> r;
    if (FAILED(info->GetNames(id, names, 64, &count))) return r;
    for (UINT i = 0; i < count; ++i) {
        r.push_back(Utf8(names[i], ::SysStringLen(names[i])));
        ::SysFreeString(names[i]);
    }
    return r;
}

bool SameName(const std::string& a, const std::string& b) {
    return _stricmp(a.c_str(), b.c_str()) == 0;
}

// The type of a parameter: its VARTYPE, with VT_BYREF for a pointer to one.
VARTYPE ParamType(const ELEMDESC& e) {
    // One pointer level is followed: a pointer to VT_I4 (3) becomes VT_I4 | VT_BYREF (0x4003), the
    // form a by-reference VARIANT argument has. Anything that is not a pointer keeps its own type.
    if (e.tdesc.vt == VT_PTR) return VARTYPE(e.tdesc.lptdesc->vt | VT_BYREF);
    return e.tdesc.vt;
}

// The catalogue's type numbers are used directly as VARTYPEs. A parameter counts as by reference
// unless the catalogue marks it byValue, which makes the result comparable with ParamType.
VARTYPE ExpectedType(const pelmora::ParamInfo& p) {
    const VARTYPE vt = static_cast<VARTYPE>(p.type);
    return p.byValue ? vt : VARTYPE(vt | VT_BYREF);
}

using Funcs = std::map<std::pair<MEMBERID, INVOKEKIND>, FUNCDESC*>;

// The key needs the invoke kind as well as the identifier, since the get and the put of a property
// share one identifier. The descriptors still belong to the type info, so every map made here must
// go to ReleaseFuncs before that type info is released.
Funcs FuncsOf(ITypeInfo* info, const TYPEATTR* attr) {
    Funcs funcs;
    for (UINT i = 0; i < attr->cFuncs; ++i) {
        FUNCDESC* f = nullptr;
        if (SUCCEEDED(info->GetFuncDesc(i, &f))) funcs[{f->memid, f->invkind}] = f;
    }
    return funcs;
}

void ReleaseFuncs(ITypeInfo* info, Funcs& funcs) {
    for (auto& [key, f] : funcs)
        info->ReleaseFuncDesc(f);
}

// Get/put pairs named and typed as the table says, from dispatch identifier 1, in order.
void CheckProperties(ITypeInfo* info, const std::vector<std::pair<std::string, VARTYPE>>& props,
                     const char* what) {
    TYPEATTR* attr = nullptr;
    CHECK_HR(info->GetTypeAttr(&attr));
    if (!attr) return;
    Funcs funcs = FuncsOf(info, attr);
    for (size_t i = 0; i < props.size(); ++i) {
        // The position in the table fixes the identifier: props[0] must be member 1, props[1]
        // member 2. A property inserted in the middle therefore shifts the expected identifier of
        // all that follow.
        const MEMBERID id = MEMBERID(i + 1);
        const std::string where = std::string(what) + " " + props[i].first;
        FUNCDESC* get = funcs[{id, INVOKE_PROPERTYGET}];
        FUNCDESC* put = funcs[{id, INVOKE_PROPERTYPUT}];
        CHECK_MSG(get && put, where);
        if (!get || !put) continue;
        CHECK_MSG(SameName(NameOf(info, id), props[i].first) && NameOf(info, id) == props[i].first,
                  where);
        // In the function-table form a get hands its value back through one pointer parameter,
        // while a put takes the value itself. A VT_I4 property thus needs VT_I4 | VT_BYREF here
        // and plain VT_I4 in the put below.
        CHECK_MSG(get->cParams == 1 &&
                      ParamType(get->lprgelemdescParam[0]) == VARTYPE(props[i].second | VT_BYREF),
                  where);
        CHECK_MSG(put->cParams == 1 && ParamType(put->lprgelemdescParam[0]) == props[i].second,
                  where);
        // The table's order is the function table's order: get, put, get, put ...
        CHECK_MSG(get->oVft < put->oVft, where);
        if (i > 0) {
            // Identifiers start at 1, so the number i names the property before this one: at i = 1
            // the current identifier is 2 and the one looked up is 1. Its put must lie ahead of
            // this get.
            FUNCDESC* before = funcs[{MEMBERID(i), INVOKE_PROPERTYPUT}];
            CHECK_MSG(before && before->oVft < get->oVft, where);
        }
    }
    ReleaseFuncs(info, funcs);
    info->ReleaseTypeAttr(attr);
}

// Methods or events by dispatch identifier: name, parameter names and types, in order.
void CheckMethods(ITypeInfo* info, const std::vector<pelmora::MemberInfo>& members, bool withResult,
                  const char* what) {
    TYPEATTR* attr = nullptr;
    CHECK_HR(info->GetTypeAttr(&attr));
    if (!attr) return;
    Funcs funcs = FuncsOf(info, attr);
    size_t declared = 0;
    // Only methods with identifiers from 1 up to 0x5FFFFFFF are counted, which leaves out property
    // accessors and the inherited IUnknown and IDispatch members. The total catches a method the
    // library has but the catalogue lacks, which the loop over the catalogue would not notice.
    for (auto& [key, f] : funcs)
        declared += key.second == INVOKE_FUNC && f->memid > 0 && f->memid < 0x60000000 ? 1 : 0;
    CHECK_MSG(declared == members.size(), what);
    // Starts below every real offset, so the first method passes the order check even at offset 0.
    SHORT lastSlot = -1;
    for (const pelmora::MemberInfo& m : members) {
        const std::string where = std::string(what) + " " + m.name;
        FUNCDESC* f = funcs[{m.dispid, INVOKE_FUNC}];
        CHECK_MSG(f != nullptr, where);
        if (!f) continue;
        const std::vector<std::string> names = NamesOf(info, m.dispid);
        CHECK_MSG(!names.empty() && names[0] == m.name, where);
        // The function-table form has one more parameter at the end for the returned VARIANT;
        // events have none. A method with two catalogue parameters therefore has three when
        // withResult is set.
        const size_t count = m.params.size() + (withResult ? 1 : 0);
        CHECK_MSG(size_t(f->cParams) == count, where);
        // CHECK_MSG only records a failure and goes on, so the method has to be skipped here: the
        // loops below index the parameter array by the catalogue's count.
        if (size_t(f->cParams) != count) continue;
        for (size_t k = 0; k < m.params.size(); ++k) {
            const pelmora::ParamInfo& p = m.params[k];
            CHECK_MSG(ParamType(f->lprgelemdescParam[k]) == ExpectedType(p), where + " " + p.name);
            // Names compare without case, as hosts look them up ("default" of events 240
            // and 242 is an IDL keyword and is written "Default").
            CHECK_MSG(k + 1 < names.size() && SameName(names[k + 1], p.name), where + " " + p.name);
        }
        if (withResult) {
            const ELEMDESC& r = f->lprgelemdescParam[m.params.size()];
            CHECK_MSG(ParamType(r) == (VT_VARIANT | VT_BYREF) &&
                          (r.paramdesc.wParamFlags & PARAMFLAG_FRETVAL),
                      where);
            // Offsets must rise strictly in catalogue order, because early-bound callers reach a
            // method by its slot. Gaps are allowed, so the property accessors may lie in between.
            // Events are called through Invoke and have no such order to keep.
            CHECK_MSG(f->oVft > lastSlot, where + " in table order");
            lastSlot = f->oVft;
        }
    }
    ReleaseFuncs(info, funcs);
    info->ReleaseTypeAttr(attr);
}

// The function-table half of a dual interface.
ITypeInfo* VtableHalf(ITypeInfo* dispatch) {
    // Index -1 asks a dual interface's dispatch description for its function-table partner. The
    // result is null when there is none; otherwise it is a reference the caller has to release.
    HREFTYPE ref = 0;
    ITypeInfo* vtable = nullptr;
    if (SUCCEEDED(dispatch->GetRefTypeOfImplType(-1, &ref))) dispatch->GetRefTypeInfo(ref, &vtable);
    return vtable;
}

// Every bit of flagsSet must be present and every bit of flagsClear absent; bits in neither are
// not looked at. The event interface, for example, passes TYPEFLAG_FDUAL as a bit that must be
// clear.
void CheckKind(ITypeInfo* info, TYPEKIND kind, WORD flagsSet, WORD flagsClear, const char* what) {
    TYPEATTR* attr = nullptr;
    CHECK_HR(info->GetTypeAttr(&attr));
    if (!attr) return;
    CHECK_MSG(attr->typekind == kind, what);
    CHECK_MSG((attr->wTypeFlags & flagsSet) == flagsSet, what);
    CHECK_MSG((attr->wTypeFlags & flagsClear) == 0, what);
    info->ReleaseTypeAttr(attr);
}

int TypeLibraryShape() {
    Ptr<ITypeLib> lib;
    // The library is found through its registration, as version 1.0, so this case fails at once
    // when the control has not been registered.
    CHECK_HR(::LoadRegTypeLib(LIBID_Tavomark, 1, 0, 0, lib.Out()));
    if (!lib) return 1;
    // Index -1 asks for the documentation of the library itself, not of one of its types.
    BSTR name = nullptr;
    lib->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
    CHECK(Utf8(name, ::SysStringLen(name)) == "Tavomark");
    ::SysFreeString(name);

    std::vector<std::pair<std::string, VARTYPE>> props;
    for (const pelmora::MemberInfo& p : pelmora::PropertyCatalogue())
        props.push_back({p.name, static_cast<VARTYPE>(p.type)});
    std::vector<std::pair<std::string, VARTYPE>> fields;
// The field list calls this macro once per field. An entry (I4, x) becomes the pair "x" and the
// number of VarType::I4, so the expected table follows the same list and its order.
#define FIELD(type, name) fields.push_back({#name, VARTYPE(pelmora::VarType::type)});
    PELMORA_MPZ_FIELDS(FIELD)
#undef FIELD
    CHECK(props.size() == 78 && fields.size() == 62 && pelmora::EntryCatalogue().size() == 24);

    Ptr<ITypeInfo> control, events, record, coclass, recordClass, script;
    CHECK_HR(lib->GetTypeInfoOfGuid(IID__ZelOptCmd120, control.Out()));
    CHECK_HR(lib->GetTypeInfoOfGuid(DIID___ZelOptCmd120, events.Out()));
    CHECK_HR(lib->GetTypeInfoOfGuid(IID__MPZ_Class, record.Out()));
    CHECK_HR(lib->GetTypeInfoOfGuid(CLSID_ZelOptCmd120, coclass.Out()));
    CHECK_HR(lib->GetTypeInfoOfGuid(CLSID_MPZ_Class, recordClass.Out()));
    CHECK_HR(lib->GetTypeInfoOfGuid(IID__ZelOptCmd120Script, script.Out()));
    if (!control || !events || !record || !coclass || !recordClass || !script) return 1;

    // A dual interface looked up by its identifier comes back as its dispatch half, hence
    // TKIND_DISPATCH together with the dual flag.
    CheckKind(control.get(), TKIND_DISPATCH, TYPEFLAG_FDUAL, 0, "_ZelOptCmd120");
    CheckKind(record.get(), TKIND_DISPATCH, TYPEFLAG_FDUAL, 0, "_MPZ_Class");
    CheckKind(events.get(), TKIND_DISPATCH, 0, TYPEFLAG_FDUAL, "__ZelOptCmd120");
    CheckKind(coclass.get(), TKIND_COCLASS, TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL, 0,
              "ZelOptCmd120");
    CheckKind(recordClass.get(), TKIND_COCLASS, 0, TYPEFLAG_FCANCREATE, "MPZ_Class");
    // The testing hook is there for hosts and tests that know it, not for object browsers.
    CheckKind(script.get(), TKIND_DISPATCH, TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN, 0,
              "_ZelOptCmd120Script");

    // Slots and the explicit result parameter are visible in the function-table halves, so
    // properties and entry methods are checked there. The events have only the dispatch
    // description and are checked on that.
    Ptr<ITypeInfo> controlTable(VtableHalf(control.get())), recordTable(VtableHalf(record.get()));
    CHECK(controlTable && recordTable);
    if (!controlTable || !recordTable) return 1;
    CheckProperties(controlTable.get(), props, "_ZelOptCmd120");
    CheckMethods(controlTable.get(), pelmora::EntryCatalogue(), true, "_ZelOptCmd120");
    CheckProperties(recordTable.get(), fields, "_MPZ_Class");
    CheckMethods(events.get(), pelmora::EventCatalogue(), false, "__ZelOptCmd120");

    // The control class: the default interface, the testing hook, the default source.
    TYPEATTR* attr = nullptr;
    coclass->GetTypeAttr(&attr);
    CHECK(attr && attr->cImplTypes == 3);
    std::vector<std::pair<std::string, INT>> impl;
    for (UINT i = 0; attr && i < attr->cImplTypes; ++i) {
        HREFTYPE ref = 0;
        INT flags = 0;
        Ptr<ITypeInfo> t;
        coclass->GetRefTypeOfImplType(i, &ref);
        coclass->GetImplTypeFlags(i, &flags);
        coclass->GetRefTypeInfo(ref, t.Out());
        // A type that cannot be resolved is recorded under an empty name, so the comparison below
        // fails instead of the loop reading through a null pointer. The comparison covers order
        // and flags as well as names.
        impl.push_back({t ? NameOf(t.get(), MEMBERID_NIL) : "", flags});
    }
    if (attr) coclass->ReleaseTypeAttr(attr);
    const std::vector<std::pair<std::string, INT>> expected = {
        {"_ZelOptCmd120", IMPLTYPEFLAG_FDEFAULT},
        {"_ZelOptCmd120Script", 0},
        {"__ZelOptCmd120", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
    };
    CHECK(impl == expected);
    return 0;
}

// ---- Creation and class information ------------------------------------------------------

int CreationByProgramIdentifier() {
    CLSID a{}, b{};
    // The version-independent identifier and the one ending in .1 must both lead to the same
    // class.
    CHECK_HR(::CLSIDFromProgID(L"Tavomark.ZelOptCmd120", &a));
    CHECK_HR(::CLSIDFromProgID(L"Tavomark.ZelOptCmd120.1", &b));
    CHECK(IsEqualCLSID(a, CLSID_ZelOptCmd120));
    CHECK(IsEqualCLSID(b, CLSID_ZelOptCmd120));
    CLSID none{};
    CHECK(FAILED(::CLSIDFromProgID(L"Tavomark.MPZ_Class", &none)));  // not creatable

    Ptr<IDispatch> control(CreateControl());
    CHECK(control);
    if (!control) return 1;
    Ptr<IUnknown> unknown, fromHook;
    Ptr<_ZelOptCmd120Script> hook;
    // COM requires every interface of an object to give the same IUnknown pointer. Asking once
    // through the control and once through the hook shows whether the hook belongs to the same
    // object or to a separate one.
    CHECK_HR(control->QueryInterface(IID_IUnknown, unknown.OutVoid()));
    CHECK_HR(control->QueryInterface(IID__ZelOptCmd120Script, hook.OutVoid()));
    if (hook) CHECK_HR(hook->QueryInterface(IID_IUnknown, fromHook.OutVoid()));
    CHECK(unknown && unknown.get() == fromHook.get());  // one identity

    Ptr<IProvideClassInfo2> info;
    CHECK_HR(control->QueryInterface(IID_IProvideClassInfo2, info.OutVoid()));
    if (info) {
        GUID source{};
        CHECK_HR(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source));
        CHECK(IsEqualIID(source, DIID___ZelOptCmd120));
        Ptr<ITypeInfo> cls;
        CHECK_HR(info->GetClassInfo(cls.Out()));
        CHECK(cls && NameOf(cls.get(), MEMBERID_NIL) == "ZelOptCmd120");
    }
    Ptr<ISupportErrorInfo> errors;
    CHECK_HR(control->QueryInterface(IID_ISupportErrorInfo, errors.OutVoid()));
    if (errors) {
        // S_OK tells a host that it may fetch an error object after a failed call on this
        // interface. An interface without that support must answer S_FALSE, or the host could pick
        // up an unrelated error.
        CHECK(errors->InterfaceSupportsErrorInfo(IID__ZelOptCmd120) == S_OK);
        CHECK(errors->InterfaceSupportsErrorInfo(IID_IPersist) == S_FALSE);
    }
    UINT count = 0;
    CHECK_HR(control->GetTypeInfoCount(&count));
    CHECK(count == 1);
    // The library may unload once every object it made is released, not before.
    using CanUnload = HRESULT(STDAPICALLTYPE*)();
    // GetModuleHandle adds no reference, so looking the library up does not itself keep it loaded.
    HMODULE library = ::GetModuleHandleW(L"Pelmora.ocx");
    CHECK(library != nullptr);
    if (!library) return 1;
    auto canUnload = reinterpret_cast<CanUnload>(
        reinterpret_cast<void*>(::GetProcAddress(library, "DllCanUnloadNow")));
    CHECK(canUnload != nullptr);
    if (!canUnload) return 1;
    CHECK(canUnload() == S_FALSE);
    // All the pointers taken above have to go before the second question: a single one left would
    // keep the object alive and the answer at S_FALSE.
    control.Reset();
    unknown.Reset();
    fromHook.Reset();
    hook.Reset();
    info.Reset();
    errors.Reset();
    CHECK(canUnload() == S_OK);
    return 0;
}

}  // namespace

// A case returns 0 when it ran to its end and 1 when it had to stop early. Failed checks are
// counted apart in failures, so a return of 0 alone does not mean that the case passed.
int RunProperties();
int RunEntryMethods();
int RunError();
int RunMeasurement(const std::string& goldenDir, const std::string& outDir);
int RunWindowedMeasurement(const std::string& goldenDir, const std::string& outDir);
int RunTwoSinks();
int RunRelease();
int RunHelp(const std::string& expectation);
int RunOverwrite(const std::string& outDir);
int RunStringOwnership();
int RunLifecycle();

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: automation_client CASE [ARGS]\n");
        return 2;
    }
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    const std::string name = argv[1];
    // Stays 2 when no name matches and also when a known case has the wrong number of arguments:
    // "measurement" with one folder is reported as unknown. The cases hold their COM pointers in
    // locals, so these are gone before COM is shut down.
    int rc = 2;
    if (name == "typelib") rc = TypeLibraryShape();
    if (name == "progid") rc = CreationByProgramIdentifier();
    if (name == "properties") rc = RunProperties();
    if (name == "entries") rc = RunEntryMethods();
    if (name == "error") rc = RunError();
    if (name == "measurement" && argc == 4) rc = RunMeasurement(argv[2], argv[3]);
    if (name == "windowed_measurement" && argc == 4) rc = RunWindowedMeasurement(argv[2], argv[3]);
    if (name == "two_sinks") rc = RunTwoSinks();
    if (name == "release") rc = RunRelease();
    if (name == "help" && argc == 3) rc = RunHelp(argv[2]);
    if (name == "overwrite" && argc == 3) rc = RunOverwrite(argv[2]);
    if (name == "string_ownership") rc = RunStringOwnership();
    if (name == "lifecycle") rc = RunLifecycle();
    ::CoUninitialize();
    if (rc == 2) std::printf("unknown case %s\n", name.c_str());
    std::printf("%s: %s (%d failed checks)\n", name.c_str(),
                rc == 0 && failures == 0 ? "passed" : "FAILED", failures);
    // By now everything but a full pass gives exit status 1, an unknown case included; status 2 is
    // left for a missing case name and for COM failing to start.
    return rc == 0 && failures == 0 ? 0 : 1;
}
