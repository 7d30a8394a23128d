// The one place where the core's failures become COM results: a run-time error is a
// control error (0x800A0000 | number) with its description in the thread's error object,
// which ITypeInfo::Invoke passes on in EXCEPINFO. No C++ exception leaves a COM method.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace pelmora::com {

// The HRESULT of a run-time error number, as automation hosts decode it.
inline HRESULT ControlError(int32_t number) {
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, static_cast<uint16_t>(number));
}

// Sets the thread's error object (source, description; UTF-8) for the interface iid.
void SetErrorObject(REFIID iid, const std::string& description);

// Runs f (returning HRESULT) and turns whatever it throws into an HRESULT with the error
// object set; S_OK clears a stale error object.
template <typename F>
HRESULT Guarded(REFIID iid, F&& f);

// What Guarded does with the exception in flight.
HRESULT CurrentExceptionResult(REFIID iid);

template <typename F>
HRESULT Guarded(REFIID iid, F&& f) {
    try {
        const HRESULT hr = f();
        if (SUCCEEDED(hr)) ::SetErrorInfo(0, nullptr);
        return hr;
    } catch (...) {
        return CurrentExceptionResult(iid);
    }
}

}  // namespace pelmora::com
