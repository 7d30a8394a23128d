/*
 * Gives the tests a small automation client: it creates the control, calls its members by name and
 * records the events it fires. Call turns a name into a DISPID and packs the arguments, and
 * GetProperty and PutProperty are built on it. In the other direction, Advise connects a Sink,
 * whose Invoke stores each event before letting the test answer it. Unadvise needs the cookie that
 * Advise returned. Failed checks add to one shared counter and do not stop the test.
 */
#include "ClientSupport.h"

#include <cstdio>
#include <utility>

#include "Tavomark.h"

namespace client {

int failures = 0;

void Check(bool ok, const std::string& what, const char* file, int line) {
    if (ok) return;
    ++failures;
    std::printf("%s:%d: failed: %s\n", file, line, what.c_str());
    // Flushed at once so that the message is not lost if the test crashes later.
    std::fflush(stdout);
}

void CheckHr(HRESULT hr, const char* what, const char* file, int line) {
    // Success codes other than S_OK, such as S_FALSE, pass too.
    Check(SUCCEEDED(hr), std::string(what) + ": " + HexOf(hr), file, line);
}

std::string HexOf(HRESULT hr) {
    char text[16];
    // The cast keeps the bits of a negative HRESULT: E_FAIL prints as 0x80004005.
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

std::string Utf8(BSTR text, UINT length) {
    // The conversion call treats a length of zero as an error, so empty text returns early.
    if (text == nullptr || length == 0) return {};
    // The first call measures and the second converts. As the length is given, embedded nulls
    // survive and no terminator is counted.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                        nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr,
                          nullptr);
    return out;
}

std::string Utf8(const wchar_t* text) {
    return text ? Utf8(const_cast<BSTR>(text), static_cast<UINT>(wcslen(text))) : std::string();
}

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// The caller owns the returned reference and has to release it.
IDispatch* CreateControl(const wchar_t* progId) {
    CLSID clsid;
    if (FAILED(::CLSIDFromProgID(progId, &clsid))) return nullptr;
    IDispatch* control = nullptr;
    if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                  reinterpret_cast<void**>(&control))))
        return nullptr;
    return control;
}

CallResult::~CallResult() {
    ::VariantClear(&result);
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrHelpFile);
}

CallResult::CallResult(CallResult&& other) noexcept
    : hr(other.hr), result(other.result), exception(other.exception) {
    ::VariantInit(&other.result);
    // The members were copied bit by bit, so the source must be emptied, or both destructors would
    // free the same strings.
    other.exception = EXCEPINFO{};
}

// The arguments are passed on as they are and never cleared here, so a string made with Str stays
// the caller's to free.
CallResult Call(IDispatch* object, const wchar_t* name, WORD flags, std::vector<VARIANTARG> args) {
    CallResult r;
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    r.hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(r.hr)) return r;
    // DISPPARAMS wants the last argument first: (a, b, c) is sent as c, b, a.
    std::vector<VARIANTARG> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr,
                      static_cast<UINT>(reversed.size()), 0};
    if (flags == DISPATCH_PROPERTYPUT) {
        // A property put must name the new value DISPID_PROPERTYPUT. Named arguments come first in
        // the array, and reversing has already put the last argument, the value, at index 0.
        params.rgdispidNamedArgs = &put;
        params.cNamedArgs = 1;
    }
    UINT argError = 0;
    r.hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                          flags == DISPATCH_PROPERTYPUT ? nullptr : &r.result, &r.exception,
                          &argError);
    return r;
}

CallResult GetProperty(IDispatch* object, const wchar_t* name) {
    return Call(object, name, DISPATCH_PROPERTYGET);
}

HRESULT PutProperty(IDispatch* object, const wchar_t* name, VARIANT value) {
    return Call(object, name, DISPATCH_PROPERTYPUT, {value}).hr;
}

VARIANT I4(LONG v) {
    VARIANT r;
    V_VT(&r) = VT_I4;
    V_I4(&r) = v;
    return r;
}
VARIANT R8(double v) {
    VARIANT r;
    V_VT(&r) = VT_R8;
    V_R8(&r) = v;
    return r;
}
VARIANT Str(const std::string& utf8) {
    VARIANT r;
    V_VT(&r) = VT_BSTR;
    const std::wstring w = Wide(utf8);
    V_BSTR(&r) = ::SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
    return r;
}
// Holds only the address, as do the other Ref helpers, so the variable must outlive the call that
// uses the variant.
VARIANT I4Ref(LONG* v) {
    VARIANT r;
    V_VT(&r) = VT_I4 | VT_BYREF;
    V_I4REF(&r) = v;
    return r;
}
VARIANT I2Ref(SHORT* v) {
    VARIANT r;
    V_VT(&r) = VT_I2 | VT_BYREF;
    V_I2REF(&r) = v;
    return r;
}
VARIANT R8Ref(double* v) {
    VARIANT r;
    V_VT(&r) = VT_R8 | VT_BYREF;
    V_R8REF(&r) = v;
    return r;
}
VARIANT StrRef(BSTR* v) {
    VARIANT r;
    V_VT(&r) = VT_BSTR | VT_BYREF;
    V_BSTRREF(&r) = v;
    return r;
}

