// What the automation client of the tests needs of COM, written against standard COM only:
// checks that count failures, late-bound calls by name, and an event sink that records and
// answers the control's events.
#pragma once

#include <windows.h>

#include <oaidl.h>
#include <ocidl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace client {

// Checks: a failure is printed with where it happened and counted; a case passes with none.
extern int failures;
void Check(bool ok, const std::string& what, const char* file, int line);
#define CHECK(cond) ::client::Check(static_cast<bool>(cond), #cond, __FILE__, __LINE__)
#define CHECK_MSG(cond, msg) \
    ::client::Check((cond), std::string(#cond) + ": " + (msg), __FILE__, __LINE__)
#define CHECK_HR(expr) ::client::CheckHr((expr), #expr, __FILE__, __LINE__)

std::string HexOf(HRESULT hr);
// Checks that hr succeeded, naming the call and the HRESULT when it did not.
void CheckHr(HRESULT hr, const char* what, const char* file, int line);
std::string Utf8(const wchar_t* text);
std::string Utf8(BSTR text, UINT length);
std::wstring Wide(const std::string& utf8);

// A held interface pointer, released at the end of its scope.
template <typename T>
class Ptr {
  public:
    Ptr() = default;
    explicit Ptr(T* p) : p_(p) {}
    Ptr(const Ptr&) = delete;
    Ptr& operator=(const Ptr&) = delete;
    ~Ptr() { Reset(); }
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    T** Out() {
        Reset();
        return &p_;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

// The control created by its program identifier, as IDispatch; null when that fails.
IDispatch* CreateControl(const wchar_t* progId = L"Tavomark.ZelOptCmd120");

// Result of a late-bound call: the HRESULT, the result and the exception information.
struct CallResult {
    HRESULT hr = E_FAIL;
    VARIANT result{};
    EXCEPINFO exception{};
    CallResult() { ::VariantInit(&result); }
    ~CallResult();
    CallResult(const CallResult&) = delete;
    CallResult& operator=(const CallResult&) = delete;
    CallResult(CallResult&& other) noexcept;
};

// Calls a member by name: args in the order of the parameters (reversed for DISPPARAMS
// here), flags DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT.
CallResult Call(IDispatch* object, const wchar_t* name, WORD flags,
                std::vector<VARIANTARG> args = {});
CallResult GetProperty(IDispatch* object, const wchar_t* name);
HRESULT PutProperty(IDispatch* object, const wchar_t* name, VARIANT value);

VARIANT I4(LONG v);
VARIANT R8(double v);
VARIANT Str(const std::string& utf8);  // a new BSTR in a VARIANT; the caller clears it
VARIANT I4Ref(LONG* v);
VARIANT I2Ref(SHORT* v);
VARIANT R8Ref(double* v);
VARIANT StrRef(BSTR* v);

// One event as the sink saw it when it arrived: its number and its arguments in parameter
// order, as text ("7", "2.5", "P1").
struct SeenEvent {
    DISPID number;
    std::vector<std::string> args;
};

// An event sink of the outgoing interface: records every event and lets the test answer.
class Sink final : public IDispatch {
  public:
    explicit Sink(REFIID eventInterface) : iid_(eventInterface) {}

    // Called with the event's number and its VARIANTs in parameter order.
    std::function<void(DISPID, std::vector<VARIANTARG*>&)> answer;
    std::vector<SeenEvent> seen;
    // Whether each VARIANT was a reference of the declared type (checked by the test).
    std::vector<std::vector<VARTYPE>> types;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override { return --refs_; }  // lives on the stack
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** out) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

    ULONG refs() const { return refs_; }
    std::vector<DISPID> Numbers() const;

  private:
    IID iid_;
    ULONG refs_ = 1;
};

// Text of a VARIANT (by reference or not) as the sink records it.
std::string VariantText(const VARIANT& v);

// Replaces the string a by-reference BSTR argument holds, freeing the old one (the sink's
// side of the rule: whoever replaces frees what was there).
void ReplaceBstr(VARIANTARG* v, const std::string& utf8);

// Advises sink on the control's connection point of its outgoing interface.
DWORD Advise(IDispatch* control, Sink& sink);
void Unadvise(IDispatch* control, DWORD cookie);

// Bytes of a file (Windows path, UTF-8), or the empty string with ok false.
std::string ReadBytes(const std::string& path, bool* ok = nullptr);

}  // namespace client