// Covers the types listed here; any other, a double by value for instance, gives "?".
std::string VariantText(const VARIANT& v) {
    char text[64];
    switch (V_VT(&v)) {
        case VT_I2 | VT_BYREF:
            return std::to_string(*V_I2REF(&v));
        case VT_I4 | VT_BYREF:
            return std::to_string(*V_I4REF(&v));
        case VT_I4:
            return std::to_string(V_I4(&v));
        case VT_R8 | VT_BYREF:
            // 17 significant digits tell any two doubles apart: 2.5 stays "2.5", but 0.1 becomes
            // "0.10000000000000001".
            std::snprintf(text, sizeof text, "%.17g", *V_R8REF(&v));
            return text;
        case VT_BSTR | VT_BYREF:
            return Utf8(*V_BSTRREF(&v), ::SysStringLen(*V_BSTRREF(&v)));
        case VT_BSTR:
            return Utf8(V_BSTR(&v), ::SysStringLen(V_BSTR(&v)));
        default:
            return "?";
    }
}

// Expects a variant of type VT_BSTR | VT_BYREF and does not check it.
void ReplaceBstr(VARIANTARG* v, const std::string& utf8) {
    ::SysFreeString(*V_BSTRREF(v));
    const std::wstring w = Wide(utf8);
    *V_BSTRREF(v) = ::SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
}

STDMETHODIMP Sink::QueryInterface(REFIID iid, void** out) {
    // Events arrive through IDispatch::Invoke, so the event interface is answered with the same
    // pointer as IDispatch.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, iid_)) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP Sink::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

STDMETHODIMP Sink::GetTypeInfo(UINT, LCID, ITypeInfo** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP Sink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

STDMETHODIMP Sink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                          UINT*) {
    std::vector<VARIANTARG*> args;
    // Undoes the reversed order of DISPPARAMS: with three arguments it takes rgvarg[2], [1], [0].
    // Pointers are kept, not copies, so that an answer can change the caller's variables.
    for (UINT i = params->cArgs; i > 0; --i)
        args.push_back(&params->rgvarg[i - 1]);
    SeenEvent e{id, {}};
    std::vector<VARTYPE> t;
    for (VARIANTARG* a : args) {
        e.args.push_back(VariantText(*a));
        t.push_back(V_VT(a));
    }
    // Recorded before the answer runs, so the text shows what the control sent and not what the
    // test put in its place. seen and types grow together, and one index fits both.
    seen.push_back(std::move(e));
    types.push_back(std::move(t));
    if (answer) answer(id, args);
    return S_OK;
}

std::vector<DISPID> Sink::Numbers() const {
    std::vector<DISPID> n;
    for (const SeenEvent& e : seen)
        n.push_back(e.number);
    return n;
}

// Returns the cookie for Unadvise, or 0 when the control offers no such connection point. The
// connection outlasts the local pointers, so the sink must live until Unadvise.
DWORD Advise(IDispatch* control, Sink& sink) {
    Ptr<IConnectionPointContainer> container;
    Ptr<IConnectionPoint> point;
    DWORD cookie = 0;
    CHECK_HR(control->QueryInterface(IID_IConnectionPointContainer, container.OutVoid()));
    if (!container) return 0;
    CHECK_HR(container->FindConnectionPoint(DIID___ZelOptCmd120, point.Out()));
    if (!point) return 0;
    CHECK_HR(point->Advise(&sink, &cookie));
    return cookie;
}

void Unadvise(IDispatch* control, DWORD cookie) {
    Ptr<IConnectionPointContainer> container;
    Ptr<IConnectionPoint> point;
    CHECK_HR(control->QueryInterface(IID_IConnectionPointContainer, container.OutVoid()));
    CHECK_HR(container->FindConnectionPoint(DIID___ZelOptCmd120, point.Out()));
    CHECK_HR(point->Unadvise(cookie));
}

std::string ReadBytes(const std::string& path, bool* ok) {
    std::string bytes;
    FILE* f = _wfopen(Wide(path).c_str(), L"rb");
    // Set from the opening alone, which lets a caller tell an empty file from one that could not
    // be opened.
    if (ok) *ok = f != nullptr;
    if (f == nullptr) return bytes;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

}  // namespace client
